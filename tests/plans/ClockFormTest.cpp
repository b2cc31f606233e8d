// The time wheel, the clock settings form and its two choosers as a member works them in
// the clock editor: wheels turned and preselected, days marked and confirmed or left by the
// veil, rings previewed and chosen, the label typed and cleared, the switch turned.
#include <algorithm>

#include "plans/MyHealthPlanChooseDaysView.h"
#include "plans/MyHealthPlanDatePickerView.h"
#include "plans/MyHealthPlanSetView.h"
#include "plans/QDAddClockViewController.h"
#include "plans/QDChooseDaysTableViewCell.h"
#include "plans/QDMyHealthChooseRingView.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextSwitch.h"
#include "tests/plans/PlansScreenTest.h"
#include "tests/support/LabelFit.h"

using namespace pf::test;

namespace {

// The week's names in order, joined by "、" with none at the end. Confirming all seven days gives
// this list and not "每天", although a form that starts at "每天" opens with the same seven marks.
const std::string kAllWeek = "星期一、星期二、星期三、星期四、星期五、星期六、星期日";

// A clock record as the plan detail hands it to the editor.
std::shared_ptr<QRBHealthySelfTestModle> storedClock(const std::string& time, const std::string& repeat,
                                                     const std::string& ring, const std::string& type,
                                                     const std::string& tag) {
    auto m = std::make_shared<QRBHealthySelfTestModle>();
    // The order here differs from the helper's own: ring and type come before time and repeat. All
    // of them are strings, so a swapped pair would still compile and only show up as wrong values
    // in the form.
    m->hclockModel->add("42", ring, type, time, repeat, tag);
    return m;
}

// Fixture for tests that open the editor, work its rows and then read the result from two places:
// the form's getters, which give the value held, and the labels in the rows, which give the text
// shown. Both are needed because the two can differ, as with a repeat text broken over two lines.
class ClockFormTest : public PlansScreenTest {
protected:
    // The editor for a new clock of an own plan, or for a stored clock.
    std::shared_ptr<QDAddClockViewController> openEditor(std::shared_ptr<QRBHealthySelfTestModle> clock = nullptr) {
        auto editor = std::make_shared<QDAddClockViewController>();
        if (clock) {
            // A given clock is put in with the edit flag; without one the editor gets only a
            // plan's id and title. Either way the model is set before the editor is shown, so it
            // is there for whatever the editor reads while its view loads.
            editor->setModel(std::move(clock));
            editor->setIsEdit(true);
        } else {
            auto plan = std::make_shared<QRBHealthySelfTestModle>();
            plan->hplanId = "9";
            plan->hplanTitle = "晚饭后散步";
            editor->setModel(plan);
        }
        showOver(std::make_shared<pf::ViewController>(), editor, true);
        drain();
        return editor;
    }
    // The days marked in the chooser's list, as the check marks show them.
    std::vector<std::string> markedDays(MyHealthPlanChooseDaysView& days) {
        // Layout is forced first so that the list has cells to ask for. A row that gives no cell,
        // or one of another class, is skipped and so reads as unmarked. Names come out in row
        // order, whatever order the days were tapped in.
        std::vector<std::string> out;
        auto& table = *days.weekTableView();
        table.layoutIfNeeded();
        for (int row = 0; row < 7; ++row) {
            auto* cell = dynamic_cast<QDChooseDaysTableViewCell*>(table.cellForRowAtIndexPath({0, row}).get());
            if (cell && cell->selectImageView()->image()) out.push_back(cell->titleLabel()->text());
        }
        return out;
    }
    std::string rowValue(MyHealthPlanSetView& form, int rowTag) {
        auto* label = dynamic_cast<pf::Label*>(form.viewWithTag(rowTag)->viewWithTag(MyHealthPlanSetView::kValueTag));
        return label ? label->text() : "<none>";
    }
    void leaveEditor(QDAddClockViewController& editor) {
        ASSERT_TRUE(tap(*editor.leftBarButton()));
        drain();
        // The question about unsaved changes comes up only for some cases, so the dialog is
        // answered if it is there and not demanded. This lets loops leave touched and untouched
        // forms by the same call.
        if (visibleDialog()) {
            ASSERT_TRUE(tapDialogButton("退出"));
        }
        advance(1);
        drain();
    }
    void tapVeil() {
        // A point near the top of the window, which has to lie outside the open chooser's panel.
        // If a chooser grew to cover it, the tap would no longer land on the veil.
        tapAt(window(), {160, 40});
        drain();
    }
};

TEST_F(ClockFormTest, TheWheelReportsWhatTheMemberTurnsAndShowsStoredTimesQuietly) {
    auto editor = openEditor();
    auto& picker = *editor->picker();
    EXPECT_EQ(picker.selectedHour(), "00");
    EXPECT_EQ(picker.selectedMinute(), "00");
    EXPECT_FALSE(picker.isChanged());

    // Stored times: shown without counting as a change; other shapes change nothing.
    const struct {
        // The order of the cases matters, because one picker takes them all. "23:59" is accepted,
        // and the four shapes after it are refused, so they must leave 23 and 59 standing: "0730"
        // has no colon, "07:30:00" has a part too many, "24:00" and "12:60" are out of range.
        // "00:00" comes last and brings both wheels back to the top for the turns below.
        const char* given;
        int hourRow, minuteRow;
        // A stored time keeps its own spelling: "7:5" is read back as "7" and "5", while the same
        // rows reached by turning the wheels give "07" and "05".
        const char *hour, *minute;
    } cases[] = {
        {"7:5", 7, 5, "7", "5"},     {"23:59", 23, 59, "23", "59"}, {"0730", 23, 59, "23", "59"},
        {"07:30:00", 23, 59, "23", "59"}, {"24:00", 23, 59, "23", "59"}, {"12:60", 23, 59, "23", "59"},
        {"00:00", 0, 0, "00", "00"},
    };
    for (const auto& c : cases) {
        picker.setOldData(c.given);
        // Gives the wheels time to come to rest before their rows are read.
        advance(1);
        EXPECT_EQ(picker.datePickerView()->selectedRowInComponent(0), c.hourRow) << c.given;
        EXPECT_EQ(picker.datePickerView()->selectedRowInComponent(1), c.minuteRow) << c.given;
        EXPECT_EQ(picker.selectedHour(), c.hour) << c.given;
        EXPECT_EQ(picker.selectedMinute(), c.minute) << c.given;
        EXPECT_FALSE(picker.isChanged()) << c.given;
    }

    // The member turns the wheels.
    ASSERT_TRUE(turnWheel(*picker.datePickerView(), 0, 7));
    ASSERT_TRUE(turnWheel(*picker.datePickerView(), 1, 5));
    EXPECT_EQ(picker.selectedHour() + ":" + picker.selectedMinute(), "07:05");
    EXPECT_TRUE(picker.isChanged());
    // Hours sit left of their wheel's middle, minutes right of it, beside "时" and "分".
    auto hourRow = picker.datePickerView()->viewForRow(7, 0);
    auto minuteRow = picker.datePickerView()->viewForRow(5, 1);
    ASSERT_TRUE(hourRow && minuteRow);
    // The offset is that of the label inside its row view, negative to the left and positive to
    // the right, so the numbers leave room for the two words.
    EXPECT_EQ(hourRow->subviews().at(0)->frame().x(), -20);
    EXPECT_EQ(minuteRow->subviews().at(0)->frame().x(), 20);
    EXPECT_TRUE(findByText(picker, "时"));
    EXPECT_TRUE(findByText(picker, "分"));
}

TEST_F(ClockFormTest, AnUntouchedFormHoldsTheDefaults) {
    auto editor = openEditor();
    auto& form = *editor->setView();
    EXPECT_EQ(form.repeatStateString(), "每天");
    EXPECT_EQ(form.ringStr(), "clockRing");
    EXPECT_EQ(form.typeStr(), "1");
    EXPECT_EQ(form.tagStr(), "闹钟");
    EXPECT_FALSE(form.isChanged());
    EXPECT_EQ(rowValue(form, MyHealthPlanSetView::kRepeatRowTag), "每天");
    EXPECT_EQ(rowValue(form, MyHealthPlanSetView::kRingRowTag), "clockRing");
    EXPECT_TRUE(form.switchView()->isOn());
    // The switch shows the opposite of its state: "关" while it is on, and "开" once it has been
    // turned off.
    EXPECT_EQ(form.switchView()->displayedTexts(), std::vector<std::string>{"关"});
    shoot("clock-editor-new");
}

TEST_F(ClockFormTest, ConfirmedDaysGiveTheRepeatTextInWeekOrder) {
    const std::vector<std::string> week = MyHealthPlanChooseDaysView::weekNames();
    const struct {
        const char* name;
        // The chooser opens with all seven days marked, so a tap first takes a mark away. In the
        // first case seven taps clear the list and three more mark Friday, Monday and Wednesday,
        // which must come back as Monday, Wednesday, Friday. In the "全选" case Monday is unmarked,
        // "全选" marks it again, and Wednesday is then taken out, which leaves six.
        std::vector<std::string> taps;  // day names, or "全选"
        std::string repeat;
        // The line break belongs to the row alone and never to repeatStateString(). It follows the
        // fourth name and its "、", so six days show as four and two, seven as four and three.
        std::string shown;  // what the row shows: five or more days on two lines
    } cases[] = {
        {"all unmarked, then Fri, Mon, Wed", {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日", "星期五", "星期一", "星期三"},
         "星期一、星期三、星期五", "星期一、星期三、星期五"},
        {"none", {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"}, "永不", "永不"},
        {"all seven", {}, kAllWeek, "星期一、星期二、星期三、星期四、\n星期五、星期六、星期日"},
        {"全选 then Wednesday", {"星期一", "全选", "星期三"}, "星期一、星期二、星期四、星期五、星期六、星期日",
         "星期一、星期二、星期四、\n星期五、星期六、星期日"},
        {"a mark taken and given back", {"星期二", "星期二"}, kAllWeek, "星期一、星期二、星期三、星期四、\n星期五、星期六、星期日"},
    };
    for (const auto& c : cases) {
        auto editor = openEditor();
        auto& form = *editor->setView();
        ASSERT_TRUE(tapFormRow("重复")) << c.name;
        drain();
        // Opening the chooser is enough to count as a change; no day has been tapped or confirmed
        // at this point.
        EXPECT_TRUE(form.isChanged()) << c.name;
        auto days = form.chooseDaysView();
        ASSERT_TRUE(days && isShown(*days)) << c.name;
        EXPECT_EQ(markedDays(*days), week) << c.name << ": 每天 opens with every day marked";
        for (const auto& t : c.taps) {
            // "全选" is a button of the chooser and not a row of its list, so it needs the other
            // helper.
            const bool tapped = t == "全选" ? tapButton("全选") : tapDay(*days, t);
            ASSERT_TRUE(tapped) << c.name << " " << t;
            drain();
        }
        if (std::string(c.name) == "all unmarked, then Fri, Mon, Wed") shoot("clock-editor-days");
        ASSERT_TRUE(tapButton("确定")) << c.name;
        drain();
        EXPECT_FALSE(isShown(*days)) << c.name;
        EXPECT_EQ(form.repeatStateString(), c.repeat) << c.name;
        EXPECT_EQ(rowValue(form, MyHealthPlanSetView::kRepeatRowTag), c.shown) << c.name;
        // Every day the member chose reads whole, at a size he can read.
        auto* value = dynamic_cast<pf::Label*>(
            form.viewWithTag(MyHealthPlanSetView::kRepeatRowTag)->viewWithTag(MyHealthPlanSetView::kValueTag));
        ASSERT_NE(value, nullptr);
        // The label's size must be settled before the text is measured against it, or the three
        // checks below would judge an old frame.
        form.layoutIfNeeded();
        EXPECT_TRUE(showsWholeText(*value)) << c.name;
        EXPECT_TRUE(breaksNoWord(*value)) << c.name << ": each line whole on its own";
        // Fitting alone could be met by shrinking the text, so the size used for drawing has a
        // floor of 12 points.
        EXPECT_GE(value->fontForDrawing().pointSize(), 12) << c.name;
        if (c.repeat == kAllWeek && c.taps.empty()) shoot("clock-editor-whole-week");
        leaveEditor(*editor);
    }
}

// Stored text is matched by exact day names. A day named twice is marked once, and "星期天" marks
// nothing because the list calls that day "星期日". "永不" marks none and "每天" marks all.
TEST_F(ClockFormTest, TheDayChooserMarksTheStoredDaysAndTheVeilKeepsUnconfirmedMarks) {
    const struct {
        const char* stored;
        std::vector<std::string> marked;
    } cases[] = {
        {"永不", {}},
        {"星期一、星期一", {"星期一"}},
        {"星期天", {}},
        {"星期二、星期四", {"星期二", "星期四"}},
        {"每天", MyHealthPlanChooseDaysView::weekNames()},
    };
    for (const auto& c : cases) {
        auto editor = openEditor(storedClock("08:00", c.stored, "clockRing", "1", "喝水"));
        ASSERT_TRUE(tapFormRow("重复"));
        drain();
        EXPECT_EQ(markedDays(*editor->setView()->chooseDaysView()), c.marked) << c.stored;
        // The chooser is closed before the editor is left, so each case starts with neither of
        // them open.
        tapVeil();
        leaveEditor(*editor);
    }

    // The veil hides the chooser, tells nobody, and the next opening shows the marks as left.
    auto editor = openEditor(storedClock("08:00", "星期二、星期四", "clockRing", "1", "喝水"));
    auto& form = *editor->setView();
    ASSERT_TRUE(tapFormRow("重复"));
    drain();
    auto days = form.chooseDaysView();
    ASSERT_TRUE(tapDay(*days, "星期六"));
    drain();
    tapVeil();
    EXPECT_FALSE(isShown(*days));
    // Saturday is marked in the chooser only; the form keeps its old text until "确定" hands the
    // marks over.
    EXPECT_EQ(form.repeatStateString(), "星期二、星期四");
    ASSERT_TRUE(tapFormRow("重复"));
    drain();
    EXPECT_TRUE(isShown(*days));
    // The same chooser object is on screen again, and its marks were not reset from the form's
    // text, which still lacks Saturday.
    EXPECT_EQ(markedDays(*days), (std::vector<std::string>{"星期二", "星期四", "星期六"}));
    ASSERT_TRUE(tapButton("确定"));
    drain();
    EXPECT_EQ(form.repeatStateString(), "星期二、星期四、星期六");
}

// Unlike the day chooser, this one hands its ring over however it is closed. Opening it and
// closing it again therefore replaces an unknown stored ring such as "Bell" with the first row's
// "clockRing".
TEST_F(ClockFormTest, TheRingChooserPreviewsWhatIsTurnedToAndHandsBackTheChoice) {
    // Preselection: quiet, at the stored ring's row, or the first for an unknown or empty one.
    const struct {
        const char* stored;
        int row;
        const char* handedBack;
    } cases[] = {{"Joy31", 4, "Joy31"}, {"Bell", 0, "clockRing"}, {"", 0, "clockRing"}, {"System", 8, "System"}};
    for (const auto& c : cases) {
        auto editor = openEditor(storedClock("08:00", "每天", c.stored, "1", "喝水"));
        ASSERT_TRUE(tapFormRow("铃声"));
        drain();
        auto rings = editor->setView()->ringPickerView();
        ASSERT_TRUE(rings && isShown(*rings)) << c.stored;
        advance(1);
        EXPECT_EQ(rings->pickView()->selectedRowInComponent(0), c.row) << c.stored;
        ASSERT_TRUE(tapButton("确定"));
        drain();
        EXPECT_FALSE(isShown(*rings));
        EXPECT_EQ(editor->setView()->ringStr(), c.handedBack) << c.stored;
        // The record of plays covers all the cases so far, so one sound from any earlier
        // preselection would fail here too. It also means that the plays read further down come
        // only from the wheel turns there.
        EXPECT_TRUE(pf::SystemSound::plays().empty()) << c.stored << ": preselecting plays nothing";
        leaveEditor(*editor);
    }

    auto editor = openEditor();
    auto& form = *editor->setView();
    ASSERT_TRUE(tapFormRow("铃声"));
    drain();
    auto rings = form.ringPickerView();
    ASSERT_TRUE(turnWheelTo(*rings->pickView(), 0, "Msg"));
    drain();
    ASSERT_TRUE(turnWheelTo(*rings->pickView(), 0, "Ring"));
    drain();
    // Each ring the wheel came to rest on played once, the last two Msg and then Ring.
    std::vector<std::string> played;
    // Keeps the part after the last slash. For a path without one, rfind gives npos, and npos + 1
    // wraps to 0, so the whole name is kept.
    for (const auto& p : pf::SystemSound::plays()) played.push_back(p.file.substr(p.file.rfind('/') + 1));
    // At least two and not exactly two, since the wheel may also rest on rings in between.
    // Stopping here when there are none keeps back() below off an empty list.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Msg.wav"), 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Ring.wav"), 1);
    EXPECT_EQ(played.back(), "Ring.wav");
    EXPECT_EQ(pf::SystemSound::liveSoundCount(), 1u) << "the Msg preview was let go";
    ASSERT_TRUE(turnWheelTo(*rings->pickView(), 0, "Music12"));
    drain();
    shoot("clock-editor-rings");
    // The veil confirms as "确定" does.
    tapVeil();
    EXPECT_FALSE(isShown(*rings));
    EXPECT_EQ(form.ringStr(), "Music12");
    EXPECT_EQ(rowValue(form, MyHealthPlanSetView::kRingRowTag), "Music12");
    // Closing the chooser also lets go of the preview that was still held, so no sound outlives
    // it.
    EXPECT_EQ(pf::SystemSound::liveSoundCount(), 0u);
    // Shown again at the ring last chosen.
    ASSERT_TRUE(tapFormRow("铃声"));
    drain();
    EXPECT_EQ(rings->pickView()->selectedRowInComponent(0), 6);
}

TEST_F(ClockFormTest, TheLabelIsTypedAboveTheKeyboardAndAnEmptyOneIsTheDefault) {
    auto editor = openEditor();
    auto& form = *editor->setView();
    auto& field = *form.textField();
    const struct {
        const char* typed;
        // Only a truly empty label falls back to the default. Two blanks are a label like any
        // other and are not trimmed.
        const char* tag;
    } cases[] = {{"吃个苹果", "吃个苹果"}, {"  ", "  "}, {"", "闹钟"}};
    for (const auto& c : cases) {
        // Clears what the case before typed, so that each tag comes from its own text alone.
        ASSERT_TRUE(type(field, ""));
        deleteBackward(field, 0, true);
        ASSERT_TRUE(type(field, c.typed));
        // The form is scrolled up by 60 points while the label is edited, and the return key must
        // bring it back to the top.
        EXPECT_EQ(editor->mainScrollView()->contentOffset(), (pf::Point{0, 60})) << c.typed;
        pressReturn(field);
        drain();
        EXPECT_EQ(editor->mainScrollView()->contentOffset(), (pf::Point{0, 0})) << c.typed;
        EXPECT_EQ(form.tagStr(), c.tag) << c.typed;
    }
    // The empty case ran last, so the field is empty here while tagStr() gives "闹钟": the default
    // is only a placeholder and is never written into the field.
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.placeholder(), "闹钟");
    // Only the label was touched, and that is a change worth asking about.
    EXPECT_TRUE(form.isChanged());
    // Form and wheel keep separate change flags, so either one can be changed without the other.
    EXPECT_FALSE(editor->picker()->isChanged());
}

TEST_F(ClockFormTest, TheSwitchAndAStoredClockSetTheClockType) {
    auto editor = openEditor();
    auto& form = *editor->setView();
    ASSERT_TRUE(tap(*form.switchView()));
    drain();
    EXPECT_EQ(form.typeStr(), "0");
    EXPECT_EQ(form.switchView()->displayedTexts(), std::vector<std::string>{"开"});
    ASSERT_TRUE(tap(*form.switchView()));
    drain();
    EXPECT_EQ(form.typeStr(), "1");
    // Two taps bring the type back to "1", yet the form still counts as changed: the flag records
    // that the switch was touched and does not compare with the starting value.
    EXPECT_TRUE(form.isChanged());

    // A stored clock shows as stored; a switched-off one counts as a turn of the switch.
    const struct {
        const char* type;
        // The form starts with the switch on. Type "1" therefore needs no turn, while showing type
        // "0" turns it off and sets the change flag before the member has touched anything.
        bool on, changed;
    } cases[] = {{"1", true, false}, {"0", false, true}};
    for (const auto& c : cases) {
        auto shown = openEditor(storedClock("06:30", "星期一、星期五", "Folder", c.type, ""));
        auto& f = *shown->setView();
        EXPECT_EQ(f.switchView()->isOn(), c.on) << c.type;
        EXPECT_EQ(f.typeStr(), c.type);
        EXPECT_EQ(f.isChanged(), c.changed) << c.type;
        EXPECT_EQ(f.repeatStateString(), "星期一、星期五");
        EXPECT_EQ(f.ringStr(), "Folder");
        // A new form gives "闹钟" for an untouched label; a stored empty one is passed on as it is.
        EXPECT_EQ(f.tagStr(), "") << "an empty stored label stays empty until edited";
        EXPECT_EQ(shown->picker()->selectedHour(), "06");
        EXPECT_EQ(rowValue(f, MyHealthPlanSetView::kRepeatRowTag), "星期一、星期五");
    }
}

}  // namespace
