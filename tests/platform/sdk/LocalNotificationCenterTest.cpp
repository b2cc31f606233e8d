/*
 * Runs the local notification centre on the test clock, which moves only through advance(), and
 * checks where a due notification goes. With the application in front it reaches the delegate; in
 * the background it is listed as delivered, may play a sound and set the badge, and reaches the
 * delegate once it is opened. Repeating notifications stay scheduled after firing, while one-off
 * ones leave the list. Fire dates are offsets from the fixed start time kTestNow, so they can be
 * compared exactly.
 */
#include "platform/sdk/LocalNotificationCenter.h"

#include <gtest/gtest.h>

#include "platform/core/AppHome.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/Application.h"
#include "tests/support/AppTest.h"

using namespace pf;
using pf::test::kTestNow;

namespace {

class Delegate : public ApplicationDelegate {
public:
    struct Received {
        std::string body;
        double at;
        ApplicationState state;
    };
    std::vector<Received> received;
    std::vector<std::string> lifeCycle;
    void didReceiveLocalNotification(Application& app, const Value& n) override {
        // Takes the clock and the application state at the moment of the call, so a test can tell
        // a notification heard in front from one opened out of the background.
        received.push_back(
            {n.text("alertBody").value_or(""), Date::now().timeIntervalSince1970(), app.applicationState()});
        lifeCycle.push_back("notification");
    }
    void willEnterForeground(Application&) override { lifeCycle.push_back("foreground"); }
    void didBecomeActive(Application&) override { lifeCycle.push_back("active"); }
};

class LocalNotificationCenterTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Application::shared().setDelegate(&delegate);
        Application::shared().launch();
    }
    void TearDown() override {
        // The delegate is a member of the fixture, so the application must drop its pointer before
        // that goes away.
        Application::shared().setDelegate(nullptr);
        AppTest::TearDown();
    }
    // The offset counts from kTestNow, not from the current test time. After advance(120), a clock
    // built with 120 is due now, and a negative offset lies in the past.
    static LocalNotification clock(double inSeconds, const std::string& body, const std::string& clockId,
                                   RepeatInterval repeat = RepeatInterval::Week) {
        LocalNotification n;
        n.fireDate = Date(kTestNow + inSeconds);
        n.repeatInterval = repeat;
        n.alertBody = body;
        n.soundName = "clockRing.wav";
        n.userInfo = Dict{{"Clock", Value(clockId)}};
        n.alertLaunchImage = "Default-568h";
        n.applicationIconBadgeNumber = 1;
        return n;
    }
    LocalNotificationCenter& center = LocalNotificationCenter::shared();
    Delegate delegate;
};

// In seconds, as advance() takes them; a week is 604800.
constexpr double kDay = 86400, kWeek = 7 * kDay;

TEST_F(LocalNotificationCenterTest, WeeklyRemindersFireEveryWeekInFrontToTheDelegate) {
    auto a = center.schedule(clock(3600, "现在 11:00 了，喝水", "12"));
    center.schedule(clock(2 * kDay, "现在 10:00 了，散步", "120"));
    EXPECT_NE(a.identifier, 0u);
    auto list = center.scheduledLocalNotifications();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].userInfo.find("Clock")->description(), "12");

    // One second short of the fire date, so the next step shows that it fires on the exact second.
    advance(3599);
    EXPECT_TRUE(delegate.received.empty());
    advance(1);
    ASSERT_EQ(delegate.received.size(), 1u);
    EXPECT_EQ(delegate.received[0].body, "现在 11:00 了，喝水");
    EXPECT_EQ(delegate.received[0].at, kTestNow + 3600);
    // In front nothing is shown or played.
    EXPECT_TRUE(center.deliveredNotifications().empty());
    EXPECT_TRUE(SystemSound::plays().empty());

    advance(2 * kWeek);
    std::vector<double> times;
    for (const auto& r : delegate.received) times.push_back(r.at - kTestNow);
    // The clock stands at 3600 and moves on two weeks, end included. The first reminder therefore
    // just makes its third ring, while the third of the other, at two days plus two weeks, is
    // still ahead.
    EXPECT_EQ(times, (std::vector<double>{3600, 2 * kDay, 3600 + kWeek, 2 * kDay + kWeek, 3600 + 2 * kWeek}));
    EXPECT_EQ(center.scheduledLocalNotifications().size(), 2u);  // repeating ones stay
}

TEST_F(LocalNotificationCenterTest, CancellingOneOrAllStopsThem) {
    auto a = center.schedule(clock(60, "a", "1"));
    auto b = center.schedule(clock(120, "b", "2"));
    auto once = center.schedule(clock(30, "once", "3", RepeatInterval::None));
    EXPECT_TRUE(center.cancel(a));
    // The first call already took it off the schedule, so the second finds nothing.
    EXPECT_FALSE(center.cancel(a));
    advance(kWeek);
    std::vector<std::string> bodies;
    for (const auto& r : delegate.received) bodies.push_back(r.body);
    // Ordered by fire date, 30 s before 120 s, not by when they were scheduled. The next ring of
    // b, at 120 s plus a week, is just beyond this week.
    EXPECT_EQ(bodies, (std::vector<std::string>{"once", "b"}));
    auto left = center.scheduledLocalNotifications();
    ASSERT_EQ(left.size(), 1u);  // the one-off went once it fired
    EXPECT_EQ(left[0].identifier, b.identifier);
    EXPECT_FALSE(center.cancel(once));
    center.cancelAll();
    // Covers the moment at which b would have rung again, so an unchanged count shows that
    // cancelAll() worked.
    advance(kWeek);
    EXPECT_EQ(delegate.received.size(), 2u);
    EXPECT_TRUE(center.scheduledLocalNotifications().empty());
}

