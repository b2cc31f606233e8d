/*
 * Operates text fields, buttons, gestures, pickers, sliders and other controls the way a finger or
 * keyboard would and checks their values, their frames and whom they tell. Most tests add a
 * control to the fixture's window, attach a target, delegate or observer that records into a local
 * variable, act through the test drivers and compare the record. A recurring rule is that a value
 * set from code stays silent while the same change made by the user is announced. Time stands
 * still unless a test calls advance(), so press lengths, tap pauses and dates can be checked
 * exactly.
 */
#include <gtest/gtest.h>

#include "platform/core/NotificationCenter.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ListDriver.h"
#include "tests/support/UiDriver.h"

using namespace pf;

namespace {
class ControlsTest : public pf::test::UiTest {};

// Each call makes a new image, so two pictures can be told apart by pointer even at the same size;
// layout tests pass the size they need.
std::shared_ptr<Image> solidImage(Color c, Size s = {10, 10}) {
    ImageContext ic(s, false, 1);
    ic.context().setFillColor(c);
    ic.context().fillRect(Rect(0, 0, s.width, s.height));
    return ic.image();
}

// Keeps digits only, at most four of them.
struct DigitsDelegate : TextFieldDelegate {
    // Not owned: the vector belongs to the test and must outlive the delegate.
    std::vector<std::string>* log;
    explicit DigitsDelegate(std::vector<std::string>* l) : log(l) {}
    bool shouldChangeCharactersInRange(TextField& f, TextRange r, const std::string& s) override {
        // Logged before the decision, so refused keys appear in the log as well.
        log->push_back("should " + std::to_string(r.location) + "," + std::to_string(r.length) + " " + s);
        // No result from the replacement means refusal. A deletion arrives as an empty string and
        // skips the digit test, otherwise nothing could be erased. For plain digits the byte count
        // of size() is the number of digits.
        auto next = TextField::stringByReplacingCharacters(f.text(), r, s);
        return next && next->size() <= 4 && (s.empty() || (s[0] >= '0' && s[0] <= '9'));
    }
    void textFieldDidBeginEditing(TextField&) override { log->push_back("begin"); }
    void textFieldDidEndEditing(TextField&) override { log->push_back("end"); }
};
}  // namespace

