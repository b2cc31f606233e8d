/*
 * Puts a text field and a text view under a text limit and checks what remains after typing,
 * pasting and deleting. The first test runs one table of cases through both controls, the second
 * combines the field's limit with a keyboard filter and a delegate, and the third starts from text
 * that code set past the limit. Input under test goes through type, typeInto, paste or insertText,
 * since setText is not held to the limit.
 */
#include <gtest/gtest.h>

#include "platform/core/TextLimit.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"

using namespace pf;

namespace {

// GoogleTest builds a new fixture for each test, so a limit or delegate set in one test does not
// reach the next. Inside a test the two controls are reused, which is why the table loop has to
// reset them for every case.
class TextLimitTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = std::make_shared<TextField>(Rect(10, 100, 300, 30));
        notes = std::make_shared<TextView>(Rect(10, 150, 300, 100));
        window().addSubview(field);
        window().addSubview(notes);
    }
    std::shared_ptr<TextField> field;
    std::shared_ptr<TextView> notes;
};

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

const std::string kAcute = "\xCC\x81";                     // U+0301, joins the letter before it
const std::string kThumbTone = "👍🏽";                       // two code points, one character
const std::string kFamily = "👨\u200D👩\u200D👧";           // five code points, eight units
const std::string kFlags = "🇨🇳🇯🇵";                        // two flags of two code points each

// Typing (key by key) and pasting (one change) into a text field and a text view with a
// limit: what is kept never passes the limit and never ends inside a character.
TEST_F(TextLimitTest, TypingAndPastingStopAtTheLimitWithoutSplittingACharacter) {
    enum class How { Type, Paste };
    // `before` is typed with no limit, then `input` arrives under `limit`; `kept` is the whole
    // text afterwards, not just the part added. With "ab" before and a bound of three units, an
    // emoji of two units would make four, so "ab" stays. A bound of four takes one emoji and drops
    // the second.
    struct Case {
        const char* name;
        // Characters and units are separate bounds. A letter with its combining mark is one
        // character but two units, so after "ab" it fits a limit of three characters and fails a
        // limit of three units.
        TextLimit limit;
        std::string before;
        How how;
        // An oversized character is dropped whole: "a" with nine marks is one character of ten
        // units, so a bound of six keeps nothing, and the "b" behind it does not slip in either.
        std::string input, kept;
    } cases[] = {
        {"typed past the end", TextLimit::ofCharacters(5), "", How::Type, "abcdefg", "abcde"},
        {"pasted past the end", TextLimit::ofCharacters(5), "ab", How::Paste, "cdefgh", "abcde"},
        {"pasted into a full text", TextLimit::ofCharacters(2), "ab", How::Paste, "c", "ab"},
        {"Chinese pasted", TextLimit::ofCharacters(3), "", How::Paste, "中文字符", "中文字"},
        {"surrogate pairs at the edge", TextLimit::ofCharacters(3), "ab", How::Paste, "😀😀", "ab😀"},
        {"a skin tone typed onto the last character", TextLimit::ofCharacters(3), "ab", How::Type, kThumbTone + "x",
         "ab" + kThumbTone},
        {"a combining mark typed onto a full text", TextLimit::ofCharacters(2), "ab", How::Type, kAcute, "ab" + kAcute},
        {"a letter and its mark pasted at the edge", TextLimit::ofCharacters(3), "ab", How::Paste, "e" + kAcute + "f",
         "abe" + kAcute},
        {"a letter and its mark that do not fit", TextLimit::ofUnits(3), "ab", How::Paste, "e" + kAcute, "ab"},
        {"flags pasted at the edge", TextLimit::ofCharacters(2), "a", How::Paste, kFlags, "a🇨🇳"},
        {"a family pasted at the edge", TextLimit::ofCharacters(2), "a", How::Paste, kFamily + "x", "a" + kFamily},
        {"a family typed key by key", TextLimit::ofCharacters(2), "a", How::Type, kFamily + "x", "a" + kFamily},
        {"units bound: an emoji that fits", TextLimit::ofUnits(4), "ab", How::Paste, "😀😀", "ab😀"},
        {"units bound: half an emoji never", TextLimit::ofUnits(3), "ab", How::Paste, "😀", "ab"},
        {"a long mark chain stops at the units", TextLimit{3, 6}, "", How::Paste, "a" + repeated(kAcute, 9) + "b",
         ""},
        {"a paste of 100,000 characters", TextLimit::ofCharacters(500), "", How::Paste, std::string(100000, 'x'),
         std::string(500, 'x')},
    };
    for (bool inView : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inView ? " (text view)" : " (text field)"));
            // The casts give both branches of the conditional one type, so the input helpers below
            // can take either control.
            View& input = inView ? static_cast<View&>(*notes) : static_cast<View&>(*field);
            if (inView) {
                // The old limit goes first, otherwise the one left by the previous case would
                // apply while `before` is typed. The new limit is set only once that text is in
                // place.
                notes->setTextLimit(std::nullopt);
                notes->setText("");
                ASSERT_TRUE(test::type(*notes, c.before));
                notes->setTextLimit(c.limit);
            } else {
                field->setTextLimit(std::nullopt);
                field->setText("");
                ASSERT_TRUE(test::type(*field, c.before));
                field->setTextLimit(c.limit);
            }
            // The results are not asserted here because many cases expect some input to be
            // refused; the text decides.
            if (c.how == How::Type) test::typeInto(input, c.input);
            else test::paste(input, c.input);
            const std::string& kept = inView ? notes->text() : field->text();
            EXPECT_EQ(kept, c.kept);
            // Checks the limit's own count as well, so a wrong `kept` in the table cannot hide a
            // text that is too long.
            EXPECT_TRUE(c.limit.admits(kept));
        }
    }
}

