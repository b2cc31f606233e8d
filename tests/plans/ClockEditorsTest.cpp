// Adding and editing clocks, creating a plan with its first clock and editing a plan's
// texts, as a member does from 健康习惯 and a plan's page, on the real store and the real
// reminder schedule in a fresh home.
#include <sqlite3.h>

#include "foundation/ui/QRBTools.h"
#include "plans/MyhealthDataBase.h"
#include "plans/QDAddClockViewController.h"
#include "plans/QDAddPlanViewController.h"
#include "plans/QDEditPlanViewController.h"
#include "plans/QRBCustomAddClockView.h"
#include "plans/QRBHealthySelfTestCellTableViewCell.h"
#include "plans/QRBHealthySelfTestViewController.h"
#include "plans/QRBPlanInfoViewController.h"
#include "platform/core/AppHome.h"
#include "platform/sdk/LocalNotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextSwitch.h"
#include "tests/plans/PlansScreenTest.h"

using namespace pf::test;

namespace {

// Matches on the "Clock" entry of the reminder's user info and passes over reminders without one.
// Comparing the description works whether the number is held as text or as a number. A clock has
// one reminder for each day it rings, so 每天 gives seven.
std::vector<pf::LocalNotification> remindersOf(const std::string& clockId) {
    std::vector<pf::LocalNotification> out;
    for (const auto& n : pf::LocalNotificationCenter::shared().scheduledLocalNotifications()) {
        const pf::Value* clock = n.userInfo.find("Clock");
        if (clock && clock->description() == clockId) out.push_back(n);
    }
    return out;
}

// Counts without looking at the clock, which also catches reminders left under a wrong number.
std::size_t allReminders() { return pf::LocalNotificationCenter::shared().scheduledLocalNotifications().size(); }

// Makes the store's next matching statement fail for real, by a trigger put into its database over
// a second connection. The argument is the trigger's timing and table, such as "BEFORE INSERT ON
// clockTable". RAISE(ABORT) undoes the statement and returns an error to the caller. The trigger
// stays in the database after this connection is closed.
void refuseOnPlans(const std::string& trigger) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, so the store must have made its tables before this.
    // Otherwise creating the trigger fails for want of the table.
    ASSERT_EQ(sqlite3_open((pf::AppHome::documents() / "planDatabase.db").string().c_str(), &db), SQLITE_OK);
    // Trigger names must be unique within a database, and one test sets two of them, so the name
    // carries a running number.
    static int made = 0;
    const std::string sql = "CREATE TRIGGER refuse" + std::to_string(++made) + " " + trigger + " BEGIN SELECT RAISE(ABORT, 'no'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// One stored clock's six values in the store's order: plan, ring, switch, time, days, label.
struct StoredClock {
    // Here id is the clock's own number, the one its reminders carry. type is "1" for on and "0"
    // for off, time is HH:MM, and repeat is either 每天 or the names of the days joined by 、.
    std::string id, ring, type, time, repeat, tag;
    // Lets a test compare a whole clock at once, so that a field changed by accident fails as
    // well.
    bool operator==(const StoredClock&) const = default;
};
// GoogleTest finds this by the argument's namespace and prints a clock that differs as readable
// fields instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const StoredClock& c) {
    return os << c.id << "|" << c.ring << "|" << c.type << "|" << c.time << "|" << c.repeat << "|" << c.tag;
}

