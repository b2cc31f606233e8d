#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/GestureRecognizer.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"
#include "platform/PickerView.h"
#include "platform/SegmentedControl.h"
#include "platform/Switch.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "tests/support/UiDriver.h"

using namespace pf;

namespace {
class ControlsTest : public pf::test::UiTest {};

std::shared_ptr<Image> solidImage(Color c, Size s = {10, 10}) {
    ImageContext ic(s, false, 1);
    ic.context().setFillColor(c);
    ic.context().fillRect(Rect(0, 0, s.width, s.height));
    return ic.image();
}

// Keeps digits only, at most four of them.
struct DigitsDelegate : TextFieldDelegate {
    std::vector<std::string>* log;
    explicit DigitsDelegate(std::vector<std::string>* l) : log(l) {}
    bool shouldChangeCharactersInRange(TextField& f, TextRange r, const std::string& s) override {
        log->push_back("should " + std::to_string(r.location) + "," + std::to_string(r.length) + " " + s);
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

    ASSERT_TRUE(test::type(*field, "1a2"));
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "should 0,0 1", "changed 1", "notified", "should 1,0 a",
                                              "should 1,0 2", "changed 12", "notified"}));
    log.clear();
    // A Chinese character is one UTF-16 unit: ranges count units, not bytes.
    field->setText("中1");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "中");
    EXPECT_EQ(log.front(), "should 1,1 ");
    window().endEditing(true);
    EXPECT_EQ(log.back(), "end");
    field->setDelegate(nullptr);
    NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ControlsTest, KeyboardShowsOnceAcrossFieldsAndHidesWhenEditingEnds) {
    auto a = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    auto b = std::make_shared<TextField>(Rect(10, 150, 200, 30));
    auto accessory = std::make_shared<View>(Rect(0, 0, 320, 44));
    b->setInputAccessoryView(accessory);
    window().addSubview(a);
    window().addSubview(b);
    std::vector<std::string> log;
    std::optional<Rect> shownFrame;
    for (const char* name : {"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
                             "UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}) {
        NotificationCenter::defaultCenter().addObserver(this, name, [&, name](const Notification& n) {
            log.push_back(name);
            if (std::string(name) == "UIKeyboardWillShowNotification")
                shownFrame = Application::rectFromUserInfo(n.userInfo, "UIKeyboardFrameEndUserInfoKey");
        });
    }
    test::tap(*a);
    EXPECT_TRUE(a->isFirstResponder());
    test::tap(*b);
    EXPECT_TRUE(b->isFirstResponder());
    EXPECT_FALSE(a->isEditing());
    window().endEditing(true);
    EXPECT_EQ(log, (std::vector<std::string>{"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
                                              "UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}));
    ASSERT_TRUE(shownFrame);
    EXPECT_EQ(*shownFrame, Rect(0, 568 - 216, 320, 216));
    NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ControlsTest, ButtonStateFallsBackToNormalAndTapSendsTouchUpInside) {
    auto button = std::make_shared<Button>(Rect(20, 20, 100, 40));
    auto normal = solidImage(Color::red()), selected = solidImage(Color::black());
    button->setTitle("发送", ControlState::Normal);
    button->setTitle("已选", ControlState::Selected);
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
    test::tap(*button);
    EXPECT_TRUE(events.empty());  // disabled
    button->setEnabled(true);
    EXPECT_TRUE(test::tap(*button));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(test::findByText(window(), "发送"), button.get());
    button->removeTarget(this);
    test::tap(*button);
    EXPECT_EQ(events.size(), 2u);
}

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
    advance(0.99);
    EXPECT_TRUE(press.empty());
    advance(0.02);
    EXPECT_EQ(press, (std::vector<GestureState>{GestureState::Began}));
    window().sendTouch(Point{200, 200}, TouchPhase::Ended);
    EXPECT_EQ(press, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));
    EXPECT_EQ(taps, 2);  // the long press won the touch
}

TEST_F(ControlsTest, PanReportsTranslationAndSwitchAndSegmentsChangeValue) {
    auto area = std::make_shared<View>(Rect(0, 0, 320, 300));
    window().addSubview(area);
    std::vector<GestureState> states;
    Point translation;
    auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& g) {
        states.push_back(g.state());
        translation = static_cast<PanGestureRecognizer&>(g).translationInView(area.get());
    });
    area->addGestureRecognizer(pan);
    test::drag(window(), Point{100, 100}, Point{160, 140}, 4);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), GestureState::Began);
    EXPECT_EQ(states.back(), GestureState::Ended);
    EXPECT_EQ(translation, (Point{60, 40}));

    auto sw = std::make_shared<Switch>(Rect(10, 350, 0, 0));
    auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"日", "周", "月"});
    seg->setFrame(Rect(10, 400, 300, 30));
    window().addSubview(sw);
    window().addSubview(seg);
    int changes = 0;
    sw->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::ValueChanged);
    seg->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::ValueChanged);
    EXPECT_EQ(sw->frame().size, (Size{51, 31}));
    test::tap(*sw);
    EXPECT_TRUE(sw->isOn());
    test::tapAt(window(), Point{260, 415});
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    test::tapAt(window(), Point{260, 415});  // same segment: no change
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
    PickerView picker;
    picker.setDataSource(&source);
    picker.setDelegate(&source);
    picker.selectRow(2, 0);
    picker.selectRow(7, 0);  // out of range: ignored
    EXPECT_EQ(picker.selectedRowInComponent(0), 2);
    EXPECT_TRUE(source.selected.empty());
    picker.spinToRow(1, 0);
    EXPECT_EQ(source.selected, (std::vector<int>{1}));
    EXPECT_EQ(picker.displayedTexts(), (std::vector<std::string>{"上海"}));
    source.rows.pop_back();
    source.rows.pop_back();
    picker.reloadAllComponents();
    EXPECT_EQ(picker.selectedRowInComponent(0), 0);
    EXPECT_EQ(picker.selectedRowInComponent(3), -1);
}
