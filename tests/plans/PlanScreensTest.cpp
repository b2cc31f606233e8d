// 健康习惯 and a plan's page as a member uses them, on the real store in a fresh home: the
// presets stored on the first showing only, a plan's tips and clock cards, switching a
// clock on and off with its reminders, the card sheet, the own plans' long press and
// deletion.
#include <fstream>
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
#include "platform/sdk/PushClient.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "tests/plans/PlansScreenTest.h"
#include "tests/support/LabelFit.h"

using namespace pf::test;

namespace {

// Drives the plan list, a plan's page and the editors with taps and long presses, then checks the
// screens against the store's rows and the scheduled reminders. execOnPlans opens a connection of
// its own to the store's file, mostly to plant a trigger that makes a chosen statement fail; the
// tables must exist by then, so a test first calls store() or opens the list. ownPlan writes rows
// behind the screens' back, so a test opens the list once for the presets to take numbers 1 to 8,
// adds plan 9, and opens a new list to see it at row 8.
void execOnPlans(const std::string& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open makes an empty file when there is none, so a call before the store exists would
    // pass here and fail only at the SQL, for want of the table. A failed ASSERT leaves this
    // helper only; the calling test runs on.
    ASSERT_EQ(sqlite3_open((pf::AppHome::documents() / "planDatabase.db").string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PlanScreensTest : public PlansScreenTest {
protected:
    MyhealthDataBase& store() { return MyhealthDataBase::shareDataBase(); }
    QRBHealthySelfTestCellTableViewCell& row(QRBHealthySelfTestViewController& list, int index) {
        // The row is brought into sight before its cell is asked for, so rows further down the
        // list can be read too. The cast to a reference throws std::bad_cast if the cell is of
        // another class, which ends the test there.
        EXPECT_TRUE(swipeRowIntoSight(*list.tableView(), {0, index}));
        return dynamic_cast<QRBHealthySelfTestCellTableViewCell&>(*list.tableView()->cellForRowAtIndexPath({0, index}));
    }
    std::string front() { return navigationStackClassNames(window()).back(); }
    // The result also holds the card that adds a clock. It is told from the clocks' cards by
    // having no switch, so check switchView() for null before using it.
    std::vector<QRBCustomAddClockView*> cards(QRBPlanInfoViewController& plan) {
        std::vector<QRBCustomAddClockView*> out;
        for (auto* v : findAllByClass(*plan.tableView()->tableHeaderView(), "QRBCustomAddClockView"))
            out.push_back(static_cast<QRBCustomAddClockView*>(v));
        return out;
    }
    // Makes an own plan (number 9) with clocks at the given times, all switched off.
    void ownPlan(const std::vector<const char*>& times) {
        // The number of arguments picks the overload: five strings store a plan row, six store a
        // clock row for the plan named first. The "0" in the clock call is the switched-off state.
        ASSERT_TRUE(store().addPlan("9", "plan_09", "晚饭后散步", "", "每天晚饭后散步半小时"));
        for (const char* t : times) ASSERT_TRUE(store().addPlan("9", "clockRing", "0", t, "每天", "散步"));
    }
};

TEST_F(PlanScreensTest, TheFirstShowingStoresThePresetsWithTheirClocksOffAndLaterOnesAddNothing) {
    auto list = openList();
    const std::vector<std::string> titles = {"每天喝水",     "每天7点之前起床", "每天23点之前睡觉", "每天吃水果",
                                             "每天吃早餐",   "每天运动30分钟",  "每天健康慢跑",     "读书"};
    // Clocks per plan, in row order. They add up to 7 + 1 + 1 = 9, the total expected from the
    // clock table below.
    const std::vector<std::string> counts = {"7", "1", "1", "0", "0", "0", "0", "0"};
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 8);
    for (int i = 0; i < 8; ++i) {
        auto& cell = row(*list, i);
        EXPECT_EQ(cell.titleLbl()->text(), titles[i]);
        EXPECT_EQ(cell.numLbl()->text(), counts[i]) << titles[i];
        // Image names follow the row's place plus one: row 0 has plan_01 and row 7 has plan_08.
        EXPECT_EQ(list->plans()[i]->himgUrl, "plan_0" + std::to_string(i + 1));
    }
    EXPECT_EQ(row(*list, 0).infoLbl()->text(), "每天2000CC，百病不侵容颜美");
    const auto clocks = store().selectTotalClock();
    ASSERT_EQ(clocks.size(), 9u);
    // Type "0" means switched off. With all nine off, no reminder may exist after the seeding,
    // which the zero count below confirms.
    for (const auto& c : clocks) EXPECT_EQ(c->hclockModel->clockTypeArr[0], "0");
    EXPECT_EQ(clocks[7]->hclockModel->clockTagArr[0], "是在上班上学的途中，还是在品味着美味的早餐呢");
    EXPECT_EQ(reminderCount(), 0u);
    shoot("plans-list");

    // Back again from a plan: still eight plans and nine clocks.
    openPlan(*list, 3);
    ASSERT_TRUE(goBack(window()));
    drain();
    advance(1);
    EXPECT_EQ(list->plans().size(), 8u);
    // A plan's number is a primary key and can be stored once only, but clock numbers are handed
    // out by the table. A repeated seeding would therefore show up here, as more than nine clocks.
    EXPECT_EQ(store().selectTotalClock().size(), 9u);
}

TEST_F(PlanScreensTest, ASeedingBrokenOffHalfWayIsSeededWholeOnTheNextShowing) {
    // The fifth preset clock is refused, as when the application is ended while seeding.
    store();
    // The count is taken before each insert: the first four clocks see 0 to 3 rows and pass, the
    // fifth sees 4 and is refused. RAISE(ABORT) undoes just the failing statement, so the four
    // accepted clocks vanish only if the seeding itself rolls back.
    execOnPlans("CREATE TRIGGER cut BEFORE INSERT ON clockTable WHEN (SELECT COUNT(*) FROM clockTable) >= 4 "
                "BEGIN SELECT RAISE(ABORT, 'ended'); END;");
    auto first = openList();
    EXPECT_EQ(first->tableView()->numberOfRowsInSection(0), 0) << "nothing of a broken-off seeding is kept";
    EXPECT_TRUE(store().selectTotalClock().empty());
    // The trigger lives in the file and would stop the next seeding at the same clock, so it must
    // go before the list is shown again.
    execOnPlans("DROP TRIGGER cut;");

    auto list = openList();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 8);
    // The same counts as after an undisturbed seeding: the broken-off attempt may leave neither
    // gaps nor doubled clocks behind.
    const std::vector<std::string> counts = {"7", "1", "1", "0", "0", "0", "0", "0"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row(*list, i).numLbl()->text(), counts[i]) << i;
    EXPECT_EQ(store().selectTotalClock().size(), 9u);
}

TEST_F(PlanScreensTest, CreatingAPlanTakesTheNextNumber) {
    auto list = openList();
    ASSERT_TRUE(tapButton("创建计划"));
    advance(1);
    auto editor = std::dynamic_pointer_cast<QDAddPlanViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    // The presets hold 1 to 8, so the next plan gets 8 + 1 = 9.
    EXPECT_EQ(editor->planID(), 9);
    EXPECT_EQ(editor->title(), "自定义计划");
}

TEST_F(PlanScreensTest, AnEmptyStoreStartsNewPlansAtOne) {
    // The presets cannot be stored (plan 8 is refused), so the list stays empty.
    store();
    // Each insert into planTable is refused, whatever its number, while reading still works. The
    // list must cope with having nothing to show.
    execOnPlans("CREATE TRIGGER refuse BEFORE INSERT ON planTable BEGIN SELECT RAISE(ABORT, 'no'); END;");
    auto list = openList();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    // The press lands on a list without rows. It must open no dialog and must not reach for a plan
    // that is not there.
    longPressAt(window(), {160, 100}, 1);
    drain();
    EXPECT_FALSE(visibleDialog());
    ASSERT_TRUE(tapButton("创建计划"));
    advance(1);
    auto editor = std::dynamic_pointer_cast<QDAddPlanViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    // With no stored plan to count on from, numbering starts at 1.
    EXPECT_EQ(editor->planID(), 1);
}

TEST_F(PlanScreensTest, OnlyOwnPlansOfferEditAndDeleteOnALongPress) {
    auto list0 = openList();  // the presets first
    ownPlan({"19:00", "20:00"});
    // Seven weekly reminders are scheduled for the 19:00 clock although its row still says "0".
    // Deleting the plan must thus withdraw reminders by clock number, without relying on the
    // stored switch.
    QRBTools::postLocalNotification(store().selectALLClock("9")[0]->hclockModel->clockIdArr[0], "19:00", "每天",
                                    "clockRing", "散步", true);
    ASSERT_EQ(reminderCount(), 7u);
    auto list = openList();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 9);
    EXPECT_EQ(row(*list, 8).titleLbl()->text(), "晚饭后散步");
    EXPECT_EQ(list->plans()[8]->himgUrl, "plan_09");
    EXPECT_TRUE(row(*list, 8).imgView()->image());

    // Row 2 is the third preset. The long press itself lands; it is the dialog that must stay
    // away.
    ASSERT_TRUE(longPress(*row(*list, 2).contentView(), 1));
    drain();
    EXPECT_FALSE(visibleDialog()) << "a preset cannot be changed";

    ASSERT_TRUE(longPress(*row(*list, 8).contentView(), 1));
    drain();
    ASSERT_EQ(dialogTitle(), "计划编辑");
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"删除", "编辑", "取消"}));
    ASSERT_TRUE(tapDialogButton("编辑"));
    advance(1);
    auto editor = std::dynamic_pointer_cast<QDEditPlanViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->model()->hplanId, "9");
    EXPECT_EQ(editor->title(), "晚饭后散步");
    ASSERT_TRUE(goBack(window()));
    advance(1);

    // First pass through the deletion: 取消 in the second dialog must leave all nine rows, so that
    // the next pass still has a plan to delete.
    ASSERT_TRUE(longPress(*row(*list, 8).contentView(), 1));
    drain();
    ASSERT_TRUE(tapDialogButton("删除"));
    drain();
    EXPECT_EQ(dialogTitle(), "提 示");
    EXPECT_EQ(dialogMessage(), "你确定要删除当前选择的闹钟？");
    ASSERT_TRUE(tapDialogButton("取消"));
    drain();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 9);

    ASSERT_TRUE(longPress(*row(*list, 8).contentView(), 1));
    drain();
    ASSERT_TRUE(tapDialogButton("删除"));
    drain();
    ASSERT_TRUE(tapDialogButton("确定"));
    drain();
    EXPECT_EQ(lastToast(), "删除成功！");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 8);
    EXPECT_TRUE(store().selectALLClock("9").empty());
    // All seven reminders of the 19:00 clock are gone along with the rows.
    EXPECT_EQ(reminderCount(), 0u);
    // The number comes free again.
    ASSERT_TRUE(tapButton("创建计划"));
    advance(1);
    // AUTOINCREMENT would not hand out 9 a second time, so the editor's number has to come from
    // the plans still stored: the last is 8 again, which gives 9.
    EXPECT_EQ(std::dynamic_pointer_cast<QDAddPlanViewController>(nav->topViewController())->planID(), 9);
}