TEST_F(LocalNotificationCenterTest, AWeeklyReminderSetForEarlierTodayFirstFiresNextWeek) {
    // Set at 10:00 for 06:30 today: it rings next week at 06:30, not at once.
    auto n = center.schedule(clock(-3.5 * 3600, "早起", "5"));
    // The returned copy carries the moved date: -12600 s plus 604800 s is 592200 s after the
    // start.
    EXPECT_EQ(n.fireDate.timeIntervalSince1970(), kTestNow - 3.5 * 3600 + kWeek);
    drain();
    advance(kWeek - 3.5 * 3600 - 1);
    EXPECT_TRUE(delegate.received.empty());
    advance(1);
    EXPECT_EQ(delegate.received.size(), 1u);
    // A past one-off is shown at once.
    center.schedule(clock(-60, "过期", "6", RepeatInterval::None));
    // No time passes here; the overdue one-off comes through the main queue alone.
    drain();
    EXPECT_EQ(delegate.received.size(), 2u);
}

TEST_F(LocalNotificationCenterTest, InTheBackgroundTheyAreShownAndOpenedLater) {
    auto& app = Application::shared();
    // Starts from a known badge, so the 1 checked below can only come from the notification.
    app.setApplicationIconBadgeNumber(0);
    app.enterBackground();
    center.schedule(clock(60, "现在 10:01 了，吃药", "7"));
    auto silent = clock(120, "无声", "8", RepeatInterval::None);
    silent.soundName.clear();
    // Zero means leave the badge alone: this one fires second, and the badge still reads 1
    // afterwards.
    silent.applicationIconBadgeNumber = 0;
    center.schedule(silent);
    advance(120);
    EXPECT_TRUE(delegate.received.empty());
    auto shown = center.deliveredNotifications();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].alertBody, "现在 10:01 了，吃药");
    EXPECT_EQ(app.applicationIconBadgeNumber(), 1);
    auto plays = SystemSound::plays();
    // The sound file may not be present where the tests run, so the sound is checked only when it
    // can be found.
    if (SystemSound::resourcePath("clockRing.wav")) {
        ASSERT_EQ(plays.size(), 1u);  // the silent one plays nothing
        EXPECT_TRUE(plays[0].file.ends_with("clockRing.wav"));
        EXPECT_EQ(plays[0].at, kTestNow + 60);
    }

    // Opening one brings the application to the front; it hears of it while inactive.
    delegate.lifeCycle.clear();
    ASSERT_TRUE(center.openDeliveredNotification(shown[0].identifier));
    // The order matters to an application that reacts to the notification: it is told after coming
    // to the foreground but before it is active.
    EXPECT_EQ(delegate.lifeCycle, (std::vector<std::string>{"foreground", "notification", "active"}));
    ASSERT_EQ(delegate.received.size(), 1u);
    EXPECT_EQ(delegate.received[0].state, ApplicationState::Inactive);
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    // Opening took it off the delivered list, so it cannot be opened twice.
    EXPECT_FALSE(center.openDeliveredNotification(shown[0].identifier));
    EXPECT_EQ(center.deliveredNotifications().size(), 1u);
    EXPECT_TRUE(center.removeDeliveredNotification(shown[1].identifier));
    center.schedule(silent);
    // The silent one is dated 120 s after the start, which is now. The application leaves the
    // front before the queue runs, so the notification is listed and does not go to the delegate.
    app.enterBackground();
    advance(120);
    EXPECT_EQ(center.deliveredNotifications().size(), 1u);
    center.removeAllDeliveredNotifications();
    EXPECT_TRUE(center.deliveredNotifications().empty());
    // The weekly one is still scheduled.
    EXPECT_EQ(center.scheduledLocalNotifications().size(), 1u);
}

TEST_F(LocalNotificationCenterTest, TheDelegateGetsTheWholeNotification) {
    Value got;
    // Keeps the raw value, because the fixture's delegate reduces a notification to its body.
    struct Keep : ApplicationDelegate {
        Value* out;
        void didReceiveLocalNotification(Application&, const Value& n) override { *out = n; }
    } keep;
    keep.out = &got;
    Application::shared().setDelegate(&keep);
    center.schedule(clock(10, "现在 07:00 了，早餐", "12"));
    advance(10);
    EXPECT_EQ(got.text("soundName"), "clockRing.wav");
    EXPECT_EQ(got.text("alertLaunchImage"), "Default-568h");
    EXPECT_EQ(got.get("userInfo")->text("Clock"), "12");
    // The interval reaches the delegate as a number of seconds.
    EXPECT_EQ(got.get("repeatInterval")->doubleValue(), kWeek);
    // The date of this firing, not the one moved on to next week.
    EXPECT_EQ(got.get("fireDate")->doubleValue(), kTestNow + 10);
    EXPECT_EQ(got.get("applicationIconBadgeNumber")->intValue(), 1);
    // The local delegate ends with this test, so the application must stop pointing to it first.
    Application::shared().setDelegate(&delegate);
}

}  // namespace