TEST_F(TextLimitTest, AKeyboardsFilterComesFirstAndTheDelegateSeesOnlyWhatFits) {
    struct Recorder : TextFieldDelegate {
        bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string& replacement) override {
            asked.push_back(replacement);
            return true;
        }
        std::vector<std::string> asked;
    } recorder;
    field->setDelegate(&recorder);
    field->setKeyboardType(KeyboardType::NumberPad);
    field->setTextLimit(TextLimit::ofCharacters(11));
    int changes = 0;
    field->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::EditingChanged);
    // The dashes go first, then what passes the eleventh digit.
    ASSERT_TRUE(test::paste(*field, "138-0013-8000-1234"));
    // Without its dashes the paste holds fifteen digits, 138001380001234, and the first eleven
    // stay. Had the limit cut before the filter ran, the dashes would have used up room and fewer
    // digits would remain.
    EXPECT_EQ(field->text(), "13800138000");
    // One entry means the delegate was asked once for the whole paste, with text already filtered
    // and cut.
    EXPECT_EQ(recorder.asked, std::vector<std::string>{"13800138000"});
    EXPECT_EQ(changes, 1);
    // At the limit a key is refused quietly; the delete key still works.
    EXPECT_FALSE(field->insertText("5"));
    EXPECT_EQ(changes, 1);
    test::deleteBackward(*field, 1);
    EXPECT_EQ(field->text(), "1380013800");
    // Ten digits leave room for one, so the first 9 goes in and the second is dropped, yet type
    // still reports success.
    ASSERT_TRUE(test::type(*field, "99"));
    EXPECT_EQ(field->text(), "13800138009");
    // The recorder is a local that ends with this test body, while the field belongs to the
    // fixture and lives on until teardown.
    field->setDelegate(nullptr);
}

TEST_F(TextLimitTest, ATextSetFromCodeIsKeptWholeAndOnlyShortened) {
    notes->setTextLimit(TextLimit::ofCharacters(3));
    notes->setText("一二三四五");
    // Five characters already exceed the limit of three, so the key adds nothing, but it must not
    // trim the existing text either.
    ASSERT_TRUE(test::type(*notes, "六"));
    EXPECT_EQ(notes->text(), "一二三四五");
    test::deleteBackward(*notes, 3);
    EXPECT_EQ(notes->text(), "一二");
    ASSERT_TRUE(test::type(*notes, "七八"));
    EXPECT_EQ(notes->text(), "一二七");
    // A selection replaced by a paste has its own room back.
    notes->setSelectedRange({0, 2});
    // Only the unselected 七 counts against the limit of three, which leaves room for two of the
    // four pasted characters. The pasteboard still holds all four.
    ASSERT_TRUE(test::paste(*notes, "甲乙丙丁"));
    EXPECT_EQ(notes->text(), "甲乙七");
    EXPECT_EQ(Pasteboard::general().string(), "甲乙丙丁");
}

}  // namespace