TEST_F(ControlsTest, TypingAsksTheDelegateThenSendsTheActionThenPostsTheNotification) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    window().addSubview(field);
    std::vector<std::string> log;
    DigitsDelegate delegate(&log);
    field->setDelegate(&delegate);
    field->addTarget(this, [&](Control& c) { log.push_back("changed " + static_cast<TextField&>(c).text()); },
                     ControlEvents::EditingChanged);
    NotificationCenter::defaultCenter().addObserver(this, "UITextFieldTextDidChangeNotification",
                                                    [&](const Notification& n) {
                                                        EXPECT_EQ(n.object, field.get());
                                                        log.push_back("notified");
                                                    });

    // Three keys, of which "a" is refused: it leaves one "should" line with no "changed" or
    // "notified" after it, and the next range still starts at 1 because the text did not grow. The
    // accepted keys each give the full sequence of question, action and notification.
    ASSERT_TRUE(test::type(*field, "1a2"));
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "should 0,0 1", "changed 1", "notified", "should 1,0 a",
                                              "should 1,0 2", "changed 12", "notified"}));
    log.clear();
    // A Chinese character is one UTF-16 unit: ranges count units, not bytes.
    field->setText("中1");
    // The caret stands after two units, so the range asked about is location 1, length 1; counted
    // in UTF-8 bytes it would start at 3.
    field->deleteBackward();
    EXPECT_EQ(field->text(), "中");
    // This being the first entry also shows that setText() neither asked the delegate nor sent the
    // action. The line ends in a space because the replacement is empty.
    EXPECT_EQ(log.front(), "should 1,1 ");
    window().endEditing(true);
    EXPECT_EQ(log.back(), "end");
    // The delegate is a local and the observer's block captures locals, so both are detached
    // before the test returns.
    field->setDelegate(nullptr);
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Filtering works character by character: what the keyboard can't type or XML 1.0 can't carry is
// dropped and the rest of the same input is kept. The number pad turns "a1b2。3" into "123".
TEST_F(ControlsTest, AFieldTakesOnlyWhatItsKeyboardTypesAndWhatXmlCarries) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 300, 30));
    auto notes = std::make_shared<TextView>(Rect(10, 150, 300, 100));
    window().addSubview(field);
    window().addSubview(notes);
    int changes = 0;
    field->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::EditingChanged);
    // In the table a "b" that follows a hex escape is added as a separate string, since C++ would
    // otherwise read it as one more hex digit. U+FFFE and U+FFFF are dropped, while their
    // neighbour U+FFFD is an allowed character and stays.
    struct Case {
        KeyboardType keyboard;
        std::string typed, kept;
    } cases[] = {
        {KeyboardType::NumberPad, "a1b2。3", "123"},
        {KeyboardType::DecimalPad, "6.1x", "6.1"},
        {KeyboardType::PhonePad, "+86 138*#", "+86138*#"},
        {KeyboardType::Default, "张a\tb", "张a\tb"},
        {KeyboardType::Default, std::string("a\x01\x1f\x0b") + "\xEF\xBF\xBE\xEF\xBF\xBF" + "b", "ab"},
        {KeyboardType::Default, "x\xED\xA0\x80\xED\xB0\x80y\xC0\xAF\xFF", "xy"},  // lone surrogates, no UTF-8
        {KeyboardType::EmailAddress, "a😀\xEF\xBF\xBD", "a😀\xEF\xBF\xBD"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied first so that each case starts from nothing and kept is the whole expected text.
        field->setText("");
        field->setKeyboardType(c.keyboard);
        // True means that the typing took place, not that every character was accepted; the
        // comparison below tells what stayed.
        ASSERT_TRUE(test::type(*field, c.typed));
        EXPECT_EQ(field->text(), c.kept);
    }
    // A refused key changes nothing and tells no one.
    field->setKeyboardType(KeyboardType::NumberPad);
    // The typing in the table has already raised the counter.
    changes = 0;
    EXPECT_FALSE(field->insertText("x"));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(field->insertText("7"));
    EXPECT_EQ(changes, 1);
    // A text view keeps line breaks and tabs but no other controls.
    ASSERT_TRUE(test::type(*notes, "一\n二\x07\t三\x0c"));
    // The bell and the form feed go; the line break and the tab between them stay.
    EXPECT_EQ(notes->text(), "一\n二\t三");
}