TEST_F(PlanScreensTest, APresetPlanShowsItsTipsAndClockCards) {
    auto list = openList();
    auto plan = openPlan(*list, 0);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->titleLbl()->text(), "每天喝水");
    auto header = plan->tableView()->tableHeaderView();
    // Each card is 55 high: seven clocks take 385 and the card that adds a clock another 55, 440
    // in all.
    EXPECT_EQ(header->frame().height(), 55 * 7 + 55);
    // Cards are numbered from 100 in the order of the clocks, so 100 is the 06:30 clock and 101
    // the 08:30 one.
    auto& first = card(*plan, 100);
    EXPECT_TRUE(findByText(first, "06:30"));
    EXPECT_TRUE(findByText(first, "每天"));
    EXPECT_TRUE(findByText(first, "开")) << "the off switch shows 开";
    EXPECT_FALSE(findByText(first, "喝点水排毒养颜")) << "the label is not on the card";
    EXPECT_FALSE(first.switchView()->isOn());
    EXPECT_NE(findByText(*header, "添加一个新闹钟"), nullptr);
    // The tips come from the preset's text, in its order.
    std::ifstream in(pf::AppHome::resources() / "plans" / "drinkWater.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The expected tips are parsed from the same resource the page shows, so rewording a preset
    // does not break the test. The lower bound of three sections keeps two empty results from
    // passing as equal.
    const auto sections = QRBHealthySelfTestModle::sectionsFromJson(text);
    ASSERT_GE(sections.size(), 3u);
    ASSERT_EQ(plan->dataArr().size(), sections.size());
    EXPECT_EQ(plan->dataArr()[0]->hplanTitle, sections[0]->hplanTitle);
    // Each part of the text is a table section with one row per paragraph.
    EXPECT_EQ(plan->tableView()->numberOfRowsInSection(0), int(sections[0]->infoArr.size()));
    shoot("plans-detail-water");

    ASSERT_TRUE(goBack(window()));
    advance(1);
    auto getUp = openPlan(*list, 1);
    ASSERT_TRUE(getUp);
    // The key is looked up by plan number, counted from 1, while openPlan above takes the row,
    // counted from 0: row 1 is plan 2.
    EXPECT_EQ(QRBPlanInfoViewController::presetResourceKey(2), "getUp");
    ASSERT_FALSE(getUp->dataArr().empty());
    EXPECT_EQ(getUp->dataArr()[0]->hplanTitle, "早起的好处");
}