class ClockEditorsTest : public PlansScreenTest {
protected:
    MyhealthDataBase& store() { return MyhealthDataBase::shareDataBase(); }
    // Every model from the store keeps its values in parallel arrays, and the first element of
    // each is read, so each model stands for one clock. The order is the store's, and the tests
    // pick a plan's second clock by index 1.
    std::vector<StoredClock> clocksOf(const std::string& planId) {
        std::vector<StoredClock> out;
        for (const auto& m : store().selectALLClock(planId)) {
            const auto& c = *m->hclockModel;
            out.push_back({c.clockIdArr[0], c.clockRingArr[0], c.clockTypeArr[0], c.clockTimeArr[0], c.clockMArr[0],
                           c.clockTagArr[0]});
        }
        return out;
    }
    // Lets a running transition finish and then casts the screen on top. The result is null when
    // that screen is of another type, so one call checks that the right screen came and hands it
    // over.
    template <class T>
    std::shared_ptr<T> front() {
        advance(1);
        drain();
        return std::dynamic_pointer_cast<T>(nav->topViewController());
    }
    // A function that returns a value cannot use the ASSERT macros, so failures here are recorded
    // and the caller must check for null. The layout is forced so that the page's cards are in
    // place before one is tapped.
    std::shared_ptr<QRBPlanInfoViewController> openPlan(QRBHealthySelfTestViewController& list, int row) {
        EXPECT_TRUE(swipeRowIntoSight(*list.tableView(), {0, row}));
        EXPECT_TRUE(selectRow(*list.tableView(), {0, row}));
        auto plan = front<QRBPlanInfoViewController>();
        if (plan) plan->tableView()->layoutIfNeeded();
        return plan;
    }
    // 健康习惯 → the plan's page → its add card.
    std::shared_ptr<QDAddClockViewController> addClockTo(int row) {
        auto list = openList();
        // The page is remembered, so that a test can check that leaving the editor returns to this
        // very page and not to a new one of the same type.
        plan_ = openPlan(*list, row);
        EXPECT_TRUE(plan_);
        EXPECT_TRUE(tapButton("添加一个新闹钟"));
        return front<QDAddClockViewController>();
    }
    // 健康习惯 → the plan's page → a card's 编辑.
    std::shared_ptr<QDAddClockViewController> editClock(int row, int card) {
        auto list = openList();
        plan_ = openPlan(*list, row);
        EXPECT_TRUE(plan_);
        // Cards are found by tag, the base plus their index from 0. Tapping one opens a dialog,
        // whose 编辑 leads to the editor.
        EXPECT_TRUE(tap(*plan_->tableView()->tableHeaderView()->viewWithTag(QRBPlanInfoViewController::kCardTagBase + card)));
        drain();
        EXPECT_TRUE(tapDialogButton("编辑"));
        return front<QDAddClockViewController>();
    }
    // True means only that 完成 was found and tapped. A save the editor refuses returns true as
    // well, so the tests look at the toast, the screen in front and the store.
    bool save() {
        const bool tapped = tapButton("完成");
        advance(1);
        drain();
        return tapped;
    }
    // The back button of the screen in front.
    void leave() {
        // On an editor with changes the back button opens a question instead of leaving, so the
        // caller has to see which of the two happened.
        auto top = std::dynamic_pointer_cast<QRBCustomNavigationViewController>(nav->topViewController());
        ASSERT_TRUE(top);
        ASSERT_TRUE(tap(*top->leftBarButton()));
        advance(1);
        drain();
    }
    // Scrolls a form up until the view is in sight.
    void scrollTo(pf::View& v) {
        // The keyboard goes first, by its bar's 完成.
        if (auto* keys = window().keyboardView()) {
            if (auto* done = findByText(*keys, "完成")) tap(*done);
            drain();
        }
        // Drags by 150 until the view's centre is at least 40 above the bottom of the window. The
        // limit of five keeps a view that cannot be reached from looping forever.
        for (int i = 0; i < 5 && centreOf(v).y > window().bounds().height() - 40; ++i) {
            auto* scroll = frontScrollView(window());
            if (!scroll) return;
            dragScroll(*scroll, pf::Point{0, -150});
            advance(2);
        }
    }
    // A row of 健康习惯, scrolled into sight.
    pf::View& listRow(QRBHealthySelfTestViewController& list, int row) {
        EXPECT_TRUE(swipeRowIntoSight(*list.tableView(), {0, row}));
        return *list.tableView()->cellForRowAtIndexPath({0, row})->contentView();
    }
    // The plan page opened last by addClockTo or editClock, or by a test itself.
    std::shared_ptr<QRBPlanInfoViewController> plan_;
};

