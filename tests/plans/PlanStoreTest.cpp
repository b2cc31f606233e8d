// The plan and clock store on a real file in a fresh application home, and the weekly clock
// reminders it and the plan screens schedule and withdraw.
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/ui/QRBTools.h"
#include "plans/MyhealthDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/core/DateFormatter.h"
#include "platform/sdk/LocalNotificationCenter.h"
#include "tests/support/AppTest.h"

namespace {

// Runs SQL on the store's file beside the store (a trigger that makes a statement fail).
void runOnPlanFile(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((pf::AppHome::documents() / "planDatabase.db").string().c_str(), &db), SQLITE_OK);
    // A trigger becomes part of the file's schema, so the store's own open connection obeys it as
    // well, until it is dropped.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<std::string> schemaOfPlanFile() {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open((pf::AppHome::documents() / "planDatabase.db").string().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    // Descending names put planTable before clockTable, the order in which the test lists its
    // expected statements. The name filter also keeps out sqlite_sequence, the table SQLite adds
    // for AUTOINCREMENT.
    sqlite3_prepare_v2(db, "select sql from sqlite_master where type='table' and name in ('planTable','clockTable') "
                           "order by name desc", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement must be finalized before the close: sqlite3_close refuses a connection that
    // still has statements and would leave it open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The "Clock" numbers of every scheduled reminder, in schedule order.
std::vector<std::string> scheduledClocks() {
    std::vector<std::string> out;
    for (const auto& n : pf::LocalNotificationCenter::shared().scheduledLocalNotifications()) {
        const pf::Value* clock = n.userInfo.find("Clock");
        // A reminder without a "Clock" entry appears as "-", so reminders that belong to no clock
        // are counted too.
        out.push_back(clock ? clock->description() : "-");
    }
    // The numbers are sorted as text, not by value: "-" comes first and "120" stands before "2".
    // Expected lists have to be written in that order. A number scheduled twice appears twice.
    std::sort(out.begin(), out.end());
    return out;
}

void scheduleClock(const std::string& id) {
    // One named weekday makes exactly one reminder, so in these tests the count of reminders
    // equals the count of calls.
    QRBTools::postLocalNotification(id, "09:00", "星期一", "clockRing", "L", true);
}

class PlanStoreTest : public pf::test::AppTest {
protected:
    MyhealthDataBase& store() { return MyhealthDataBase::shareDataBase(); }
};

TEST_F(PlanStoreTest, TheTwoTablesAreMadeExactlySoAndAgainChangesNothing) {
    store();
    // SQLite keeps a CREATE statement as written, less "IF NOT EXISTS" and the semicolon.
    auto asKept = [](std::string sql) {
        // " IF NOT EXISTS" with its leading space is 14 characters, so a single space remains
        // between TABLE and the name.
        sql.erase(sql.find(" IF NOT EXISTS"), 14);
        sql.pop_back();
        return sql;
    };
    const std::vector<std::string> expected = {asKept(MyhealthDataBase::kCreatePlanTable),
                                               asKept(MyhealthDataBase::kCreateClockTable)};
    EXPECT_EQ(schemaOfPlanFile(), expected);
    // The comparison above would follow any edit of the constants, so their text is also pinned
    // here. Changing a column takes more than a new constant: IF NOT EXISTS leaves a table already
    // in a member's file as it is.
    EXPECT_EQ(std::string(MyhealthDataBase::kCreatePlanTable),
              "CREATE TABLE IF NOT EXISTS planTable (planId INTEGER PRIMARY KEY AUTOINCREMENT, img TEXT, title TEXT, "
              "tag TEXT, info TEXT);");
    EXPECT_EQ(std::string(MyhealthDataBase::kCreateClockTable),
              "CREATE TABLE IF NOT EXISTS clockTable(clockId INTEGER PRIMARY KEY AUTOINCREMENT, planId INTEGER "
              "REFERENCES planTable(planId) NOT NULL, ring TEXT, clockType TEXT, clockTime TEXT, clockM TEXT, "
              "clockTagInfo TEXT);");
    ASSERT_TRUE(store().addPlan("1", "plan_01", "每天喝水", "", "info"));
    // The shared store is given up here, so the row counted below has to come back from the file
    // rather than from memory.
    MyhealthDataBase::resetForTesting();
    EXPECT_EQ(schemaOfPlanFile(), expected);
    EXPECT_EQ(store().selectALL().size(), 1u) << "a second store on the file keeps its rows";
}

TEST_F(PlanStoreTest, APlanNumberIsTakenOnceAndEachPlanCountsItsClocks) {
    EXPECT_TRUE(store().addPlan("8", "plan_08", "读书", "", "书籍是人类进步的阶梯"));
    // The number is the primary key, so the second insert fails and the first plan keeps its
    // title, as checked further down.
    EXPECT_FALSE(store().addPlan("8", "plan_08", "又一个", "", ""));
    ASSERT_TRUE(store().addPlan("1", "plan_01", "每天喝水", "", "i"));
    // Seven clocks alike in time, days and label are all accepted: the store does not demand
    // different times. A caller who cares asks hasClockAtTime first.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(store().addPlan("1", "clockRing", "0", "06:30", "每天", "L"));
    const auto plans = store().selectALL();
    ASSERT_EQ(plans.size(), 2u);
    // Plans come back by number, not by insertion: 8 was stored first, yet 1 leads.
    EXPECT_EQ(plans[0]->hplanId, "1");
    EXPECT_EQ(plans[0]->hplanNum, "7");
    EXPECT_EQ(plans[1]->hplanId, "8");
    EXPECT_EQ(plans[1]->hplanTitle, "读书");
    EXPECT_EQ(plans[1]->himgUrl, "plan_08");
    EXPECT_EQ(plans[1]->hplanInfo, "书籍是人类进步的阶梯");
    // A plan without clocks is still listed, with the count "0". A count made by a plain join
    // would drop it.
    EXPECT_EQ(plans[1]->hplanNum, "0");
}

TEST_F(PlanStoreTest, TheTopPlanAndClockAreTheLastOrNothing) {
    EXPECT_TRUE(store().selectTopPlan().empty());
    EXPECT_TRUE(store().selectTopClock().empty());
    // A clock's insert returns more than success: the result tests as true and carries the new
    // clock's number, which later updates, deletions and reminders need.
    const auto first = store().addPlan("3", "clockRing", "1", "07:15", "星期二", "早");
    const auto second = store().addPlan("3", "Joy13", "0", "21:00", "永不", "晚");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second.clockId, first.clockId + 1);
    const auto top = store().selectTopClock();
    ASSERT_EQ(top.size(), 1u);
    const QRBClockModel& clock = *top[0]->hclockModel;
    // Each field of a clock is an array in the model. A selected row fills one element of each, so
    // index 0 of all the arrays describes the same clock.
    EXPECT_EQ(clock.clockIdArr, std::vector<std::string>{std::to_string(second.clockId)});
    EXPECT_EQ(clock.clockRingArr[0], "Joy13");
    EXPECT_EQ(clock.clockTimeArr[0], "21:00");
    EXPECT_EQ(clock.clockMArr[0], "永不");
    EXPECT_EQ(clock.clockTypeArr[0], "0");
    EXPECT_EQ(clock.clockTagArr[0], "晚");
    // planTable has no row 3 here. SQLite checks REFERENCES only when foreign keys are switched
    // on, so these clocks are stored and found all the same.
    EXPECT_EQ(store().selectALLClock("3").size(), 2u) << "clocks of a number without a plan row";
    ASSERT_TRUE(store().addPlan("12", "plan_09", "自己的", "T", "内容"));
    const auto plan = store().selectTopPlan();
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0]->hplanId, "12");
    // selectTopPlan fills in the number but not the title, although 自己的 was stored. Use it to find
    // the next number, and selectALL to show a plan.
    EXPECT_TRUE(plan[0]->hplanTitle.empty());
    // A plan with its first clock, labelled with the plan's tag; neither when the plan exists.
    const auto both = store().addPlan("13", "plan_09", "散步", "饭后", "慢慢走", "clockRing", "1", "19:00", "每天");
    ASSERT_TRUE(both);
    EXPECT_EQ(store().selectTopClock()[0]->hclockModel->clockTagArr[0], "饭后");
    EXPECT_FALSE(store().addPlan("13", "plan_09", "重复", "x", "y", "clockRing", "1", "19:00", "每天"));
    EXPECT_EQ(store().selectALLClock("13").size(), 1u);
}