TEST_F(PlanScreensTest, AnOwnPlanShowsItsTextAndCardsInTheirPlaces) {
    openList();
    ownPlan({"06:00", "12:00", "18:00"});
    auto list = openList();
    auto plan = openPlan(*list, 8);
    ASSERT_TRUE(plan);
    // An own plan has no preset text. Its title and its info become a single section with one
    // paragraph.
    ASSERT_EQ(plan->dataArr().size(), 1u);
    EXPECT_EQ(plan->dataArr()[0]->hplanTitle, "晚饭后散步");
    EXPECT_EQ(plan->dataArr()[0]->infoArr[0]->hplanInfo, "每天晚饭后散步半小时");
    auto header = plan->tableView()->tableHeaderView();
    // Three clocks and the add card: 55 * 3 + 55 = 220.
    EXPECT_EQ(header->frame().height(), 220);
    for (int i = 0; i < 3; ++i) {
        auto& c = card(*plan, 100 + i);
        EXPECT_EQ(c.frame().y(), 55 * i);
        // The switch carries the bare index of its clock, 0 to 2, while the card around it carries
        // 100 plus that index. Code that reads a tag must know which of the two views it came
        // from.
        EXPECT_EQ(c.switchView()->tag(), i);
    }
    const auto all = cards(*plan);
    // Only the add card has no switch. It stands below the last clock, at 55 * 3 = 165.
    const auto add = std::find_if(all.begin(), all.end(), [](auto* c) { return c->switchView() == nullptr; });
    ASSERT_NE(add, all.end());
    EXPECT_EQ((*add)->frame().y(), 165);
    // The add card opens the clock editor for the plan.
    ASSERT_TRUE(tapButton("添加一个新闹钟"));
    advance(1);
    auto editor = std::dynamic_pointer_cast<QDAddClockViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->isEdit());
    EXPECT_EQ(editor->model()->hplanId, "9");
    EXPECT_EQ(editor->title(), "晚饭后散步");
}