TEST_F(ClockEditorsTest, AnUntouchedNewClockIsStoredWithTheDefaultsUnderItsOwnNumber) {
    auto editor = addClockTo(3);  // 每天吃水果, no clocks yet
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLbl()->text(), "每天吃水果");
    ASSERT_TRUE(save());
    EXPECT_EQ(front<QRBPlanInfoViewController>(), plan_);
    // Rows count from 0 and plan numbers from 1, so row 3 is plan "4".
    const auto clocks = clocksOf("4");
    ASSERT_EQ(clocks.size(), 1u);
    // The number is filled in from the stored clock itself, so this compares the other five fields
    // and leaves the number to the next check.
    EXPECT_EQ(clocks[0], (StoredClock{clocks[0].id, "clockRing", "1", "00:00", "每天", "闹钟"}));
    EXPECT_EQ(clocks[0].id, "10") << "after the nine preset clocks";
    const auto reminders = remindersOf("10");
    ASSERT_EQ(reminders.size(), 7u);
    EXPECT_EQ(reminders[0].soundName, "clockRing.wav");
    // The total equals this clock's seven, so the preset clocks have no reminders at this point.
    EXPECT_EQ(allReminders(), 7u);
    // The page shows the stored clock, switched on.
    auto& card = dynamic_cast<QRBCustomAddClockView&>(
        *plan_->tableView()->tableHeaderView()->viewWithTag(QRBPlanInfoViewController::kCardTagBase));
    EXPECT_TRUE(findByText(card, "00:00"));
    EXPECT_TRUE(card.switchView()->isOn());
}

TEST_F(ClockEditorsTest, ASetNewClockIsStoredAsSetAndRingsOnItsDays) {
    auto editor = addClockTo(3);
    ASSERT_TRUE(editor);
    auto& picker = *editor->picker()->datePickerView();
    // Column 0 is the hour and column 1 the minute, giving 16:30.
    ASSERT_TRUE(turnWheel(picker, 0, 16));
    ASSERT_TRUE(turnWheel(picker, 1, 30));
    ASSERT_TRUE(tapFormRow("重复"));
    drain();
    // A new clock starts with all seven days chosen, so these taps take the weekend out. Five days
    // are left, and with them five reminders.
    for (const char* day : {"星期六", "星期日"}) ASSERT_TRUE(tapDay(*editor->setView()->chooseDaysView(), day));
    ASSERT_TRUE(tapButton("确定"));
    drain();
    ASSERT_TRUE(tapFormRow("铃声"));
    drain();
    ASSERT_TRUE(turnWheelTo(*editor->setView()->ringPickerView()->pickView(), 0, "Music12"));
    ASSERT_TRUE(tapButton("确定"));
    drain();
    ASSERT_TRUE(type(*editor->setView()->textField(), "饭后一个苹果\n"));
    drain();
    shoot("clock-editor-set");
    ASSERT_TRUE(save());
    EXPECT_EQ(lastToast(), "");
    const auto clocks = clocksOf("4");
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_EQ(clocks[0], (StoredClock{clocks[0].id, "Music12", "1", "16:30",
                                      "星期一、星期二、星期三、星期四、星期五", "饭后一个苹果"}));
    const auto reminders = remindersOf(clocks[0].id);
    ASSERT_EQ(reminders.size(), 5u);
    EXPECT_EQ(reminders[0].soundName, "Music12.wav");
    EXPECT_EQ(reminders[0].alertBody, "现在 16:30 了，饭后一个苹果");
}

TEST_F(ClockEditorsTest, ATakenTimeIsRefusedInBothModesButAClockNeverCollidesWithItself) {
    // 07:00 is the seeded, switched-off clock of 每天7点之前起床.
    auto editor = addClockTo(3);
    ASSERT_TRUE(editor);
    // The minutes stay at 00, so this is 07:00. That clock belongs to another plan and is switched
    // off, and its time still counts as taken.
    ASSERT_TRUE(turnWheel(*editor->picker()->datePickerView(), 0, 7));
    ASSERT_TRUE(save());
    EXPECT_EQ(lastToast(), "您已有07:00的闹钟了");
    EXPECT_EQ(nav->topViewController(), editor);
    EXPECT_TRUE(clocksOf("4").empty());
    // The question's 保存 refuses it the same way, and the screen stays.
    leave();
    ASSERT_EQ(dialogTitle(), "是否保存闹钟");
    ASSERT_TRUE(tapDialogButton("保存"));
    advance(1);
    EXPECT_EQ(lastToast(), "您已有07:00的闹钟了");
    EXPECT_EQ(nav->topViewController(), editor);
    // Neither attempt stored anything: these are the nine preset clocks.
    EXPECT_EQ(store().selectTotalClock().size(), 9u);

    // Editing 每天喝水's 08:30 clock: kept at its time it saves; moved to 06:30 it is refused.
    auto edit = editClock(0, 1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->titleLbl()->text(), "编辑闹钟");
    // Only the hour turns and the minutes stay at 30, which lands on 06:30, a time already in use.
    ASSERT_TRUE(turnWheel(*edit->picker()->datePickerView(), 0, 6));
    ASSERT_TRUE(save());
    EXPECT_EQ(lastToast(), "您已有06:30的闹钟了");
    EXPECT_EQ(clocksOf("1")[1].time, "08:30");
    // Back at 08:30 the only clock with that time is the one being edited, and it must not count
    // against itself.
    ASSERT_TRUE(turnWheel(*edit->picker()->datePickerView(), 0, 8));
    ASSERT_TRUE(save());
    EXPECT_EQ(front<QRBPlanInfoViewController>(), plan_);
    EXPECT_EQ(clocksOf("1")[1].time, "08:30");
}

