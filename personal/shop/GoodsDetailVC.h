#pragma once
// 商城, the third tab: the operator's shop, web pages of the shop platform shown in a web
// view under the screen's own bar (the back arrow, the page's title, "首页"), with a thin
// progress bar along the bar's foot. The shell's tab bars stay hidden while it shows.
//
// Signing the member in to the shop: while the account is signed in and the shop cache
// (CacheUserInfo) belongs to it, the home page is loaded only once the member is
// registered with the shop web kit (loadRequestFromString); otherwise pages load without
// a member. A shop page asks through the kit's scheme: "check_login" (the sign-in script,
// or the sign-in screen when no account is signed in), "share_data" (an alert with the
// page's title and link), "web_ready", "wx_pay" (handed to the kit). Those three that act
// are taken only from a page on a configured shop host; from any other page the request
// is refused and nothing runs. A sign-out ("YOUZAN_User_LoginOut", observed from the
// screen's creation) signs the member out of the shop pages and forgets the page he was
// on: the web view goes with its pages and history, and the home page loads without a
// member. An appearance while a member other than the one the page was opened for is
// signed in (or one after a signed-out page) opens the home page for him as a first load
// does; a sign-in from a shop page's request takes the page over for the new member.
//
// The left button goes back a page, or on the first page selects the home tab as 首页 does.
// Every request of the page runs the reachability test, which says "网络不给力哦" when the
// network is unreachable; an appearance after an unreachable test loads the home page again.
// A page that does not come (its load fails) is told over the page area, "网络不给力哦" with
// 重新加载, which loads it again, as coming back to the tab does; the bar gives up "载入中...".
#include <memory>
#include <optional>
#include <string>

#include "foundation/ui/QRBPointOutView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/WebView.h"
#include "screens/QRBCustomNavigationViewController.h"

class GoodsDetailVC : public QRBCustomNavigationViewController,
                      public pf::WebViewDelegate,
                      public QRBPointOutViewDelegate {
public:
    static constexpr const char* kTitle = "商城";
    static constexpr const char* kLoadingTitle = "载入中...";
    static constexpr const char* kLogoutNotification = "YOUZAN_User_LoginOut";

    GoodsDetailVC();
    ~GoodsDetailVC() override;
    std::string className() const override { return "GoodsDetailVC"; }

    // The shop's home page: "<shop site>v2/showcase/homepage?alias=<the shop's alias>".
    static std::string homePageAddress();

    const std::string& detailWebUrl() const { return detailWebUrl_; }
    const std::shared_ptr<pf::WebView>& detailWebView() const { return detailWebView_; }
    const std::shared_ptr<pf::ProgressView>& webViewProgressView() const { return webViewProgressView_; }
    bool isNetworkAvailable() const { return isNetworkAvailable_; }
    // A page load failed: "网络不给力哦" and 重新加载 stand over the page area.
    bool isShowingLoadFailure() const;

    // Loads the address once the member is registered with the shop web kit (at once while
    // registered, or when the account is not the shop's member).
    void loadRequestFromString(const std::string& address);
    // The reachability test; says "网络不给力哦" when unreachable.
    bool isConnectionAvailable();
    // Signs the member out of the shop pages; when the kit agrees, the cache forgets the
    // registration and the sign-in.
    void youzanLogOut();
    // Runs the kit's share-button script in the page.
    void sharePage();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftBarButtonClick(pf::Button& button) override;
    void rightBarButtonClick(pf::Button& button) override;

    // Web view
    bool shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request, pf::WebViewNavigationType) override;
    void didStartLoad(pf::WebView&) override;
    void didFinishLoad(pf::WebView&) override;
    void didFailLoadWithError(pf::WebView&, const pf::WebViewError&) override;
    void didUpdateProgress(pf::WebView&, double progress) override;

private:
    void buildViews() override;
    void signedOut();
    // A fresh web view (no page, no history) in place of the one shown.
    void forgetPage();
    void openHomeForSignedInMember();
    pf::WebView& webView();
    void loadStraight(const std::string& address);
    void showLoadFailure(const std::string& address);
    void loadAgain();
    // 重新加载 on the failure look.
    void refurbishValue() override;
    bool onShopPage() const;
    bool checkLogin();
    void signInToPage();
    void showPageTitle(const char* fallback = nullptr);

    std::string detailWebUrl_;
    std::shared_ptr<pf::WebView> detailWebView_;
    std::shared_ptr<pf::ProgressView> webViewProgressView_;
    bool isNetworkAvailable_ = false;
    // The member the page in the web view was opened for; none for a signed-out page.
    std::optional<std::string> pageMember_;
    // What a failed load leaves over the page area, and the address it failed on.
    std::shared_ptr<QRBPointOutView> loadFailure_;
    std::string failedAddress_;
    pf::WeakHandles handles_{this};
};