TEST_F(ControlsTest, KeyboardStaysUpAcrossFieldsAndAnnouncesOnlyAChangedFrame) {
    auto a = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    auto b = std::make_shared<TextField>(Rect(10, 150, 200, 30));
    auto c = std::make_shared<TextField>(Rect(10, 200, 200, 30));
    auto accessory = std::make_shared<View>(Rect(0, 0, 320, 44));
    // Makes the keyboard of b 44 points taller than that of a and c, which is the one difference
    // between the three fields.
    b->setInputAccessoryView(accessory);
    for (auto& f : {a, b, c}) window().addSubview(f);
    std::vector<std::string> log;
    std::vector<Rect> shownFrames;
    for (const char* name : {"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
                             "UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}) {
        // The name is captured by value because the loop variable is gone when the notification
        // arrives; the two lists are captured by reference and outlive the observer, which is
        // removed at the end.
        NotificationCenter::defaultCenter().addObserver(this, name, [&, name](const Notification& n) {
            log.push_back(name);
            if (std::string(name) == "UIKeyboardWillShowNotification")
                shownFrames.push_back(*Application::rectFromUserInfo(n.userInfo, "UIKeyboardFrameEndUserInfoKey"));
        });
    }
    test::tap(*a);
    EXPECT_TRUE(a->isFirstResponder());
    test::tap(*c);  // same keyboard: nothing announced
    // The two entries are the will and did of the first tap; moving to c added none.
    EXPECT_EQ(log.size(), 2u);
    test::tap(*b);  // the accessory makes it taller: announced again
    EXPECT_TRUE(b->isFirstResponder());
    EXPECT_FALSE(a->isEditing());
    ASSERT_NE(window().keyboardView(), nullptr);
    EXPECT_EQ(accessory->superview(), window().keyboardView());
    window().endEditing(true);
    EXPECT_EQ(log, (std::vector<std::string>{"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
                                              "UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
                                              "UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}));
    // The keyboard hangs from the bottom of the 568-point screen: 216 high it starts at 352, and
    // with the accessory 216 + 44 = 260 high it starts at 308.
    EXPECT_EQ(shownFrames, (std::vector<Rect>{Rect(0, 568 - 216, 320, 216), Rect(0, 568 - 260, 320, 260)}));
    EXPECT_EQ(window().keyboardView(), nullptr);
    // Leaving the field must also release the accessory view, not just the keyboard that held it.
    EXPECT_EQ(accessory->superview(), nullptr);
    NotificationCenter::defaultCenter().removeObserver(this);
}

// A text longer than its field shows its end while it is typed (where the caret is), and
// its start once the field is left.
TEST_F(ControlsTest, ATextLongerThanItsFieldShowsItsEndWhileTyped) {
    auto field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    field->setFont(Font::systemFont(14));
    field->setBackgroundColor(Color::whiteColor());
    window().addSubview(field);
    // Dots leave little ink and the Ms a lot, so dark pixels near the right edge tell that the end
    // of the text is in view.
    field->setText(std::string(60, '.') + "MMMM");
    // Draws the field afresh on each call, so the same check serves before and after it gains
    // focus. The strip looked at runs from x 88 to 98.
    const auto inkAtRightEnd = [&] {
        GraphicsContext ctx(Size{100, 30}, true, 1);
        field->renderInContext(ctx);
        auto shot = ctx.makeImage();
        return pf::test::regionHolds(*shot, Rect(88, 8, 10, 14), [](Color c) { return c.r < 0.5; }, "the Ms' ink", 0.2);
    };
    EXPECT_FALSE(inkAtRightEnd()) << "left, the field shows the start of its text";
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(inkAtRightEnd()) << "typed, the end shows whole";
    field->resignFirstResponder();
}

// A text view scrolled down its long text comes back to the top when the text is cleared
// (what it holds, a placeholder say, is not left above its top edge).
TEST_F(ControlsTest, AClearedTextViewIsNotLeftScrolledPastItsText) {
    auto box = std::make_shared<TextView>(Rect(0, 0, 200, 40));
    box->setFont(Font::systemFont(15));
    window().addSubview(box);
    box->setText("最近血压有点高，需要吃药吗？最近血压有点高，需要吃药吗？");
    window().layoutIfNeeded();
    // Guards the test itself: with a text that fits there would be nothing to scroll and the last
    // check would prove nothing.
    ASSERT_GT(box->contentSize().height, box->bounds().height());
    pf::test::swipeToEnd(*box);
    ASSERT_GT(box->contentOffset().y, 0);
    // No layout pass follows before the offset is read, so the return to the top can't be left to
    // the next one.
    box->setText("");
    EXPECT_EQ(box->contentOffset().y, 0);
}

// Title, colour and image are looked up one by one for the exact state, and each falls back to its
// normal value by itself when that state has none.
TEST_F(ControlsTest, ButtonStateFallsBackToNormalAndTapSendsTouchUpInside) {
    auto button = std::make_shared<Button>(Rect(20, 20, 100, 40));
    auto normal = solidImage(Color::red()), selected = solidImage(Color::black());
    button->setTitle("发送", ControlState::Normal);
    button->setTitle("已选", ControlState::Selected);
    // The disabled state gets a colour but no title, so below it shows its own red with the normal
    // words.
    button->setTitleColor(Color::red(), ControlState::Disabled);
    button->setImage(normal, ControlState::Normal);
    button->setImage(selected, ControlState::Selected);
    window().addSubview(button);

    EXPECT_EQ(button->currentTitle(), "发送");
    EXPECT_EQ(button->currentTitleColor(), Color::whiteColor());
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "已选");
    EXPECT_EQ(button->currentImage(), selected);
    // Selected and highlighted together were not set: the normal values apply.
    button->setHighlighted(true);
    // The lookup takes the combined state as a key of its own. It does not try Selected next,
    // although a title and an image are set for that.
    EXPECT_EQ(button->currentTitle(), "发送");
    EXPECT_EQ(button->currentImage(), normal);
    button->setHighlighted(false);
    button->setSelected(false);
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitleColor(), Color::red());
    EXPECT_EQ(button->titleLabel()->text(), "发送");

    std::vector<std::string> events;
    button->addTarget(this, [&](Control&) { events.push_back("down"); }, ControlEvents::TouchDown);
    button->addTarget(this, [&](Control&) { events.push_back("up"); }, ControlEvents::TouchUpInside);
    // The result is not asserted, since a disabled button need not take the tap; what counts is
    // that no event came.
    test::tap(*button);
    EXPECT_TRUE(events.empty());  // disabled
    button->setEnabled(true);
    EXPECT_TRUE(test::tap(*button));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    // The search returns the button itself and not the label inside it, so what it finds can be
    // tapped directly.
    EXPECT_EQ(test::findByText(window(), "发送"), button.get());
    button->removeTarget(this);
    // With the target gone the tap adds nothing: the count stays at the two events of the earlier
    // tap.
    test::tap(*button);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ControlsTest, ATitleOfSeveralLinesWrapsWithinTheButton) {
    // The first title has three characters and must show one on each line. The second has ten
    // characters of 16 points, about 160 wide, and 100 - 20 = 80 points beside the picture, which
    // makes two lines of five. Zero lines means no limit.
    const struct {
        const char* title;
        int lines;           // the title label's numberOfLines
        Rect frame;
        bool image;          // a 20-point picture left of the title
        int shownLines;
    } cases[] = {
        {"高 风 险", 3, Rect(0, 0, 35, 75), false, 3},
        {"一二三四五六七八九十", 0, Rect(0, 0, 100, 80), true, 2},
        {"一二三四五六七八九十", 1, Rect(0, 0, 100, 80), true, 1},  // one line stays one line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + std::string(" ") + std::to_string(c.lines));
        auto button = std::make_shared<Button>(c.frame);
        button->setTitle(c.title, ControlState::Normal);
        if (c.image) button->setImage(solidImage(Color::red(), {20, 20}), ControlState::Normal);
        Label& title = *button->titleLabel();
        title.setNumberOfLines(c.lines);
        title.setFont(Font::boldSystemFont(16));
        window().addSubview(button);
        window().layoutIfNeeded();
        const Rect f = title.frame();
        // The picture takes the first 20 points, so a title starting before that would run over
        // it.
        const double left = c.image ? 20 : 0;
        EXPECT_GE(f.minX(), left);
        EXPECT_LE(f.maxX(), c.frame.width());
        // One point of play covers the rounding of the label's height.
        EXPECT_NEAR(f.height(), std::ceil(c.shownLines * title.font().lineHeight()), 1);
        EXPECT_NEAR(f.midY(), c.frame.height() / 2, 0.5);
        // Skipped for the one-line case: measuring its text at the label's width would wrap it and
        // count two lines, while the label cuts it.
        if (c.lines != 1) {
            EXPECT_EQ(TextMeasure::lineCount(title.text(), title.font(), f.width()), c.shownLines);
        }
        // The picture stays beside the wrapped title, the two centred together.
        if (c.image && c.lines != 1) {
            EXPECT_NEAR(button->imageView()->frame().maxX(), f.minX(), 0.5);
        }
        // The next case adds its own button in the same place.
        button->removeFromSuperview();
    }
}

TEST_F(ControlsTest, APictureStaysInItsButtonBesideAOneLineTitleTooWideForIt) {
    // A 20-point picture and a one-line title in a 100-point button: a title wider than the
    // 80 points left is cut, and the picture keeps its place at the button's edge; a title
    // that fits stands centred with the picture as before.
    const struct {
        const char* title;
        ContentHorizontalAlignment alignment;
    } cases[] = {
        {"一二三四五六七八九十", ContentHorizontalAlignment::Center},
        {"一二三四五六七八九十", ContentHorizontalAlignment::Left},
        {"一二三四五六七八九十", ContentHorizontalAlignment::Right},
        {"一二三", ContentHorizontalAlignment::Center},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + std::string(" ") + std::to_string(int(c.alignment)));
        auto button = std::make_shared<Button>(Rect(0, 0, 100, 40));
        button->setTitle(c.title, ControlState::Normal);
        button->setImage(solidImage(Color::red(), {20, 20}), ControlState::Normal);
        button->setContentHorizontalAlignment(c.alignment);
        window().addSubview(button);
        window().layoutIfNeeded();
        const Rect picture = button->imageView()->frame(), title = button->titleLabel()->frame();
        // The width the title would take uncut, used to tell which of the two layouts the case
        // should show.
        const double natural = button->titleLabel()->sizeThatFits(Size{}).width;
        EXPECT_GE(picture.minX(), 0);
        EXPECT_LE(title.maxX(), 100.01);
        EXPECT_NEAR(picture.maxX(), title.minX(), 0.01) << "the picture beside its title";
        // An overlong title leaves no spare room, so the alignment has no effect and the picture
        // starts at 0 in all three cases. A title that fits is centred with the picture as one
        // block: at 54 wide the block is 74, and the picture starts at 50 - 37 = 13.
        if (natural > 80) {
            EXPECT_DOUBLE_EQ(picture.minX(), 0);
        } else {
            EXPECT_NEAR(picture.minX(), 50 - (20 + natural) / 2, 0.01);
        }
        button->removeFromSuperview();
    }
}

// A tap recogniser and a one-second long press share one area that also holds a button, so each
// touch must end up with exactly one of the three.
TEST_F(ControlsTest, TapAndLongPressGesturesOnTheVirtualClock) {
    auto area = std::make_shared<View>(Rect(0, 100, 320, 200));
    auto button = std::make_shared<Button>(Rect(10, 10, 80, 40));
    area->addSubview(button);
    window().addSubview(area);
    int taps = 0, buttonTaps = 0;
    std::vector<GestureState> press;
    area->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    auto longPress = std::make_shared<LongPressGestureRecognizer>(
        [&](GestureRecognizer& g) { press.push_back(g.state()); });
    longPress->setMinimumPressDuration(1.0);
    area->addGestureRecognizer(longPress);
    button->addTarget(this, [&](Control&) { ++buttonTaps; }, ControlEvents::TouchUpInside);

    // Inside the area, which spans y 100 to 300, and clear of the button, which ends at x 90 in
    // the window.
    test::tapAt(window(), Point{200, 200});
    EXPECT_EQ(taps, 1);
    // A button inside the tappable area keeps its own tap.
    test::tap(*button);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(taps, 1);

    // Too short a press is a tap, not a long press.
    test::longPress(*area, 0.5);
    EXPECT_TRUE(press.empty());
    EXPECT_EQ(taps, 2);

    window().sendTouch(Point{200, 200}, TouchPhase::Began);
    // Stops just short of the one-second minimum; the next step brings the press to 1.01 seconds,
    // and it is recognised with the finger still down.
    advance(0.99);
    EXPECT_TRUE(press.empty());
    advance(0.02);
    EXPECT_EQ(press, (std::vector<GestureState>{GestureState::Began}));
    window().sendTouch(Point{200, 200}, TouchPhase::Ended);
    EXPECT_EQ(press, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));
    EXPECT_EQ(taps, 2);  // the long press won the touch
}