TEST_F(ClockEditorsTest, AnEditedClockIsStoredAndItsRemindersReplaced) {
    auto edit = editClock(0, 1);  // 每天喝水 08:30, switched off
    ASSERT_TRUE(edit);
    // Taken before the edit, to show that saving changes the same entry and does not store a new
    // clock under another number.
    const std::string id = clocksOf("1")[1].id;
    EXPECT_EQ(edit->picker()->selectedHour(), "08");
    EXPECT_EQ(edit->setView()->typeStr(), "0");
    ASSERT_TRUE(turnWheel(*edit->picker()->datePickerView(), 1, 45));
    ASSERT_TRUE(tapFormRow("重复"));
    drain();
    // 全选 chooses all seven days and the tap on 星期三 takes that one out, leaving six days and six
    // reminders.
    ASSERT_TRUE(tapButton("全选"));
    ASSERT_TRUE(tapDay(*edit->setView()->chooseDaysView(), "星期三"));
    ASSERT_TRUE(tapButton("确定"));
    drain();
    ASSERT_TRUE(tapFormRow("铃声"));
    drain();
    ASSERT_TRUE(turnWheelTo(*edit->setView()->ringPickerView()->pickView(), 0, "Joy13"));
    ASSERT_TRUE(tapButton("确定"));
    drain();
    auto& label = *edit->setView()->textField();
    ASSERT_TRUE(type(label, ""));
    // The stored label is deleted first, or the new text would be added to it.
    deleteBackward(label, 0, true);
    ASSERT_TRUE(type(label, "多喝水\n"));
    // The clock was loaded switched off, so this tap turns it on. That is why type becomes "1" and
    // reminders are scheduled at all.
    ASSERT_TRUE(tap(*edit->setView()->switchView()));
    shoot("clock-editor-edit");
    ASSERT_TRUE(save());
    EXPECT_EQ(front<QRBPlanInfoViewController>(), plan_);
    EXPECT_EQ(clocksOf("1")[1],
              (StoredClock{id, "Joy13", "1", "08:45", "星期一、星期二、星期四、星期五、星期六、星期日", "多喝水"}));
    ASSERT_EQ(remindersOf(id).size(), 6u);

    // Switched off again: stored, and every reminder withdrawn.
    auto again = editClock(0, 1);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->setView()->switchView()->isOn());
    ASSERT_TRUE(tap(*again->setView()->switchView()));
    ASSERT_TRUE(save());
    EXPECT_EQ(clocksOf("1")[1].type, "0");
    EXPECT_TRUE(remindersOf(id).empty());
}

