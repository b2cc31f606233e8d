#include <gtest/gtest.h>

#include "platform/net/Reachability.h"
#include "platform/ui/WebView.h"
#include "tests/support/AppTest.h"

using namespace pf;

namespace {

struct Recorder : WebViewDelegate {
    bool shouldStartLoadWithRequest(WebView&, const HttpRequest& request, WebViewNavigationType type) override {
        const std::string& url = request.url;
        asked.push_back(url);
        types.push_back(type);
        // The page asks the application to go back through a private scheme.
        return url.rfind("yhnl://", 0) != 0;
    }
    void didStartLoad(WebView&) override { calls.push_back("start"); }
    void didFinishLoad(WebView& w) override { calls.push_back("finish " + w.request().value_or("")); }
    void didFailLoadWithError(WebView&, const WebViewError& e) override { calls.push_back("fail " + std::to_string(e.code)); }
    std::vector<std::string> asked, calls;
    std::vector<WebViewNavigationType> types;
};

class WebViewTest : public pf::test::AppTest {
protected:
    void TearDown() override {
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
    r.calls.clear();

    EXPECT_FALSE(web->simulateNavigation("yhnl://goback"));
    drain();
    EXPECT_TRUE(r.calls.empty());
    EXPECT_FALSE(web->isLoading());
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
    EXPECT_EQ(r.types.back(), WebViewNavigationType::BackForward);
    drain();
    web->simulateFinishLoad();
    EXPECT_EQ(r.calls.back(), "finish http://a.example.com/");
    EXPECT_FALSE(web->canGoBack());
    EXPECT_TRUE(web->canGoForward());
    EXPECT_FALSE(web->simulateFinishLoad()) << "nothing loading";
}

TEST_F(WebViewTest, LoadsEndByThemselvesWhenLocalOfflineOrInterrupted) {
    web->setDelegate(&r);
    web->loadHTMLString("<p>帮助</p>", "http://help.example.com/");
    drain();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "finish http://help.example.com/"}));
    EXPECT_EQ(web->loadedHTML(), "<p>帮助</p>");

    r.calls.clear();
    web->loadRequest("http://a.example.com/");
    web->loadRequest("http://b.example.com/");  // interrupts the first
    Reachability::shared().setStatus(NetworkStatus::NotReachable);
    drain();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "fail -999", "start", "fail -1009"}));
    EXPECT_EQ(web->request(), "http://b.example.com/");
}

TEST_F(WebViewTest, ScriptsAreRecordedWithTheResultsATestSet) {
    web->setJavaScriptResult("document.title", "健康自测");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "健康自测");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("login('13800138000')"), "");
    EXPECT_EQ(web->evaluatedScripts(), (std::vector<std::string>{"document.title", "login('13800138000')"}));
}

}  // namespace
