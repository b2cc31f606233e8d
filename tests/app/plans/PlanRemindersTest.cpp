// A plan's reminder once the application's shell is there: it rings in front (shown by the
// shell, vibrating), in the background (its ring and the badge) and survives a return.
#include "app/AppDelegate.h"
#include "platform/sdk/LocalNotificationCenter.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/SystemSound.h"
#include "platform/ui/Application.h"
#include "tests/plans/PlansScreenTest.h"

using namespace pf::test;

namespace {

class PlanRemindersTest : public PlansScreenTest {};

TEST_F(PlanRemindersTest, ARemindersRingsInFrontInTheBackgroundAndSurvivesAReturn) {
    AppDelegate shell;
    pf::Application::shared().setDelegate(&shell);
    pf::Application::shared().becomeActive();
    auto list = openList();
    auto plan = openPlan(*list, 1);  // 07:00, every day
    ASSERT_TRUE(plan);
    ASSERT_TRUE(tap(*card(*plan, 100).switchView()));
    drain();
    ASSERT_EQ(reminderCount(), 7u);

    // In front at 07:00 the next morning (the tests start at 10:00): shown by the shell, vibrating.
    advance(21 * 3600 + 60);
    drain();
    EXPECT_TRUE(pf::LocalNotificationCenter::shared().deliveredNotifications().empty());
    auto push = pf::InProcessPushClient::installed();
    ASSERT_EQ(push->calls("local").size(), 1u);
    EXPECT_EQ(pf::SystemSound::plays().back().id, pf::SystemSound::kVibrate);

    // In the background: shown, its ring played and the badge set.
    pf::Application::shared().enterBackground();
    advance(86400);
    drain();
    const auto delivered = pf::LocalNotificationCenter::shared().deliveredNotifications();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].soundName, "clockRing.wav");
    EXPECT_EQ(pf::Application::shared().applicationIconBadgeNumber(), 1);
    EXPECT_NE(pf::SystemSound::plays().back().file.find("clockRing.wav"), std::string::npos);

    // Back in front: the delivered one is cleared, the week of reminders stays.
    pf::Application::shared().enterForeground();
    drain();
    EXPECT_TRUE(pf::LocalNotificationCenter::shared().deliveredNotifications().empty());
    EXPECT_EQ(reminderCount(), 7u);
    pf::Application::shared().setDelegate(nullptr);
}

}  // namespace