TEST_F(ClockEditorsTest, ARefusedStoreKeepsTheScreenAndTheRemindersAsTheyWere) {
    // A refused insert: nothing scheduled under any number.
    auto editor = addClockTo(3);
    ASSERT_TRUE(editor);
    // Set after the editor is open, so that it is the save that meets the refusal.
    refuseOnPlans("BEFORE INSERT ON clockTable");
    ASSERT_TRUE(save());
    EXPECT_EQ(lastToast(), "保存失败，请稍后再试");
    EXPECT_EQ(nav->topViewController(), editor);
    // Reminders may be scheduled only after the store has accepted the clock, otherwise one would
    // ring for a clock that does not exist.
    EXPECT_EQ(allReminders(), 0u);

    // A refused update: the clock's reminders stay those of the stored clock.
    auto list = openList();
    plan_ = openPlan(*list, 1);  // 每天7点之前起床, 07:00
    ASSERT_TRUE(plan_);
    auto* card = plan_->tableView()->tableHeaderView()->viewWithTag(QRBPlanInfoViewController::kCardTagBase);
    // Switching the clock on from the plan's page schedules its seven reminders, which gives the
    // refused update below something to lose.
    ASSERT_TRUE(tap(*dynamic_cast<QRBCustomAddClockView&>(*card).switchView()));
    drain();
    const std::string id = clocksOf("2")[0].id;
    ASSERT_EQ(remindersOf(id).size(), 7u);
    // The card is looked up again because the page may have rebuilt its header after the switch,
    // which would leave the earlier pointer dangling.
    card = plan_->tableView()->tableHeaderView()->viewWithTag(QRBPlanInfoViewController::kCardTagBase);
    ASSERT_TRUE(tap(*card));
    drain();
    ASSERT_TRUE(tapDialogButton("编辑"));
    auto edit = front<QDAddClockViewController>();
    ASSERT_TRUE(edit);
    // The editor now stands at 07:15. After the refusal both the store and the reminders must
    // still say 07:00, so the old reminders may not be withdrawn before the update succeeds.
    ASSERT_TRUE(turnWheel(*edit->picker()->datePickerView(), 1, 15));
    refuseOnPlans("BEFORE UPDATE ON clockTable");
    ASSERT_TRUE(save());
    EXPECT_EQ(lastToast(), "保存失败，请稍后再试");
    EXPECT_EQ(nav->topViewController(), edit);
    EXPECT_EQ(clocksOf("2")[0].time, "07:00");
    const auto reminders = remindersOf(id);
    ASSERT_EQ(reminders.size(), 7u);
    EXPECT_NE(reminders[0].alertBody.find("07:00"), std::string::npos);
}

TEST_F(ClockEditorsTest, LeavingAsksOnlyAfterAChange) {
    const struct {
        // touch makes one change in the editor, and asks tells whether the back button must then
        // put the question.
        const char* name;
        std::function<void(QDAddClockViewController&)> touch;
        bool asks;
    } cases[] = {
        {"untouched", [](QDAddClockViewController&) {}, false},
        {"wheel turned", [](QDAddClockViewController& e) { turnWheel(*e.picker()->datePickerView(), 0, 9); }, true},
        {"label only", [](QDAddClockViewController& e) { type(*e.setView()->textField(), "x\n"); }, true},
        {"switch", [](QDAddClockViewController& e) { tap(*e.setView()->switchView()); }, true},
    };
    for (const auto& c : cases) {
        auto editor = addClockTo(4);
        ASSERT_TRUE(editor) << c.name;
        c.touch(*editor);
        drain();
        leave();
        EXPECT_EQ(visibleDialog() != nullptr, c.asks) << c.name;
        if (c.asks) {
            EXPECT_EQ(dialogTitle(), "是否保存闹钟");
            EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"退出", "保存"}));
            ASSERT_TRUE(tapDialogButton("退出"));
            advance(1);
        }
        EXPECT_EQ(front<QRBPlanInfoViewController>(), plan_) << c.name;
        EXPECT_TRUE(clocksOf("5").empty()) << c.name;
        // This second call leaves the plan's page, so that the next case starts from the list
        // again.
        leave();
    }
    // A loaded switched-off clock asks too; 保存 then stores it unchanged and leaves.
    auto edit = editClock(1, 0);
    ASSERT_TRUE(edit);
    leave();
    ASSERT_EQ(dialogTitle(), "是否保存闹钟");
    ASSERT_TRUE(tapDialogButton("保存"));
    EXPECT_EQ(front<QRBPlanInfoViewController>(), plan_);
    EXPECT_EQ(clocksOf("2")[0].time, "07:00");
    EXPECT_EQ(clocksOf("2")[0].type, "0");
}