// A pause of 0.2 seconds still makes a pair and one of 0.5 does not; where the limit lies between
// them is not fixed here.
TEST_F(ControlsTest, DoubleTapWaitsForTheSecondTapOnTheClock) {
    auto area = std::make_shared<View>(Rect(0, 100, 320, 200));
    window().addSubview(area);
    int doubles = 0;
    auto twice = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++doubles; });
    twice->setNumberOfTapsRequired(2);
    area->addGestureRecognizer(twice);
    const Point p{200, 200};

    test::tapAt(window(), p);
    advance(0.2);
    test::tapAt(window(), p);
    EXPECT_EQ(doubles, 1);
    // Too long a pause: the first tap is forgotten and the next two make the pair.
    test::tapAt(window(), p);
    advance(0.5);
    test::tapAt(window(), p);
    EXPECT_EQ(doubles, 1);
    // The tap before this one came too late to complete a pair but counted as the first of a new
    // one, so this is its second.
    test::tapAt(window(), p);
    EXPECT_EQ(doubles, 2);
}

// The switch and segments are placed below the pan area, which ends at y 300, so their taps do not
// reach the pan recogniser.
TEST_F(ControlsTest, PanReportsTranslationAndSwitchAndSegmentsChangeValue) {
    auto area = std::make_shared<View>(Rect(0, 0, 320, 300));
    window().addSubview(area);
    std::vector<GestureState> states;
    Point translation;
    auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& g) {
        // Each callback overwrites the translation, so the value checked is the one reported last.
        states.push_back(g.state());
        translation = static_cast<PanGestureRecognizer&>(g).translationInView(area.get());
    });
    area->addGestureRecognizer(pan);
    test::drag(window(), Point{100, 100}, Point{160, 140}, 4);
    // At least a beginning, a change and an end; how many changes lie between is left open.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), GestureState::Began);
    EXPECT_EQ(states.back(), GestureState::Ended);
    // The full way from the first touch, 160 - 100 and 140 - 100: the distance moved before the
    // pan was recognised is not lost.
    EXPECT_EQ(translation, (Point{60, 40}));

    auto sw = std::make_shared<Switch>(Rect(10, 350, 0, 0));
    auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"日", "周", "月"});
    seg->setFrame(Rect(10, 400, 300, 30));
    window().addSubview(sw);
    window().addSubview(seg);
    int changes = 0;
    sw->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::ValueChanged);
    seg->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::ValueChanged);
    // Made with an empty size, the switch takes its own fixed one.
    EXPECT_EQ(sw->frame().size, (Size{51, 31}));
    test::tap(*sw);
    EXPECT_TRUE(sw->isOn());
    // Three segments share 300 points from x 10, so the third runs from 210 to 310.
    test::tapAt(window(), Point{260, 415});
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    test::tapAt(window(), Point{260, 415});  // same segment: no change
    // One change from the switch and one from the first tap on the segment.
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, PickerSelectionFromCodeIsSilentAndSpinningTellsTheDelegate) {
    struct Source : PickerViewDataSource, PickerViewDelegate {
        std::vector<std::string> rows{"北京", "上海", "广州"};
        std::vector<int> selected;
        int numberOfRowsInComponent(PickerView&, int) override { return int(rows.size()); }
        std::optional<std::string> titleForRow(PickerView&, int row, int) override { return rows[std::size_t(row)]; }
        void didSelectRow(PickerView&, int row, int) override { selected.push_back(row); }
    } source;
    // Never added to a window: selection, spinning and reloading work without one.
    PickerView picker;
    picker.setDataSource(&source);
    picker.setDelegate(&source);
    picker.selectRow(2, 0);
    picker.selectRow(7, 0);  // out of range: ignored
    EXPECT_EQ(picker.selectedRowInComponent(0), 2);
    // Neither the accepted nor the ignored selectRow() reached the delegate.
    EXPECT_TRUE(source.selected.empty());
    picker.spinToRow(1, 0);
    EXPECT_EQ(source.selected, (std::vector<int>{1}));
    EXPECT_EQ(picker.displayedTexts(), (std::vector<std::string>{"上海"}));
    // Leaves one row while row 1 is selected, so the reload has to pull the selection back to 0.
    source.rows.pop_back();
    source.rows.pop_back();
    picker.reloadAllComponents();
    EXPECT_EQ(picker.selectedRowInComponent(0), 0);
    // A component that doesn't exist answers -1, which can't be mistaken for a row.
    EXPECT_EQ(picker.selectedRowInComponent(3), -1);
}

