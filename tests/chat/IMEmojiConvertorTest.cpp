// The chat's faces: names typed in the input box become codes for sending, codes become
// pictures wherever a text is shown, and the picker reports the face tapped.
#include "chat/IMEmojiChooseView.h"
#include "records/IMEmojiConvertor.h"

#include <gtest/gtest.h>

#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"

namespace {

// Every call hands back the same shared converter, so pictures it has already made can still be
// there for a later call.
IMEmojiConvertor& faces() { return IMEmojiConvertor::sharedEmojiConvertor(); }

// A name is replaced only when the text between a "[" and the last "]" matches the table exactly.
// Everything else passes through unchanged, including a lone bracket, an unknown name, an empty
// text and a code typed by hand.
TEST(IMEmojiConvertorTest, FaceNamesBecomeCodesScanningFromTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"你好[微笑]", "你好f000"},
        {"[微笑][撇嘴]", "f000f001"},
        {"[NO]", "f087"},
        {"[人民币]好", "f106好"},
        {"[[微笑]", "[f000"},      // the "[" before a face stays in front of its code
        {"[微笑]]", "[微笑]]"},    // the candidate runs to the last "]": not a face
        {"a]b[c", "a]b[c"},
        {"[开心]", "[开心]"},
        {"[微笑", "[微笑"},
        {"", ""},
        {"f000 typed by hand", "f000 typed by hand"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(faces().getCustomEmojTextFromNameString(in), out) << in;
}

TEST(IMEmojiConvertorTest, CodesAndNamesLookEachOtherUp) {
    // The codes run from f000 to f106, and a code's number, padded to three digits, is also its
    // index. That makes f107 the first one past the table.
    EXPECT_EQ(faces().codes().size(), 107u);
    EXPECT_EQ(faces().codes()[9], "f009");
    EXPECT_EQ(faces().codes()[100], "f100");
    EXPECT_EQ(faces().emojiTextToEmojiNameString("f063"), "[玫瑰]");
    EXPECT_EQ(faces().emojiTextToEmojiNameString("f107"), std::nullopt);
    // The lookup is case-sensitive, and an unknown code gives no value rather than an empty
    // string.
    EXPECT_EQ(faces().emojiTextToEmojiNameString("F000"), std::nullopt);
    EXPECT_EQ(faces().emojiNameToEmojiTextString("[OK]"), "f088");
    EXPECT_EQ(faces().emojiNameToEmojiTextString("[开心]"), std::nullopt);
    EXPECT_EQ(EmojiIMEmotions::allIMEmotions().size(), 6u);
    EXPECT_EQ(EmojiIMEmotions::weixiao() + EmojiIMEmotions::liulei(), "\U0001F701\U0001F706");
}

using IMEmojiDisplayTest = pf::test::AppTest;

// A face takes one UTF-16 unit once drawn, and a code is "f" with exactly three digits. In "f0001"
// the first four characters become one unit and the last digit stays, which gives length 2. In
// "你好f063f106" two characters and two faces give length 4, with the faces at 2 and 3.
TEST_F(IMEmojiDisplayTest, FaceCodesAreDrawnAsPicturesAndOtherCodesStayText) {
    struct Case {
        const char* text;
        std::size_t length;            // in UTF-16 units after the faces went in
        std::vector<std::size_t> at;   // where the faces stand
    };
    const Case cases[] = {
        {"f000abc", 4, {0}},
        {"f0001", 2, {0}},               // the code, then the digit
        {"F000 f107", 9, {}},            // a capital F and a code past the table stay text
        {"你好f063f106", 4, {2, 3}},
        {"血压正常", 4, {}},
    };
    const pf::Color grey = pf::Color::rgb(51, 51, 51);
    for (const Case& c : cases) {
        const auto shown = faces().getCustomEmojWithString(std::string(c.text), grey);
        ASSERT_TRUE(shown) << c.text;
        EXPECT_EQ(shown->length(), c.length) << c.text;
        std::vector<std::size_t> at;
        // Each unit is either a picture or plain text. Pictures are checked for size, and text for
        // the colour passed in and the font.
        for (std::size_t i = 0; i < shown->length(); ++i) {
            const auto attributes = shown->attributesAt(i);
            if (attributes.attachment) {
                at.push_back(i);
                EXPECT_EQ(attributes.attachment->size(), (pf::Size{22, 22})) << c.text;
                ASSERT_TRUE(attributes.attachment->image);
                EXPECT_EQ(attributes.attachment->image->size(), (pf::Size{22, 22}));
            } else {
                EXPECT_EQ(attributes.foregroundColor, grey) << c.text;
                EXPECT_EQ(attributes.font, pf::Font::systemFont(15)) << c.text;  // scale 2
            }
        }
        // Comparing the whole list catches a missing, an extra and a misplaced face alike. An
        // empty list means nothing was drawn as a picture.
        EXPECT_EQ(at, c.at) << c.text;
    }
    // A missing text gives a missing result, so callers must check before using it.
    EXPECT_FALSE(faces().getCustomEmojWithString(std::nullopt, grey));
    // The font size follows the screen's scale, 15 at scale 2 and 16 at scale 3. The change comes
    // after the loop because the rows above expect 15.
    pf::Screen::main().setScale(3);
    EXPECT_EQ(IMEmojiConvertor::textFont(), pf::Font::systemFont(16));
}

TEST_F(IMEmojiDisplayTest, AFaceIsDrawnOnceForTheScreensScale) {
    // The text must begin with a known code, since the attachment at unit 0 is used without a
    // check.
    auto faceOf = [](const char* text) {
        const auto shown = faces().getCustomEmojWithString(std::string(text), pf::Color::rgb(0, 0, 0));
        return shown ? shown->attributesAt(0).attachment->image : nullptr;
    };
    const auto first = faceOf("f005");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->scale(), 2);
    EXPECT_EQ(faceOf("f005好"), first);  // the same picture for every text showing the face
    EXPECT_NE(faceOf("f006"), first);
    // A picture made for scale 2 must not be handed out at scale 3. The size stays 22 by 22
    // points, while the pixels behind it go from 44 to 66 a side.
    pf::Screen::main().setScale(3);
    const auto sharper = faceOf("f005");
    ASSERT_TRUE(sharper);
    EXPECT_EQ(sharper->scale(), 3);
    EXPECT_EQ(sharper->size(), (pf::Size{22, 22}));
}