TEST_F(PlanScreensTest, AClocksCardShowsEveryRepeatDayWhole) {
    openList();
    // Each pair is the stored text and the text on the card. Two days stay on one line, six break
    // after the third and seven after the fourth, so a break falls behind a 、 and no day's name is
    // split.
    const std::vector<std::pair<const char*, const char*>> clocks = {
        {"每天", "每天"},
        {"星期一、星期三", "星期一、星期三"},
        {"星期一、星期二、星期四、星期五、星期六、星期日", "星期一、星期二、星期四、\n星期五、星期六、星期日"},
        {"星期一、星期二、星期三、星期四、星期五、星期六、星期日", "星期一、星期二、星期三、星期四、\n星期五、星期六、星期日"}};
    ASSERT_TRUE(store().addPlan("9", "plan_09", "晚饭后散步", "", "每天晚饭后散步半小时"));
    // Starting at 10 gives 06:10 to 06:13: four different times with two-digit minutes and no
    // padding needed.
    int minute = 10;
    for (const auto& [repeat, shown] : clocks)
        ASSERT_TRUE(store().addPlan("9", "clockRing", "0", "06:" + std::to_string(minute++), repeat, "散步"));
    auto list = openList();
    auto plan = openPlan(*list, 8);
    ASSERT_TRUE(plan);
    // The label's frame and font are measured below, so the layout has to be settled first.
    window().layoutIfNeeded();
    for (int i = 0; i < int(clocks.size()); ++i) {
        auto& c = card(*plan, 100 + i);
        const pf::Label* days = nullptr;
        // A card holds several labels, so the right one is found by its full text, line break
        // included. A missing or misplaced break leaves days null and fails the next check.
        for (auto* v : findAllByClass(c, "Label"))
            if (static_cast<pf::Label*>(v)->text() == clocks[std::size_t(i)].second) days = static_cast<pf::Label*>(v);
        ASSERT_NE(days, nullptr) << clocks[std::size_t(i)].first;
        EXPECT_TRUE(showsWholeText(*days)) << days->text();
        EXPECT_TRUE(breaksNoWord(*days)) << days->text() << ": each line whole on its own";
        // The font as drawn is checked, so text that fits only by shrinking below 11 points fails.
        EXPECT_GE(days->fontForDrawing().pointSize(), 11) << days->text();
        EXPECT_LE(days->frame().maxY(), c.bounds().height() - 1) << "above the card's line";
    }
    shoot("plan-clock-cards-repeat-days");
}