TEST_F(ClockEditorsTest, ANewPlanIsStoredWithItsFirstClock) {
    const struct {
        // A title of blanks alone is refused, but blanks in front of a real title are stored as
        // typed. Content left empty is stored as 暂无, while content of two blanks is kept as it is.
        // A plan switched off stores its clock with "0" and schedules nothing.
        const char* name;
        std::string title, content;
        bool switchOff;
        const char* toast;  // a refusal, or nothing
        std::string storedTitle, storedInfo, type;
        std::size_t reminders;
    } cases[] = {
        {"no title", "", "多走路", false, "主题不能为空", "", "", "", 0},
        {"blank title", "  \n", "", false, "主题不能为空", "", "", "", 0},
        {"title, no content", "  晚饭后散步", "", false, nullptr, "  晚饭后散步", "暂无", "1", 7},
        {"switched off", "早睡", "  ", true, nullptr, "早睡", "  ", "0", 0},
    };
    for (const auto& c : cases) {
        openList();
        ASSERT_TRUE(tapButton("创建计划")) << c.name;
        auto editor = front<QDAddPlanViewController>();
        ASSERT_TRUE(editor) << c.name;
        EXPECT_NE(findByText(window(), "自定义计划"), nullptr) << c.name;
        // Read before saving, as it is the number that the stored plan, its clock and the later
        // deletion are checked against.
        const std::string planId = std::to_string(editor->planID());
        if (!c.title.empty()) {
            ASSERT_TRUE(type(*editor->mainTextField(), c.title));
        }
        if (!c.content.empty()) {
            ASSERT_TRUE(type(*editor->contentTextField(), c.content));
        }
        if (c.switchOff) {
            scrollTo(*editor->setView()->switchView());
            ASSERT_TRUE(tap(*editor->setView()->switchView()));
        }
        if (std::string(c.name) == "title, no content") shoot("plan-editor-new");
        ASSERT_TRUE(save()) << c.name;
        // A refusal leaves the editor in front and the eight preset plans alone. The next case
        // begins with openList() again.
        if (c.toast) {
            EXPECT_EQ(lastToast(), c.toast) << c.name;
            EXPECT_EQ(nav->topViewController(), editor) << c.name;
            EXPECT_EQ(store().selectALL().size(), 8u) << c.name;
            continue;
        }
        EXPECT_NE(nav->topViewController(), editor) << c.name;
        const auto plans = store().selectALL();
        ASSERT_EQ(plans.back()->hplanId, planId) << c.name;
        EXPECT_EQ(plans.back()->himgUrl, "plan_09");
        EXPECT_EQ(plans.back()->hplanTitle, c.storedTitle) << c.name;
        EXPECT_EQ(plans.back()->hplanTag, "闹钟");
        EXPECT_EQ(plans.back()->hplanInfo, c.storedInfo) << c.name;
        const auto clocks = clocksOf(planId);
        ASSERT_EQ(clocks.size(), 1u) << c.name;
        EXPECT_EQ(clocks[0], (StoredClock{clocks[0].id, "clockRing", c.type, "00:00", "每天", "闹钟"})) << c.name;
        EXPECT_EQ(remindersOf(clocks[0].id).size(), c.reminders) << c.name;
        // Plan 9's clock took 00:00: the next plan is refused at that time.
        ASSERT_TRUE(store().deletePlan(planId));
    }

    // This form of addPlan, with six arguments, stores a clock and not a plan. The clock is
    // switched off but still holds 00:00, the time a new plan starts with.
    ASSERT_TRUE(store().addPlan("9", "clockRing", "0", "00:00", "每天", "x"));
    openList();
    ASSERT_TRUE(tapButton("创建计划"));
    auto editor = front<QDAddPlanViewController>();
    ASSERT_TRUE(type(*editor->mainTextField(), "读报"));
    ASSERT_TRUE(save());
    EXPECT_EQ(lastToast(), "您已有00:00的闹钟了");
    // A refused insert: nothing stored, nothing scheduled, the screen stays.
    ASSERT_TRUE(turnWheel(*editor->picker()->datePickerView(), 0, 21));
    refuseOnPlans("BEFORE INSERT ON planTable");
    ASSERT_TRUE(save());
    EXPECT_EQ(lastToast(), "保存失败，请稍后再试");
    EXPECT_EQ(nav->topViewController(), editor);
    EXPECT_EQ(allReminders(), 0u);
}