TEST_F(ControlsTest, AnInputViewAndItsToolbarTakeThePlaceOfTheKeyboard) {
    // A date line whose keyboard is a date wheel under a Cancel / Done toolbar.
    auto field = std::make_shared<TextField>(Rect(10, 100, 300, 30));
    field->setPlaceholder("请选择日期");
    auto picker = std::make_shared<DatePicker>();
    picker->setDatePickerMode(DatePickerMode::Date);
    // Midnight in Beijing falls eight hours before midnight UTC, hence the hours taken off.
    picker->setMinimumDate(Date(-2208988800.0 - 8 * 3600));  // 1900-01-01 in Beijing
    picker->setMaximumDate(Date::now());
    auto toolbar = std::make_shared<Toolbar>(Rect(0, 0, 320, 44));
    std::vector<int> tapped;
    // Both buttons share this handler: the one tagged 2 copies the wheel's text into the field,
    // and either one then closes the keyboard. It captures locals by reference, so the items must
    // not fire after the test.
    auto onItem = [&](BarButtonItem& item) {
        tapped.push_back(item.tag());
        if (item.tag() == 2) field->setText(picker->displayedText());
        field->resignFirstResponder();
    };
    auto cancel = BarButtonItem::withSystemItem(BarButtonSystemItem::Cancel, onItem);
    cancel->setTag(1);
    auto done = BarButtonItem::withSystemItem(BarButtonSystemItem::Done, onItem);
    done->setTag(2);
    // The flexible space takes up the free width and pushes the two buttons to the ends.
    toolbar->setItems({cancel, BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace), done});
    field->setInputView(picker);
    field->setInputAccessoryView(toolbar);
    window().addSubview(field);

    ASSERT_TRUE(test::tap(*field));
    ASSERT_TRUE(field->isFirstResponder());
    // The wheel's 216 points and the toolbar's 44 together; the wheel itself keeps the lower 216.
    EXPECT_EQ(Application::shared().keyboardFrame(), Rect(0, 568 - 260, 320, 260));
    EXPECT_EQ(picker->convertRect_toView(picker->bounds(), nullptr), Rect(0, 568 - 216, 320, 216));
    // The toolbar spreads its items: Cancel on the left, Done on the right.
    View* cancelButton = test::findByText(window(), "取消");
    View* doneButton = test::findByText(window(), "完成");
    ASSERT_TRUE(cancelButton && doneButton);
    // The positions read next are valid once the toolbar has laid out its items.
    window().layoutIfNeeded();
    EXPECT_LT(cancelButton->convertPoint_toView({0, 0}, nullptr).x, 60);
    EXPECT_GT(doneButton->convertPoint_toView({0, 0}, nullptr).x, 240);

    picker->spinToDate(Date::now().dateByAddingTimeInterval(86400 * 30));  // past the maximum
    // Thirty days ahead is cut back to the maximum. The two dates can be equal because the clock
    // doesn't run by itself.
    EXPECT_EQ(picker->date(), Date::now());
    ASSERT_TRUE(test::tap(*doneButton));
    EXPECT_EQ(tapped, (std::vector<int>{2}));
    EXPECT_EQ(field->text(), "2016年6月15日");
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(window().keyboardView(), nullptr);
    // The picker is released from the keyboard when the field closes, so the same one can be shown
    // again by the next tap.
    EXPECT_EQ(picker->superview(), nullptr);

    ASSERT_TRUE(test::tap(*field));
    // Twice the distance from 1970 to 1900, so about 1830; the wheel stops at its minimum.
    picker->spinToDate(Date(-2208988800.0 * 2));  // before the minimum
    EXPECT_EQ(picker->displayedText(), "1900年1月1日");
    ASSERT_TRUE(test::tap(*test::findByText(window(), "取消")));
    EXPECT_EQ(field->text(), "2016年6月15日") << "Cancel keeps the earlier day";
    EXPECT_EQ(tapped, (std::vector<int>{2, 1}));
}

