/*
 * Drives WebView with simulated page loads: a test asks for a page, runs the queued work with
 * drain(), then ends the load with simulateFinishLoad() or simulateFailLoad(). Pages from an HTML
 * string or a file address finish within drain() by themselves. Recorder, as the delegate, logs
 * the questions, load events and progress it receives, and the tests compare those logs with the
 * page's state. The last test puts the view in a window, taps a link in the text and checks a
 * progress bar by its pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTest.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"
#include "tests/support/Gallery.h"

using namespace pf;
using namespace pf::test;

namespace {

struct Recorder : WebViewDelegate {
    bool shouldStartLoadWithRequest(WebView&, const HttpRequest& request, WebViewNavigationType type) override {
        const std::string& url = request.url;
        // Logged before the answer is worked out, so refused navigations appear in asked and types
        // too.
        asked.push_back(url);
        types.push_back(type);
        // The page asks the application to go back through a private scheme.
        return url.rfind("yhnl://", 0) != 0;
    }
    void didStartLoad(WebView&) override { calls.push_back("start"); }
    // The address is read from the view as the load ends, so the entry shows which request the
    // view holds at that moment.
    void didFinishLoad(WebView& w) override { calls.push_back("finish " + w.request().value_or("")); }
    void didFailLoadWithError(WebView&, const WebViewError& e) override { calls.push_back("fail " + std::to_string(e.code)); }
    void didUpdateProgress(WebView&, double p) override { progress.push_back(p); }
    std::vector<std::string> asked, calls;
    std::vector<double> progress;
    std::vector<WebViewNavigationType> types;
};

class WebViewTest : public AppTest {
protected:
    void TearDown() override {
        // The reachability state is shared, so an offline status set by one test would otherwise
        // reach the loads of later ones.
        Reachability::shared().reset();
        AppTest::TearDown();
    }
    std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect(0, 64, 320, 504));
    Recorder r;
};

TEST_F(WebViewTest, TheDelegateRefusesANavigationAndThePageStays) {
    web->setDelegate(&r);
    web->loadRequest("http://shop.example.com/index.html");
    drain();
    EXPECT_TRUE(web->simulateFinishLoad());
    // Drops the first page's start and finish, so an empty log below proves that the refused
    // navigation raised no load event.
    r.calls.clear();

    EXPECT_FALSE(web->simulateNavigation("yhnl://goback"));
    drain();
    EXPECT_TRUE(r.calls.empty());
    EXPECT_FALSE(web->isLoading());
    // request() stays with the page shown, while lastURL() takes the address last asked for, even
    // a refused one.
    EXPECT_EQ(web->request(), "http://shop.example.com/index.html");
    EXPECT_EQ(web->lastURL(), "yhnl://goback");
    EXPECT_EQ(r.types.back(), WebViewNavigationType::LinkClicked);
}

TEST_F(WebViewTest, LoadsStartOnTheMainQueueAndKeepAHistory) {
    web->setDelegate(&r);
    web->loadRequest("http://a.example.com/");
    EXPECT_TRUE(r.calls.empty()) << "nothing before the main queue runs";
    drain();
    EXPECT_EQ(r.calls, std::vector<std::string>{"start"});
    web->simulateFinishLoad();
    web->simulateNavigation("http://a.example.com/2");
    drain();
    web->simulateFinishLoad();
    EXPECT_TRUE(web->canGoBack());
    web->goBack();
    // The delegate is asked inside goBack(), before the queue runs; the load itself waits for
    // drain().
    EXPECT_EQ(r.types.back(), WebViewNavigationType::BackForward);
    drain();
    web->simulateFinishLoad();
    EXPECT_EQ(r.calls.back(), "finish http://a.example.com/");
    // Going back moves the position in the history but keeps the later entry: on the first of two
    // pages, back is closed and forward open.
    EXPECT_FALSE(web->canGoBack());
    EXPECT_TRUE(web->canGoForward());
    EXPECT_FALSE(web->simulateFinishLoad()) << "nothing loading";
}

TEST_F(WebViewTest, LoadsEndByThemselvesWhenLocalOfflineOrInterrupted) {
    web->setDelegate(&r);
    web->loadHTMLString("<p>帮助</p>", "http://help.example.com/");
    // One drain brings both events, and the base address serves as the request's address.
    drain();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "finish http://help.example.com/"}));
    EXPECT_EQ(web->loadedHTML(), "<p>帮助</p>");

    r.calls.clear();
    web->loadRequest("http://a.example.com/");
    web->loadRequest("http://b.example.com/");  // interrupts the first
    // Set after both loads were asked for but before the queue runs, and it still counts. Both
    // report a start; the first then ends with -999 as interrupted, the second with -1009 as
    // offline.
    Reachability::shared().setStatus(NetworkStatus::NotReachable);
    drain();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "fail -999", "start", "fail -1009"}));
    EXPECT_EQ(web->request(), "http://b.example.com/");
}

TEST_F(WebViewTest, ScriptsAreRecordedWithTheResultsATestSet) {
    // Results are found by the script's text. A script without one yields an empty string and is
    // recorded all the same.
    web->setJavaScriptResult("document.title", "健康自测");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "健康自测");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("login('13800138000')"), "");
    EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title", "login('13800138000')"}));
}

TEST_F(WebViewTest, PostLoadsCarryTheirBodyAndTheViewsUserAgent) {
    web->setDelegate(&r);
    HttpRequest order("https://pay.example.com/InterFace/AlpayWeb/Trade2.aspx", "POST");
    order.setBody("HYBH=1&JE=30");
    order.timeoutSeconds = 13;
    order.cachePolicy = CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    web->loadRequest(order);
    ASSERT_EQ(web->loads().size(), 1u);
    // A reference into the list of loads, read before the next loadRequest() adds to it. The
    // request is listed without a drain().
    const HttpRequest& sent = web->loads().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(std::string(sent.body.begin(), sent.body.end()), "HYBH=1&JE=30");
    EXPECT_EQ(sent.timeoutSeconds, 13);
    EXPECT_EQ(sent.header("User-Agent"), WebView::kDefaultUserAgent);

    // A registered "UserAgent" default (a desktop identity for hospital pages), and a
    // view's own agent before it.
    const std::string desktop = "Mozilla/5.0 (Windows NT 5.2; rv:29.0) Gecko/20100101 Firefox/29.0";
    UserDefaults::standard().registerDefaults(Dict{{"UserAgent", Value(desktop)}});
    web->loadRequest("http://hospital.example.com/report");
    // The default was registered after the view's first load and still applies, so the agent is
    // chosen load by load: the view's own, then the registered default, then kDefaultUserAgent.
    EXPECT_EQ(web->loads().back().header("User-Agent"), desktop);
    web->setCustomUserAgent("YHNL/3.0");
    web->loadRequest("http://hospital.example.com/report2");
    EXPECT_EQ(web->loads().back().header("User-Agent"), "YHNL/3.0");
    drain();
    // Three loads wait for one drain. Each newer one interrupts the one before, giving two pairs
    // of start and fail, and the third has started but not finished.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "fail -999", "start", "fail -999", "start"}));
}

TEST_F(WebViewTest, ThePageReportsItsAddressOriginAndHeight) {
    web->setDelegate(&r);
    // Without a page there is no origin at all; the text "null" below is an actual answer, for a
    // page on no host.
    EXPECT_EQ(web->pageOrigin(), std::nullopt);
    web->loadHTMLString("<p>说明</p>");
    drain();
    EXPECT_EQ(web->pageURL(), "about:blank");
    EXPECT_EQ(web->pageOrigin(), "null") << "an HTML string without a base address is on no host";

    struct Case {
        const char* url;
        const char* origin;
    } cases[] = {
        {"HTTP://API.Example.COM:8080/apiGene/JKZC/Index.html?x=1", "http://api.example.com:8080"},
        {"https://op.example.com@evil.example.net/pay", "https://evil.example.net"},
    };
    // The origin is scheme, host and port. The first case is lowercased, keeps 8080 and drops the
    // path; in the second the host begins after the "@", as the part before it is user
    // information. pageURL() keeps the address as written, capitals included.
    for (const auto& c : cases) {
        web->loadRequest(c.url);
        drain();
        ASSERT_TRUE(web->simulateFinishLoad("<p>x</p>")) << c.url;
        EXPECT_EQ(web->pageURL(), c.url);
        EXPECT_EQ(web->pageOrigin(), c.origin) << c.url;
    }
    web->loadRequest("file:///nonexistent/page.html");  // local: finishes by itself
    drain();
    EXPECT_EQ(web->pageOrigin(), "null");
    // Puts a page with a known address on show, so the failed load below has something to leave in
    // place.
    web->loadRequest("https://op.example.com@evil.example.net/pay");
    drain();
    web->simulateFinishLoad("<p>x</p>");
    // A page that failed to load is not the page shown.
    web->loadRequest("http://other.example.org/");
    drain();
    web->simulateFailLoad({-1001, "NSURLErrorDomain", "timed out"});
    EXPECT_EQ(web->pageURL(), "https://op.example.com@evil.example.net/pay");

    // The page's height: its HTML laid out at the view's width; the fitting size and
    // the page's own script answer agree.
    std::string paragraphs;
    // Thirty paragraphs make the page taller than the view's 504 points, so its height cannot be
    // mistaken for the view's own.
    for (int i = 0; i < 30; ++i) paragraphs += "<p>第" + std::to_string(i) + "段：多喝水，早睡早起，适量运动。</p>";
    web->loadHTMLString("<title>健康自测</title>" + paragraphs);
    drain();
    double height = web->contentSize().height;
    EXPECT_GT(height, web->bounds().height());
    // A width of 0 falls back to the view's own 320.
    EXPECT_EQ(web->sizeThatFits({0, 0}), (Size{320, height}));
    EXPECT_EQ(web->scrollView().contentSize().height, height);
    // The script answers in whole numbers, rounded up: a height of 1200.4 would read "1201".
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight"),
              std::to_string(long(std::ceil(height))));
    // The trailing space in the script does not stop it from being recognised.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.body.scrollWidth "), "320");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "健康自测");
    // Scrolls down first, since an offset that never left the top would prove nothing about the
    // reset.
    web->scrollView().setContentOffset({0, 100});
    web->loadHTMLString("<p>短</p>");
    drain();
    EXPECT_LT(web->contentSize().height, height);
    EXPECT_EQ(web->scrollView().contentOffset(), (Point{0, 0})) << "a new page starts at its top";
}

TEST_F(WebViewTest, TheScriptBridgeAnswersEachCall) {
    int calls = 0;
    // The handler is asked first; nullopt passes the script on to the set results, and failing
    // those to the empty string. It counts the scripts it passes on as well, so two answered and
    // two passed make 4.
    web->setScriptHandler([&](WebView&, const std::string& script) -> std::optional<std::string> {
        ++calls;
        if (script.rfind("setContactInfo", 0) == 0) return "ok " + std::to_string(calls);
        return std::nullopt;
    });
    web->setJavaScriptResult("document.title", "固定");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("setContactInfo ('HY1', 'T', 'IOS')"), "ok 1");
    // The same text gets a new answer, so replies are not kept from one call to the next.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("setContactInfo ('HY1', 'T', 'IOS')"), "ok 2");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "固定") << "the handler passed";
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("unknown()"), "");
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(web->evaluatedScripts().size(), 4u);
}

TEST_F(WebViewTest, PagesComeBackFromTheCacheUntilItIsEmptied) {
    web->setDelegate(&r);
    web->loadRequest("http://news.example.com/1");
    drain();
    web->simulateFinishLoad("<title>一</title><p>第一篇</p>");
    web->simulateLinkTap("/2");
    EXPECT_EQ(r.asked.back(), "http://news.example.com/2") << "a relative link against the page";
    drain();
    web->simulateFinishLoad("<p>第二篇</p>");
    web->goBack();
    drain();
    // No HTML is given here, so the title can only come from the page stored on the first visit.
    web->simulateFinishLoad();
    EXPECT_EQ(web->pageTitle(), "一");
    // The scheme ends at the first colon and is lowercased; a colon after a slash belongs to the
    // path.
    EXPECT_EQ(WebView::schemeOf("YHNL:share:x:http"), "yhnl");
    EXPECT_EQ(WebView::schemeOf("/relative:path"), "");

    // The history outlives this call, so goForward() still has a page to go to, but its stored
    // HTML is gone.
    WebView::removeAllCachedResponses();
    web->goForward();
    drain();
    web->simulateFinishLoad();
    EXPECT_EQ(web->pageHTML(), "") << "nothing cached any more";
}

class WebViewScreenTest : public pf::test::UiTest {};

TEST_F(WebViewScreenTest, ALinkTappedInThePageAsksTheDelegateWithItsScheme) {
    auto screen = std::make_shared<ViewController>();
    setRootViewController(window(), screen);
    auto web = std::make_shared<WebView>(Rect(0, 20, 320, 548));
    Recorder r;
    web->setDelegate(&r);
    screen->view()->addSubview(web);
    // Added after the web view, so it lies over that view's top edge, which also starts at y 20.
    auto bar = std::make_shared<ProgressView>(Rect(0, 20, 320, ProgressView::kBarHeight));
    screen->view()->addSubview(bar);
    web->loadHTMLString("<h2>健康自测</h2><p>完成测评后可<a href=\"yhnl:share::http://s.example.com/p\">分享结果</a>。</p>"
                        "<p>返回<a href=\"yhnl://goback\">首页</a></p>",
                        "http://api.example.com/apiGene/JKZC/Index.html");
    drain();
    // Text positions are read below, so the page has to be loaded and laid out by then.
    window().layoutIfNeeded();

    // The cast is unchecked and holds only as long as the web view's scroll view is a TextView.
    auto& page = static_cast<TextView&>(web->scrollView());
    auto links = page.attributedText()->links();
    ASSERT_EQ(links.size(), 2u);
    // One character into the link, then 2 points right at half the line's height: the tap lands
    // within the link's text and not on its edge.
    Rect box = page.caretRectForPosition(links[0].first.location + 1);
    Point p = page.convertPoint_toView({box.x() + 2, box.midY()}, nullptr);
    tapAt(window(), p);
    ASSERT_FALSE(r.asked.empty());
    EXPECT_EQ(r.asked.back(), "yhnl:share::http://s.example.com/p");
    EXPECT_EQ(r.types.back(), WebViewNavigationType::LinkClicked);
    EXPECT_EQ(WebView::schemeOf(r.asked.back()), "yhnl");
    EXPECT_EQ(web->pageURL(), "http://api.example.com/apiGene/JKZC/Index.html") << "the refused link left the page";

    // A load under way: the bar follows the reported progress.
    web->loadRequest("http://api.example.com/apiGene/JKZC/Next.html");
    drain();
    EXPECT_EQ(web->estimatedProgress(), WebView::kInitialProgress);
    web->simulateProgress(0.6);
    web->simulateProgress(0.4);
    // The bar is not tied to the view, so the value is copied by hand. At 0.6 it fills 0.6 x 320 =
    // 192 points: x 100 lies in the filled part and x 300 in the rest.
    bar->setProgress(web->estimatedProgress());
    EXPECT_EQ(r.progress.back(), 0.6) << "progress never goes back";

    auto path = pf::test::galleryPath("web-view-progress");
    ASSERT_TRUE(screenshot(window(), path));
    auto shot = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    double scale = Window::screenScale();
    // Turns window points into image pixels; y 21 is one point below the bar's top.
    auto px = [&](double x, double y) { return shot->pixelAt(int(x * scale), int(y * scale)); };
    Color tint = bar->tintColor();
    Color filled = px(100, 21), rest = px(300, 21);
    EXPECT_NEAR(filled.b, tint.b, 0.05);
    EXPECT_NEAR(filled.r, tint.r, 0.05);
    EXPECT_NEAR(rest.r, 183 / 255.0, 0.05) << "the rest of the track";

    // Ending the load reports 1.0 to the delegate, and later progress has no load to belong to.
    web->simulateFinishLoad("<p>下一页</p>");
    EXPECT_EQ(r.progress.back(), 1.0);
    EXPECT_FALSE(web->simulateProgress(0.5)) << "nothing loading";
}

}  // namespace