// The picker's owner, keeping what it heard.
class FaceListener : public IMEmojiChooseViewDelegate {
public:
    // Faces and deletes go into one list, so the tests see their order as well as their number.
    void IMEmojiChooseViewClicked(IMEmojiChooseView&, const std::string& code) override { heard.push_back(code); }
    void deleteSelectedEmojiString(const std::string*) override { heard.push_back("delete"); }
    std::vector<std::string> heard;
};

class IMEmojiChooseViewTest : public pf::test::UiTest {
protected:
    // The buttons of one page, by their place k on it (0 to 20).
    std::vector<pf::Button*> buttonsOfPage(IMEmojiChooseView& picker, int page) {
        auto cell = picker.emojItems()->cellForItemAtIndexPath(pf::IndexPath::forItem(page, 0));
        std::vector<pf::Button*> out;
        // A page without a cell gives an empty list, which the callers' check for 21 buttons stops
        // before any index is used.
        if (!cell) return out;
        for (pf::View* v : pf::driver::findAllByClass(*cell, "Button")) out.push_back(static_cast<pf::Button*>(v));
        return out;
    }
};

// At 20 faces a page, 107 faces fill five pages and leave 7 for the sixth.
TEST_F(IMEmojiChooseViewTest, SixPagesOfTwentyFacesAndADeleteKeySwipedAPageAtATime) {
    auto picker = std::make_shared<IMEmojiChooseView>(pf::Rect(0, 300, 320, 216));
    FaceListener listener;
    picker->setDelegate(&listener);
    window().addSubview(picker);
    window().layoutIfNeeded();
    // Seven columns, each a button and a gap of 16, fill the width of 320: (320 - 7 * 16) / 7 =
    // 29.714.
    EXPECT_NEAR(IMEmojiChooseView::buttonSide(), 29.714, 0.001);

    auto first = buttonsOfPage(*picker, 0);
    ASSERT_EQ(first.size(), 21u);
    EXPECT_NEAR(first[0]->frame().size.width, 29.714, 0.001);
    // Place 8 is the second column of the second row, as 8 = 7 + 1, so its centre lies one and a
    // half cells in: about 68.57 across and, with the 15 on top, 71.57 down.
    EXPECT_NEAR(first[8]->center().x, 1.5 * (29.714 + 16), 0.01);
    EXPECT_NEAR(first[8]->center().y, 1.5 * (29.714 + 8) + 15, 0.01);
    ASSERT_TRUE(pf::driver::tap(*first[0]));
    ASSERT_TRUE(pf::driver::tap(*first[20]));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"f000", "delete"}));
    EXPECT_TRUE(first[20]->backgroundImageForState(pf::ControlState::Normal));

    // Five swipes to the left bring the last page, with faces 100 to 106 and the delete key.
    for (int i = 0; i < 5; ++i) {
        // Each drag covers 240 of the 320 points at a height inside the picker, and the wait lets
        // the page settle before the next one.
        pf::driver::drag(window(), pf::Point{280, 380}, pf::Point{40, 380});
        advance(1);
    }
    EXPECT_EQ(picker->pageControl()->currentPage(), 5);
    auto last = buttonsOfPage(*picker, 5);
    ASSERT_EQ(last.size(), 21u);
    int shown = 0;
    // The last page still has all 21 buttons, with the unused ones hidden. The delete key at place
    // 20 is left out of the count.
    for (int k = 0; k < 20; ++k) shown += last[std::size_t(k)]->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 7);
    // The tag is the face's index in the whole table, not on the page: 5 * 20 + 6 = 106.
    EXPECT_EQ(last[6]->tag(), 106);
    EXPECT_FALSE(last[20]->isHidden());
    listener.heard.clear();
    ASSERT_TRUE(pf::driver::tap(*last[6]));
    ASSERT_TRUE(pf::driver::tap(*last[20]));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"f106", "delete"}));
}

}  // namespace