TEST_F(ControlsTest, SlidersPageControlsAndDatePickersKeepToTheirRange) {
    // A slider 228 wide has a 200-point track (a 28-point thumb): x 24 is 0, x 224 is 10.
    struct SliderCase {
        bool continuous;
        double toX;
        float value;
        int changes;
    };
    // The drag goes in four steps from x 24. To 124 they are 25 points each, giving 1.25, 2.5,
    // 3.75 and 5: four changes when continuous, one at release otherwise. To 400 they land on 118,
    // 212, 306 and 400, giving 4.7, 9.4, 10 and 10, and the last is no change. Ending where it
    // began, the drag reports nothing.
    for (auto c : {SliderCase{true, 124, 5, 4}, SliderCase{false, 124, 5, 1}, SliderCase{true, 400, 10, 3},
                   SliderCase{false, 24, 0, 0}}) {
        auto slider = std::make_shared<Slider>(Rect(10, 300, 228, 31));
        slider->setMaximumValue(10);
        slider->setContinuous(c.continuous);
        window().addSubview(slider);
        int changes = 0;
        slider->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::ValueChanged);
        test::drag(window(), Point{24, 315}, Point{c.toX, 315}, 4);
        // The track starts at 10 + 14 = 24 in the window, so the value is (x - 24) / 20, held
        // between 0 and 10.
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.continuous << " " << c.toX;
        EXPECT_EQ(changes, c.changes) << c.continuous << " " << c.toX;
        slider->removeFromSuperview();
    }

    // Page dots: a tap on the right half moves on, on the left half back, never past the ends.
    struct PageCase {
        int start;
        bool right;
        int page;
        bool changed;
    };
    // Four pages are numbered 0 to 3. A tap that would pass either end leaves the page as it was
    // and must not be reported as a change.
    for (auto c : {PageCase{0, true, 1, true}, PageCase{0, false, 0, false}, PageCase{3, true, 3, false},
                   PageCase{3, false, 2, true}}) {
        auto dots = std::make_shared<PageControl>(Rect(60, 450, 200, 37));
        dots->setNumberOfPages(4);
        dots->setCurrentPage(c.start);
        window().addSubview(dots);
        bool changed = false;
        dots->addTarget(this, [&](Control&) { changed = true; }, ControlEvents::ValueChanged);
        // The control spans x 60 to 260, so its middle is 160 and the two taps lie 70 points to
        // either side.
        test::tapAt(window(), Point{c.right ? 230.0 : 90.0, 468});
        EXPECT_EQ(dots->currentPage(), c.page) << c.start << " " << c.right;
        EXPECT_EQ(changed, c.changed) << c.start << " " << c.right;
        dots->removeFromSuperview();
    }
    PageControl dots;
    dots.setNumberOfPages(3);
    dots.setCurrentPage(2);
    // Fewer pages than the current one needs: page 2 falls back to 0, the last that is left.
    dots.setNumberOfPages(1);
    EXPECT_EQ(dots.currentPage(), 0);

    // Dates set from code are kept in range silently; a spin of the wheel is announced.
    DatePicker picker;
    int spins = 0;
    picker.addTarget(this, [&](Control&) { ++spins; }, ControlEvents::ValueChanged);
    picker.setMinimumDate(Date::now());
    // One minute before the minimum, so the date is moved up to it; neither setter counts as a
    // spin.
    picker.setDate(Date::now().dateByAddingTimeInterval(-60));
    EXPECT_EQ(picker.date(), Date::now());
    EXPECT_EQ(spins, 0);
    picker.setDatePickerMode(DatePickerMode::Time);
    picker.spinToDate(Date::now().dateByAddingTimeInterval(90 * 60));
    EXPECT_EQ(spins, 1);
    // Ninety minutes after the fixture's 10:00. A test clock started at another hour would change
    // this text.
    EXPECT_EQ(picker.displayedText(), "11:30");
}

