// The web page of a pushed message: its address, its title, the page locked while it loads
// (its way back never) and the two ways back.
#include "news/messages/TitleeViewController.h"

#include "platform/ui/Application.h"
#include "screens/BasesViewController.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

// Adds nothing to ScreenTest but the name of the suite; each test builds its own page.
class MessagePageTest : public ScreenTest {};

TEST_F(MessagePageTest, PutsHttpOnlyInFrontOfAnAddressWithoutAWebScheme) {
    const struct {
        std::optional<std::string> given;
        const char* loaded;
    } cases[] = {
        {"www.a.com/x", "http://www.a.com/x"},
        {"https://a", "https://a"},
        {"http://a/b?c=1", "http://a/b?c=1"},
        {"ftp://a", "http://ftp://a"},
        {std::nullopt, "http://"},
    };
    for (const auto& c : cases) EXPECT_EQ(TitleeViewController::initWIthURLString(c.given)->URL(), c.loaded);
}

TEST_F(MessagePageTest, ShowsItsTitleAndLocksWhileAPageLoads) {
    const struct {
        std::optional<std::string> title;
        // A title that was not given and an empty one both fall back to 信息详情.
        const char* shown;
    } cases[] = {{std::nullopt, "信息详情"}, {"", "信息详情"}, {"体检提醒", "体检提醒"}};
    for (const auto& c : cases) {
        auto page = TitleeViewController::initWIthURLString("www.a.com/x");
        page->setPushTitle(c.title);
        showOver(std::make_shared<pf::ViewController>(), page);
        EXPECT_EQ(page->titleLbl()->text(), c.shown);
        // The load stays open until the test ends it, so the lock and the network indicator can be
        // looked at in between.
        ASSERT_TRUE(page->webView()->isLoading());
        EXPECT_EQ(page->webView()->lastURL(), std::optional<std::string>("http://www.a.com/x"));
        EXPECT_FALSE(page->webView()->isUserInteractionEnabled());
        EXPECT_TRUE(pf::Application::shared().isNetworkActivityIndicatorVisible());
        // A failure has to undo the same two things the start of the load set, or the page would
        // stay locked with the indicator running.
        ASSERT_TRUE(page->webView()->simulateFailLoad(pf::WebViewError{}));
        EXPECT_EQ(lastToast(), "数据获取失败");
        EXPECT_TRUE(page->webView()->isUserInteractionEnabled());
        EXPECT_FALSE(pf::Application::shared().isNetworkActivityIndicatorVisible());
        ASSERT_TRUE(tap(*page->leftBarButton()));
        drain();
        EXPECT_EQ(navigationStackClassNames(window()).size(), 1u) << "pushed from a list, back returns to it";
    }
}

TEST_F(MessagePageTest, APageThatNeverFinishesLoadingCanBeLeft) {
    auto page = TitleeViewController::initWIthURLString("www.a.com/x");
    showOver(std::make_shared<pf::ViewController>(), page);
    // No end of the load is simulated here, so the way back must work while the page itself is
    // locked.
    ASSERT_TRUE(page->webView()->isLoading());
    ASSERT_TRUE(wayOutInReach(window()));
    ASSERT_TRUE(goBack(window()));
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
    // The indicator belongs to the whole application. With no finish or failure to turn it off,
    // leaving the page has to do it.
    EXPECT_FALSE(pf::Application::shared().isNetworkActivityIndicatorVisible());
}

TEST_F(MessagePageTest, APushedPageClosesTheWholePresentation) {
    showAsRoot(std::make_shared<pf::ViewController>());
    auto page = TitleeViewController::initWIthURLString("www.a.com/x");
    // Set before the page is shown. Here the page is presented over the root instead of pushed on
    // a list, so its left button has to dismiss the presentation; there is no list to return to.
    page->setPushTag("push");
    pf::rootViewController(window())->presentViewController(page, false);
    drain();
    // The load is finished first, so this case is about the button alone and not about leaving
    // during a load.
    ASSERT_TRUE(page->webView()->simulateFinishLoad("<p>体检提醒</p>"));
    ASSERT_TRUE(tap(*page->leftBarButton()));
    drain();
    EXPECT_EQ(presentedController(window()), nullptr);
}