TEST_F(PlanScreensTest, AParagraphsRowGrowsWithItsText) {
    // The row adds padding that grows in steps: 20 below a text height of 100, 40 from 100, 60
    // from 500 and 80 from 1000. The pairs sit on both sides of each limit, and the limit itself
    // belongs to the higher step: 499 gives 539, 500 gives 560.
    const struct {
        double text, row;
    } cases[] = {{99, 119}, {100, 140}, {499, 539}, {500, 560}, {999, 1059}, {1000, 1080}};
    for (const auto& c : cases) EXPECT_EQ(QRBPlanInfoViewController::rowHeightForTextHeight(c.text), c.row) << c.text;
    // Unreadable preset texts give no sections.
    for (const char* bad : {"", "[]", R"({"return_data":{}})", R"({"return_data":{"list":7}})", "{"})
        EXPECT_TRUE(QRBHealthySelfTestModle::sectionsFromJson(bad).empty()) << bad;
    // A number as info is turned into its text, and an entry without info still yields a
    // paragraph, an empty one, so infoArr keeps one element per entry.
    const auto numbers = QRBHealthySelfTestModle::sectionsFromJson(
        R"({"return_data":{"list":[{"message":"M","list":[{"info":42},{"x":1}]}]}})");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->infoArr[0]->hplanInfo, "42");
    EXPECT_EQ(numbers[0]->infoArr[1]->hplanInfo, "");
}

