// The shell's tab bars over the report home, a tab root: a custom-bar screen pushed over it
// hides them and going back shows the root's own again; a screen presented over everything
// with no bar hides them only when it is of the custom-bar kind.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reports/archive/NewTopViewController.h"
#include "screens/BasesViewController.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "tests/screens/ShellTabBarsFixture.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ScreenDriver.h"

using namespace pf::test;

namespace {

const pf::Color kBarBlue = pf::Color::rgb(36, 157, 216);

class ReportHomeTabBarsTest : public UiTest {
protected:
    std::shared_ptr<pf::NavigationController> showReportHome() {
        auto nav = pf::NavigationController::initWithRootViewController(std::make_shared<NewTopViewController>());
        nav->setNavigationBarHidden(true);
        setRootViewController(window(), nav);
        drain();
        return nav;
    }
};

TEST_F(ReportHomeTabBarsTest, PushedScreensHideTheShellsTabBarsAndTheTabRootShowsItsOwnAgain) {
    FakeShell shell;
    auto nav = showReportHome();
    EXPECT_NE(findByText(window(), "登录 / 注册"), nullptr) << "signed out, the home offers to sign in";
    EXPECT_FALSE(shell.customBar->isHidden());
    EXPECT_TRUE(shell.tabs->tabBar().isHidden());
    nav->pushViewController(std::make_shared<QRBCustomNavigationViewController>(ScreenBar{.title = "编辑资料"}), true);
    drain();
    EXPECT_TRUE(shell.customBar->isHidden());
    ASSERT_TRUE(goBack(window()));
    EXPECT_FALSE(shell.customBar->isHidden());
    EXPECT_TRUE(shell.tabs->tabBar().isHidden());
}

// A screen presented over everything with no bar, on either kind of base screen.
template <class Base>
class BarlessScreen : public Base {
public:
    BarlessScreen() : Base(ScreenBar{.title = "不显示", .fullScreen = true}) {}
};

TEST_F(ReportHomeTabBarsTest, AFullScreenDescriptionShowsNoBarAndLeavesTheTabBarsAlone) {
    FakeShell shell;
    const std::shared_ptr<BaseScreen> screens[] = {std::make_shared<BarlessScreen<BasesViewController>>(),
                                                   std::make_shared<BarlessScreen<QRBCustomNavigationViewController>>()};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen->className());
        auto nav = showReportHome();
        nav->presentViewController(screen, false);
        drain();
        EXPECT_EQ(screen->contentView()->frame(), screen->view()->bounds());
        EXPECT_EQ(screen->title(), std::nullopt);
        auto* custom = dynamic_cast<QRBCustomNavigationViewController*>(screen.get());
        if (custom) {
            EXPECT_TRUE(custom->navigationView()->isHidden());
        }
        auto picture = window().renderImage();
        EXPECT_FALSE(regionShows(*picture, around(160, 30), kBarBlue)) << "no bar at the top";
        // The bar on the QRB kind hides the tab bars whatever it describes; the other
        // kind leaves the tab root's bar as it was.
        EXPECT_EQ(shell.customBar->isHidden(), custom != nullptr);
        screen->dismissViewControllerAnimated(false);
        drain();
    }
}

}  // namespace