TEST_F(ClockEditorsTest, TheNewPlanFormKeepsWhatIsTypedAboveTheKeyboardAndAsksBeforeLeaving) {
    openList();
    ASSERT_TRUE(tapButton("创建计划"));
    auto editor = front<QDAddPlanViewController>();
    ASSERT_TRUE(editor);
    auto& scroll = *editor->mainScrollView();
    // Measured before any typing, as the reference for the shorter frame while the label is edited
    // and for its return to full size.
    const double fullHeight = scroll.frame().height();
    ASSERT_TRUE(type(*editor->contentTextField(), "每天八点"));
    EXPECT_EQ(scroll.contentOffset(), (pf::Point{0, 60}));
    ASSERT_TRUE(tap(*findByText(*window().keyboardView(), "完成")));
    drain();
    EXPECT_EQ(editor->contentStr(), "每天八点");
    ASSERT_TRUE(type(*editor->setView()->textField(), "早餐"));
    // Editing the clock's label scrolls further than editing the content, 400 against 60, and also
    // takes 216 off the scroll view's height. Return has to give that height back, or the lower
    // part of the form would stay cut off.
    EXPECT_EQ(scroll.contentOffset(), (pf::Point{0, 400}));
    EXPECT_EQ(scroll.frame().height(), fullHeight - 216);
    pressReturn(*editor->setView()->textField());
    drain();
    EXPECT_EQ(scroll.frame().height(), fullHeight);
    // Leaving with something typed asks; 退出 stores nothing.
    leave();
    ASSERT_EQ(dialogTitle(), "是否保存闹钟");
    ASSERT_TRUE(tapDialogButton("退出"));
    EXPECT_TRUE(front<QRBHealthySelfTestViewController>());
    EXPECT_EQ(store().selectALL().size(), 8u);

    // Only a title typed: 保存 runs the whole save.
    ASSERT_TRUE(tapButton("创建计划"));
    editor = front<QDAddPlanViewController>();
    ASSERT_TRUE(type(*editor->mainTextField(), "午睡\n"));
    leave();
    ASSERT_EQ(dialogTitle(), "是否保存闹钟");
    ASSERT_TRUE(tapDialogButton("保存"));
    auto list = front<QRBHealthySelfTestViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(store().selectALL().back()->hplanTitle, "午睡");
    // Eight preset plans and the new one. The list already in the stack must show it on return.
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 9);

    // Untouched: leaves at once.
    ASSERT_TRUE(tapButton("创建计划"));
    ASSERT_TRUE(front<QDAddPlanViewController>());
    leave();
    EXPECT_FALSE(visibleDialog());
    EXPECT_TRUE(front<QRBHealthySelfTestViewController>());
}