TEST_F(PlanStoreTest, AClockAtATimeIsFoundInAnyPlanSwitchedOnOrOffButNeverAsItself) {
    const auto morning = store().addPlan("1", "clockRing", "0", "07:00", "每天", "起床");
    const auto evening = store().addPlan("9", "Joy13", "1", "21:00", "永不", "散步");
    const auto again = store().addPlan("3", "Msg", "1", "21:00", "星期一", "读书");
    ASSERT_TRUE(morning && evening && again);
    const std::string m = std::to_string(morning.clockId), e = std::to_string(evening.clockId);
    // An empty except leaves no clock out. Leaving out the evening clock still finds 21:00,
    // because plan 3 has a clock at that time as well, while leaving out the morning one frees
    // 07:00. Times are compared as exact text, so "7:00" and "07:00 " match nothing, and callers
    // must pass the two-digit form.
    const struct {
        const char* time;
        std::string except;
        bool taken;
    } cases[] = {
        {"07:00", "", true},  {"07:00", m, false}, {"07:00", e, true}, {"21:00", e, true},
        {"21:00", "", true},  {"7:00", "", false}, {"", "", false},    {"07:00 ", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(store().hasClockAtTime(c.time, c.except), c.taken) << c.time << " " << c.except;
}

TEST_F(PlanStoreTest, UpdatesTouchOnlyTheNamedClockOrPlan) {
    ASSERT_TRUE(store().addPlan("9", "plan_09", "旧", "", "旧内容"));
    const auto a = store().addPlan("9", "clockRing", "0", "06:00", "每天", "A");
    const auto b = store().addPlan("9", "clockRing", "0", "07:00", "每天", "B");
    ASSERT_TRUE(store().updateClockMessageWithPlan(std::to_string(b.clockId), "Msg", "1", "08:45", "星期五", "新"));
    // The new type comes first and the clock's number second. Both are strings, so swapped
    // arguments would compile.
    ASSERT_TRUE(store().updateClockType("1", std::to_string(a.clockId)));
    const auto clocks = store().selectALLClock("9");
    ASSERT_EQ(clocks.size(), 2u);
    EXPECT_EQ(clocks[0]->hclockModel->clockTimeArr[0], "06:00");
    // Clock a takes the new type and keeps its own time, which shows that neither update spilled
    // over to the other row of the same plan.
    EXPECT_EQ(clocks[0]->hclockModel->clockTypeArr[0], "1");
    EXPECT_EQ(clocks[1]->hclockModel->clockIdArr[0], std::to_string(b.clockId));
    EXPECT_EQ(clocks[1]->hclockModel->clockRingArr[0], "Msg");
    EXPECT_EQ(clocks[1]->hclockModel->clockTimeArr[0], "08:45");
    EXPECT_EQ(clocks[1]->hclockModel->clockMArr[0], "星期五");
    EXPECT_EQ(clocks[1]->hclockModel->clockTagArr[0], "新");
    ASSERT_TRUE(store().updatePlanMessageWithPlanID("9", "新标题", "新内容"));
    EXPECT_EQ(store().selectALL()[0]->hplanTitle, "新标题");
    EXPECT_EQ(store().selectALL()[0]->hplanInfo, "新内容");
    // A value holding SQL is stored as it stands.
    ASSERT_TRUE(store().updatePlanMessageWithPlanID("9", "x'; drop table planTable; --", ""));
    // If the text were pasted into the statement, its quote would end the value early. It has to
    // come back letter for letter, and reading it shows that planTable is still there.
    EXPECT_EQ(store().selectALL()[0]->hplanTitle, "x'; drop table planTable; --");
}

TEST_F(PlanStoreTest, DeletingAPlanRemovesItsRowsAndThenCancelsItsClocksReminders) {
    ASSERT_TRUE(store().addPlan("9", "plan_09", "自己的", "", ""));
    std::vector<std::string> ids;
    for (const char* time : {"06:00", "12:00", "18:00"}) {
        const auto added = store().addPlan("9", "clockRing", "1", time, "星期一", "L");
        ids.push_back(std::to_string(added.clockId));
        scheduleClock(ids.back());
    }
    // This clock belongs to plan 1, which has no plan row: selectALL counts one plan, while four
    // reminders are scheduled. It must outlive the deletion of plan 9.
    const auto other = store().addPlan("1", "clockRing", "1", "06:30", "星期一", "L");
    scheduleClock(std::to_string(other.clockId));

    // A delete that rolls back keeps every row and every reminder.
    runOnPlanFile("CREATE TRIGGER keep BEFORE DELETE ON clockTable BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    EXPECT_FALSE(store().deletePlan("9"));
    EXPECT_EQ(store().selectALLClock("9").size(), 3u);
    EXPECT_EQ(store().selectALL().size(), 1u);
    // All four reminders remain, as cancelling waits for the rows to be gone. A cancelled reminder
    // would not come back with a rollback, and its clock would stay switched on without ringing.
    EXPECT_EQ(scheduledClocks().size(), 4u);

    runOnPlanFile("DROP TRIGGER keep;");
    EXPECT_TRUE(store().deletePlan("9"));
    EXPECT_TRUE(store().selectALLClock("9").empty());
    EXPECT_TRUE(store().selectALL().empty());
    // Only the reminder of plan 1's clock is left; the three of plan 9 went with their rows.
    EXPECT_EQ(scheduledClocks(), std::vector<std::string>{std::to_string(other.clockId)});
}

TEST_F(PlanStoreTest, DeletingAMissingClockSucceedsAndStillCancelsItsNumber) {
    // Neither number has a clock row. Deleting no row is no error in SQLite, so deleteClock
    // reports success and clears the leftover reminder of 77. The 7 beside it shows that whole
    // numbers are compared, not their beginnings.
    scheduleClock("77");
    scheduleClock("7");
    EXPECT_TRUE(store().deleteClock("77"));
    EXPECT_EQ(scheduledClocks(), std::vector<std::string>{"7"});
}

TEST_F(PlanStoreTest, AStoreWithoutItsFileReportsNothingAsDone) {
    // SQLite can create a missing file but not the folders above it, so this store never gets a
    // database.
    MyhealthDataBase lost((home() / "no-such-folder" / "deeper" / "planDatabase.db").string());
    scheduleClock("5");
    EXPECT_FALSE(lost.addPlan("1", "plan_01", "t", "", "i"));
    EXPECT_FALSE(lost.addPlan("1", "clockRing", "1", "06:30", "每天", "L"));
    // Unlike a missing row, a missing database makes the deletion fail, and then the reminder for
    // clock 5 has to stay scheduled.
    EXPECT_FALSE(lost.deleteClock("5"));
    EXPECT_FALSE(lost.deletePlan("1"));
    EXPECT_FALSE(lost.updateClockType("1", "5"));
    EXPECT_TRUE(lost.selectALL().empty());
    EXPECT_TRUE(lost.selectTopPlan().empty());
    EXPECT_EQ(scheduledClocks(), std::vector<std::string>{"5"}) << "nothing withdrawn without the file";
}

// ---- the reminders ----

class ClockRemindersTest : public pf::test::AppTest {
protected:
    // Moves the clock on to the given weekday (1 Sunday … 7 Saturday) at hour:minute, from
    // the tests' Wednesday 10:00.
    pf::DateComponents moveTo(int weekday, int hour, int minute) {
        const auto calendar = pf::Calendar::gregorian();
        const auto now = calendar.components(pf::Date::now());
        // Adding 7 before the remainder keeps the result between 0 and 6. From Wednesday (4) to
        // Thursday (5) it is 1 day; with 06:00 wanted at 10:00, the step is 86400 - 14400 = 72000
        // seconds.
        int days = (weekday - now.weekday + 7) % 7;
        double seconds = days * 86400.0 + (hour - now.hour) * 3600.0 + (minute - now.minute) * 60.0;
        // Time moves only forward. Wednesday 07:00 asked for on Wednesday at 10:00 gives -10800
        // seconds, so a week is added and the clock goes on by 594000 seconds, or 6 days and 21
        // hours. Asking for the present minute also moves a full week.
        if (seconds <= 0) seconds += 7 * 86400.0;
        advance(seconds);
        return calendar.components(pf::Date::now());
    }
};

TEST_F(ClockRemindersTest, EveryDayMakesSevenWeeklyRemindersWithTheClocksTextSoundAndNumber) {
    moveTo(5, 6, 0);  // Thursday 06:00
    QRBTools::postLocalNotification("5", "06:30", "每天", "clockRing", "L", true);
    const auto all = pf::LocalNotificationCenter::shared().scheduledLocalNotifications();
    ASSERT_EQ(all.size(), 7u);
    const auto calendar = pf::Calendar::gregorian();
    const pf::Date now = pf::Date::now();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& n = all[i];
        const auto c = calendar.components(n.fireDate);
        EXPECT_EQ(c.hour, 6);
        EXPECT_EQ(c.minute, 30);
        EXPECT_EQ(c.second, 0);
        // At 06:00 the 06:30 clock is still ahead, so the first reminder falls today. Reminder i
        // lies i days and 30 minutes away, which counts as i days.
        EXPECT_EQ(calendar.daysBetween(now, n.fireDate), std::int64_t(i)) << "today and the six days after";
        // Every day is made of seven reminders that each repeat weekly, so one clock takes up
        // seven entries in the centre.
        EXPECT_EQ(n.repeatInterval, pf::RepeatInterval::Week);
        EXPECT_EQ(n.alertBody, "现在 06:30 了，L");
        EXPECT_EQ(n.soundName, "clockRing.wav");
        EXPECT_EQ(n.userInfo.find("Clock") ? n.userInfo.find("Clock")->description() : "", "5");
        // The clock's number is the only entry, and it is what the off form later searches for.
        EXPECT_EQ(n.userInfo.size(), 1u);
        EXPECT_EQ(n.applicationIconBadgeNumber, 1);
        EXPECT_EQ(n.alertLaunchImage, "Default-568h");
    }
}

TEST_F(ClockRemindersTest, ChosenDaysRingOnTheirNextDayAtTheClocksTime) {
    struct Case {
        const char* name;
        int weekday, hour;  // when it is set
        const char* days;
        // Days from the day of setting to each first ring, nearest first: on a Wednesday morning
        // 星期一、星期三 gives 0 for today and 5 for Monday, although Monday is named first. If today's
        // time has passed, the day moves on to 7. A name that is not known adds nothing, but the
        // known ones beside it still ring.
        std::vector<std::int64_t> offsets;
    } cases[] = {
        {"Monday and Wednesday on a Wednesday morning", 4, 7, "星期一、星期三", {0, 5}},
        {"Sunday on a Monday", 2, 7, "星期日", {6}},
        {"the other name of Sunday", 2, 7, "星期天", {6}},
        {"today with its time gone: next week", 4, 9, "星期三", {7}},
        {"never", 4, 7, "永不", {}},
        {"a name without a day", 4, 7, "星期八", {}},
        {"a known and an unknown name", 4, 7, "星期四、周五", {1}},
    };
    for (const auto& c : cases) {
        // The reminders of the case before must go first, or they would be counted among this
        // case's offsets.
        pf::LocalNotificationCenter::shared().cancelAll();
        moveTo(c.weekday, c.hour, 0);
        QRBTools::postLocalNotification("3", "08:00", c.days, "Ring", "起床", true);
        const auto calendar = pf::Calendar::gregorian();
        pf::DateComponents midnight = calendar.components(pf::Date::now());
        // Offsets are measured from midnight, so the hour of setting does not shorten them. Next
        // Wednesday 08:00 is 7 days and 8 hours after today's midnight, but from 09:00 only 6 days
        // and 23 hours.
        midnight.hour = midnight.minute = midnight.second = midnight.nanosecond = 0;
        const pf::Date today = calendar.dateFromComponents(midnight);
        std::vector<std::int64_t> offsets;
        for (const auto& n : pf::LocalNotificationCenter::shared().scheduledLocalNotifications()) {
            offsets.push_back(calendar.daysBetween(today, n.fireDate));
            EXPECT_EQ(calendar.components(n.fireDate).hour, 8) << c.name;
        }
        EXPECT_EQ(offsets, c.offsets) << c.name;
    }
}

TEST_F(ClockRemindersTest, TheOffFormCancelsOnlyThatClocksNumber) {
    // 12 is scheduled twice, and 120 and 2 share digits with it, so a match on part of the number
    // would take too many. Nothing merges the two reminders for 12.
    for (const char* id : {"12", "120", "2", "12"}) scheduleClock(id);
    pf::LocalNotification plain;
    plain.fireDate = pf::Date::now().dateByAddingTimeInterval(3600);
    plain.alertBody = "别的提醒";
    pf::LocalNotificationCenter::shared().schedule(plain);
    // With the last argument false, only the number counts; time, days, ring and label may be
    // empty.
    QRBTools::postLocalNotification("abc", "", "", "", "", false);
    QRBTools::postLocalNotification("", "", "", "", "", false);
    // Four clock reminders and the plain one are all still there.
    EXPECT_EQ(scheduledClocks().size(), 5u) << "a clock number that is no number cancels nothing";
    QRBTools::postLocalNotification("12", "", "", "", "", false);
    // Both reminders for 12 are gone in one call, while the reminder without a clock number stays,
    // listed as "-".
    EXPECT_EQ(scheduledClocks(), (std::vector<std::string>{"-", "120", "2"}));
}

}  // namespace