TEST_F(PlanScreensTest, SwitchingAClockOnSchedulesItsWeekAndOffWithdrawsIt) {
    auto list = openList();
    auto plan = openPlan(*list, 0);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(tap(*card(*plan, 100).switchView()));
    drain();
    EXPECT_EQ(lastToast(), "闹钟已打开");
    EXPECT_EQ(store().selectALLClock("1")[0]->hclockModel->clockTypeArr[0], "1");
    const auto reminders = pf::LocalNotificationCenter::shared().scheduledLocalNotifications();
    // 每天 becomes one weekly reminder for each weekday, hence seven for a single clock.
    ASSERT_EQ(reminders.size(), 7u);
    EXPECT_EQ(reminders[0].alertBody, "现在 06:30 了，喝点水排毒养颜");
    EXPECT_TRUE(card(*plan, 100).switchView()->isOn()) << "the rebuilt card shows the stored switch";
    shoot("plans-detail-switched-on");

    // The card is looked up again because switching rebuilds the cards; a reference kept from
    // before the tap would point at a removed view.
    ASSERT_TRUE(tap(*card(*plan, 100).switchView()));
    drain();
    EXPECT_EQ(lastToast(), "闹钟已关闭");
    EXPECT_EQ(store().selectALLClock("1")[0]->hclockModel->clockTypeArr[0], "0");
    EXPECT_EQ(reminderCount(), 0u);

    // A change the store refuses: the switch goes back and nothing is scheduled.
    execOnPlans("CREATE TRIGGER refuse BEFORE UPDATE ON clockTable BEGIN SELECT RAISE(ABORT, 'no'); END;");
    ASSERT_TRUE(tap(*card(*plan, 101).switchView()));
    drain();
    EXPECT_FALSE(card(*plan, 101).switchView()->isOn());
    EXPECT_EQ(reminderCount(), 0u);
    // This text was already the last toast before the refused tap, so the check proves that no
    // 闹钟已打开 followed it.
    EXPECT_EQ(lastToast(), "闹钟已关闭");
}

TEST_F(PlanScreensTest, TheCardSheetEditsOrDeletesThatClock) {
    auto list = openList();
    auto plan = openPlan(*list, 0);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(tap(card(*plan, 101)));
    drain();
    ASSERT_EQ(dialogTitle(), "闹钟编辑");
    ASSERT_TRUE(tapDialogButton("编辑"));
    advance(1);
    auto editor = std::dynamic_pointer_cast<QDAddClockViewController>(nav->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isEdit());
    EXPECT_EQ(editor->model()->hclockModel->clockTimeArr[0], "08:30");
    EXPECT_EQ(editor->title(), "编辑闹钟");
    // The back arrow asks whether to save; the member leaves without saving.
    ASSERT_TRUE(goBack(window()));
    ASSERT_EQ(dialogTitle(), "是否保存闹钟");
    // The first button leaves without saving, so the clock is still at 08:30 for the deletion
    // below.
    ASSERT_TRUE(tapDialogButton(0));
    advance(1);

    // The second clock rings; deleting it withdraws its reminders too.
    const std::string second = plan->clockArr()[1]->hclockModel->clockIdArr[0];
    QRBTools::postLocalNotification(second, "08:30", "每天", "clockRing", "x", true);
    ASSERT_TRUE(tap(card(*plan, 101)));
    drain();
    ASSERT_TRUE(tapDialogButton("删除"));
    drain();
    EXPECT_EQ(dialogMessage(), "你确定要删除当前选择的闹钟？");
    ASSERT_TRUE(tapDialogButton("确定"));
    drain();
    EXPECT_EQ(lastToast(), "删除成功！");
    EXPECT_EQ(plan->clockArr().size(), 6u);
    // One card fewer: 55 * 6 + 55 = 385.
    EXPECT_EQ(plan->tableView()->tableHeaderView()->frame().height(), 55 * 6 + 55);
    // Card numbers follow the position, not the clock: with 08:30 gone, the 11:00 clock moves up
    // to 101.
    EXPECT_TRUE(findByText(card(*plan, 101), "11:00"));
    EXPECT_EQ(reminderCount(), 0u);
}

}  // namespace