TEST_F(ClockEditorsTest, ANewPlansTitleAndContentStopAtTheirLimitsWhenPastedOrTyped) {
    openList();
    ASSERT_TRUE(tapButton("创建计划"));
    auto editor = front<QDAddPlanViewController>();
    ASSERT_TRUE(editor);
    // n counts repetitions of the piece and not characters, which matters for the seven-character
    // piece below.
    const auto times = [](const std::string& piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    // 35,000 characters pasted, then more typed: the title keeps its first 30.
    ASSERT_TRUE(paste(*editor->mainTextField(), times("走", 35000)));
    ASSERT_TRUE(type(*editor->mainTextField(), "跑步\n"));
    // The limit counts characters and not bytes: 走 takes three bytes in UTF-8, so a limit of 30
    // bytes would keep just ten. What is typed after the paste is dropped, as the title is already
    // full.
    EXPECT_EQ(editor->mainTextField()->text(), times("走", 30));
    // 5000 pieces of seven characters make 35,000 again, here against the limit for the content.
    ASSERT_TRUE(paste(*editor->contentTextField(), times("每天散步半小时", 5000)));
    ASSERT_TRUE(type(*editor->contentTextField(), "再多一点"));
    ASSERT_TRUE(tap(*findByText(*window().keyboardView(), "完成")));
    drain();
    ASSERT_TRUE(save());
    const auto plans = store().selectALL();
    ASSERT_EQ(plans.size(), 9u);
    EXPECT_EQ(plans.back()->hplanTitle, times("走", 30));
    // The content keeps 200 characters: 200 / 7 gives 28 whole pieces, which are 196 characters,
    // and the first four of the next piece fill the rest.
    EXPECT_EQ(plans.back()->hplanInfo, times("每天散步半小时", 200 / 7) + "每天散步");
}

TEST_F(ClockEditorsTest, AnOwnPlansTextsAreEditedAndNothingElseOfIt) {
    openList();
    ASSERT_TRUE(store().addPlan("9", "plan_09", "晚饭后散步", "散步", "每天晚饭后散步半小时"));
    // With five arguments addPlan stores the plan, with six its clock. Both go under number 9, the
    // next after the eight presets.
    ASSERT_TRUE(store().addPlan("9", "clockRing", "1", "19:00", "每天", "散步"));
    const std::string clockId = store().selectALLClock("9")[0]->hclockModel->clockIdArr[0];
    // Adding a clock straight to the store schedules nothing, so its seven reminders are posted
    // here for the edit to leave alone.
    QRBTools::postLocalNotification(clockId, "19:00", "每天", "clockRing", "散步", true);
    // The list is opened anew so that it holds the plan just stored, at row 8.
    auto list = openList();
    ASSERT_TRUE(longPress(listRow(*list, 8), 1));
    drain();
    ASSERT_TRUE(tapDialogButton("编辑"));
    auto editor = front<QDEditPlanViewController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLbl()->text(), "晚饭后散步");
    EXPECT_EQ(editor->mainTextField()->text(), "晚饭后散步");
    EXPECT_EQ(editor->contentTextField()->text(), "每天晚饭后散步半小时");
    EXPECT_EQ(editor->topLabel()->frame().y(), 10);

    // While the content is typed the form stands 70 higher, until the title's editing ends.
    auto& content = *editor->contentTextField();
    ASSERT_TRUE(type(content, ""));
    deleteBackward(content, 0, true);
    // The label's top goes from 10 to 10 - 70 = -60. Closing the keyboard on the content leaves it
    // there, and it comes back when the title's editing ends.
    EXPECT_EQ(editor->topLabel()->frame().y(), -60);
    ASSERT_TRUE(tap(*findByText(*window().keyboardView(), "完成")));
    drain();
    EXPECT_EQ(editor->topLabel()->frame().y(), -60);
    auto& title = *editor->mainTextField();
    ASSERT_TRUE(type(title, ""));
    deleteBackward(title, 0, true);
    // The newline ends the title's editing, which moves the form back down. The blanks that remain
    // are then refused as a title.
    ASSERT_TRUE(type(title, "  \n"));
    EXPECT_EQ(editor->topLabel()->frame().y(), 10);
    ASSERT_TRUE(save());
    EXPECT_EQ(lastToast(), "主题不能为空");
    ASSERT_TRUE(type(title, ""));
    deleteBackward(title, 0, true);
    ASSERT_TRUE(type(title, " 饭后百步走 \n"));
    EXPECT_EQ(editor->titleLbl()->text(), "晚饭后散步") << "the bar keeps the old title";
    shoot("plan-editor-edit");
    ASSERT_TRUE(save());
    EXPECT_TRUE(front<QRBHealthySelfTestViewController>());
    const auto plan = store().selectALL().back();
    // The title is stored with the blanks around it, though a title of nothing but blanks was
    // refused.
    EXPECT_EQ(plan->hplanTitle, " 饭后百步走 ");
    // The content was deleted above, and an empty content is stored as 暂无, as for a new plan.
    EXPECT_EQ(plan->hplanInfo, "暂无");
    EXPECT_EQ(plan->himgUrl, "plan_09");
    EXPECT_EQ(plan->hplanTag, "散步");
    // The clock keeps its number, time and label, so saving the plan's texts must not touch the
    // clock or schedule it again.
    EXPECT_EQ(clocksOf("9"), (std::vector<StoredClock>{{clockId, "clockRing", "1", "19:00", "每天", "散步"}}));
    EXPECT_EQ(remindersOf(clockId).size(), 7u);

    // A refused change keeps the screen, silently.
    ASSERT_TRUE(longPress(listRow(*list, 8), 1));
    drain();
    ASSERT_TRUE(tapDialogButton("编辑"));
    editor = front<QDEditPlanViewController>();
    ASSERT_TRUE(editor);
    refuseOnPlans("BEFORE UPDATE ON planTable");
    ASSERT_TRUE(save());
    EXPECT_EQ(nav->topViewController(), editor);
    // The text is still that of the earlier refusal for an empty title, which shows that the
    // failed update added no toast with another text.
    EXPECT_EQ(lastToast(), "主题不能为空") << "no new message";
}

}  // namespace