TEST_F(ControlsTest, SwipesRecogniseOnlyTheirDirectionAndPinchesScaleWithTheFingers) {
    auto area = std::make_shared<View>(Rect(0, 0, 320, 400));
    window().addSubview(area);
    struct Case {
        unsigned direction;
        Point to;
        bool recognised;
    };
    using S = SwipeGestureRecognizer;
    // Every drag starts at 200, 200. A hundred points to the left is a left swipe and not a right
    // one; 30 points is too short. Directions may be combined as flags. Drifting 30 points
    // sideways over 100 is still a swipe, but 80 by 80 is a diagonal and belongs to no direction.
    for (auto c : {Case{S::Left, {100, 200}, true}, Case{S::Right, {100, 200}, false}, Case{S::Left, {170, 200}, false},
                   Case{S::Up | S::Down, {200, 100}, true}, Case{S::Left, {100, 170}, true},
                   Case{S::Left, {120, 120}, false}}) {
        int swipes = 0;
        auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { ++swipes; });
        swipe->setDirection(c.direction);
        area->addGestureRecognizer(swipe);
        test::drag(window(), Point{200, 200}, c.to, 5);
        EXPECT_EQ(swipes, c.recognised ? 1 : 0) << c.direction << " to " << c.to.x << "," << c.to.y;
        // Without this the recognisers of earlier cases would stay on the area and compete for the
        // next drag.
        area->removeGestureRecognizer(swipe.get());
    }

    std::vector<double> scales;
    auto pinch = std::make_shared<PinchGestureRecognizer>(
        [&](GestureRecognizer& g) { scales.push_back(static_cast<PinchGestureRecognizer&>(g).scale()); });
    area->addGestureRecognizer(pinch);
    // The last argument tells the fingers apart; each must keep its number from Began to Ended.
    window().sendTouch(Point{150, 200}, TouchPhase::Began, 0);
    window().sendTouch(Point{170, 200}, TouchPhase::Began, 1);
    advance(0.1);
    window().sendTouch(Point{130, 200}, TouchPhase::Moved, 0);
    window().sendTouch(Point{190, 200}, TouchPhase::Moved, 1);
    window().sendTouch(Point{130, 200}, TouchPhase::Ended, 0);
    window().sendTouch(Point{190, 200}, TouchPhase::Ended, 1);
    ASSERT_GE(scales.size(), 2u);
    // The scale compares the distance now with the one at the start, 60 / 20. Lifting the fingers
    // where they stand leaves it unchanged.
    EXPECT_DOUBLE_EQ(scales.back(), 3.0);  // 20 points apart, then 60
    EXPECT_EQ(pinch->state(), GestureState::Possible) << "reset once every finger is up";
}
