#include "personal/shop/GoodsDetailVC.h"


#include "doors/AccountDoors.h"
#include "foundation/Configuration.h"
#include "foundation/SignedInAccount.h"
#include "personal/shop/CacheUserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ShopWebKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"
#include "services/OperatorHosts.h"

namespace {
constexpr double kProgressTop = 62, kProgressHeight = 2, kFirstProgress = 0.1;
constexpr int kHomeTabButton = 100;
constexpr const char* kPrefetching = "common/prefetching";

std::shared_ptr<pf::ShopWebKit> kit() { return pf::ShopWebKit::shared(); }
}  // namespace

GoodsDetailVC::GoodsDetailVC()
    : QRBCustomNavigationViewController(
          ScreenBar{.title = kTitle, .rightTitle = "首页", .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
    // A sign-out before the tab was first shown still signs the member out of the shop.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, kLogoutNotification, handles_.bind([this](const pf::Notification&) { signedOut(); }));
}

GoodsDetailVC::~GoodsDetailVC() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::string GoodsDetailVC::homePageAddress() {
    const auto& config = Configuration::shared();
    return config.string(ConfigKey::kShopSite) + "v2/showcase/homepage?alias=" +
           pf::Text::percentEscapeKeeping(config.string(ConfigKey::kShopAlias), "-_.~");
}

void GoodsDetailVC::buildViews() {
    detailWebUrl_ = homePageAddress();
    webView();
    const double w = navigationView()->bounds().width();
    webViewProgressView_ = std::make_shared<pf::ProgressView>(pf::Rect(0, kProgressTop, w, kProgressHeight));
    webViewProgressView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleTopMargin);
    navigationView()->addSubview(webViewProgressView_);
    webViewProgressView_->setProgress(kFirstProgress, true);
    if (AccountDoors::installed().isSignedIn()) {
        pageMember_ = SignedInAccount::memberNumber();
        CacheUserInfo::updateDefaultValue();
        loadRequestFromString(detailWebUrl_);
    } else {
        loadStraight(detailWebUrl_);
    }
}

void GoodsDetailVC::signedOut() {
    youzanLogOut();
    // The page (an order, the member's centre) and the pages behind it were the member's.
    if (!detailWebView_) return;
    forgetPage();
    pageMember_.reset();
    loadStraight(detailWebUrl_);
}

void GoodsDetailVC::forgetPage() {
    detailWebView_->setDelegate(nullptr);
    detailWebView_->stopLoading();
    detailWebView_->removeFromSuperview();
    detailWebView_.reset();
    webView();
}

void GoodsDetailVC::openHomeForSignedInMember() {
    forgetPage();
    pageMember_ = SignedInAccount::memberNumber();
    CacheUserInfo::updateDefaultValue();
    loadRequestFromString(detailWebUrl_);
}

pf::WebView& GoodsDetailVC::webView() {
    if (!detailWebView_) {
        detailWebView_ = std::make_shared<pf::WebView>(contentView()->bounds());
        detailWebView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        detailWebView_->setDelegate(this);
        contentView()->addSubview(detailWebView_);
    }
    return *detailWebView_;
}

void GoodsDetailVC::loadStraight(const std::string& address) { webView().loadRequest(address); }

void GoodsDetailVC::loadRequestFromString(const std::string& address) {
    CacheUserInfo& cache = CacheUserInfo::sharedManage();
    if (cache.isValid() || !cache.belongsToSignedInAccount()) return loadStraight(address);
    kit()->registerUser(CacheUserInfo::shopUser(cache),
                        handles_.bind([this, address](const std::string&, int failure) {
                            CacheUserInfo::sharedManage().setIsValid(failure == 0);
                            if (failure == 0) loadStraight(address);
                        }));
}

bool GoodsDetailVC::isConnectionAvailable() {
    if (!pf::Reachability::shared().isReachable()) {
        toast(kNetworkFailureMild);
        isNetworkAvailable_ = false;
        return false;
    }
    isNetworkAvailable_ = true;
    return true;
}

void GoodsDetailVC::youzanLogOut() {
    if (!kit()->logout(this)) return;
    CacheUserInfo& cache = CacheUserInfo::sharedManage();
    cache.setIsValid(false);
    cache.setIsLogined(false);
}

void GoodsDetailVC::sharePage() { webView().stringByEvaluatingJavaScriptFromString(kit()->shareButtonScript()); }

void GoodsDetailVC::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    if (AccountDoors::installed().isSignedIn() && pageMember_ != SignedInAccount::memberNumber()) {
        // The page was opened for someone else (or for nobody): the home page, for this member.
        isConnectionAvailable();
        return openHomeForSignedInMember();
    }
    // Coming back to a page that did not come asks for it again.
    if (isShowingLoadFailure()) return loadAgain();
    if (!isNetworkAvailable_ && isConnectionAvailable()) loadRequestFromString(detailWebUrl_);
    if (!AccountDoors::installed().isSignedIn()) loadStraight(detailWebUrl_);
}

void GoodsDetailVC::viewWillDisappear(bool animated) {
    QRBCustomNavigationViewController::viewWillDisappear(animated);
    pf::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void GoodsDetailVC::leftBarButtonClick(pf::Button& button) {
    if (detailWebView_ && detailWebView_->canGoBack()) return detailWebView_->goBack();
    rightBarButtonClick(button);
}

void GoodsDetailVC::rightBarButtonClick(pf::Button&) {
    if (auto* shell = ShellTabBars::current()) shell->shellPressTabButton(kHomeTabButton);
}

// Web view

bool GoodsDetailVC::onShopPage() const {
    const auto& page = detailWebView_ ? detailWebView_->pageURL() : std::nullopt;
    return page && OperatorHosts::isAddressOnHosts(*page, ConfigKey::kShopHosts);
}

bool GoodsDetailVC::shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request, pf::WebViewNavigationType) {
    isConnectionAvailable();
    const std::string& url = request.url;
    if (pf::Text::hasPrefix(url, "http")) return true;
    const std::optional<std::string> action = kit()->parseAction(url);
    if (!action) return true;
    const bool acts = *action == "check_login" || *action == "share_data" || *action == "wx_pay";
    if (acts && !onShopPage()) return false;
    if (*action == "check_login" && !CacheUserInfo::sharedManage().isValid()) return checkLogin();
    if (*action == "share_data") {
        const pf::Dict data = kit()->shareData(url);
        auto value = [&](const char* key) {
            const pf::Value* v = data.find(key);
            return v ? v->description() : std::string();
        };
        pf::AlertView::create("数据已经获取到了,赶紧来分享吧", "title:" + value("title") + " \n 链接: " + value("link") + " ",
                              nullptr, "好的")
            ->show();
    } else if (*action == "wx_pay" && !pf::Text::hasSuffix(url, kPrefetching)) {
        kit()->handleWxPay(url, {});
    }
    return true;
}

// "check_login" while the member is not registered with the kit: the sign-in script when
// the shop's member is the account signed in now, the sign-in screen when none is.
bool GoodsDetailVC::checkLogin() {
    CacheUserInfo& cache = CacheUserInfo::sharedManage();
    if (cache.isLogined() && cache.belongsToSignedInAccount()) {
        signInToPage();
        return true;
    }
    if (AccountDoors::installed().isSignedIn()) return true;
    AccountDoors::installed().openSignInThen(*this, handles_.bind([this]() {
        // The page asked for the sign-in: it stays, now the new member's.
        pageMember_ = SignedInAccount::memberNumber();
        if (CacheUserInfo::sharedManage().belongsToSignedInAccount()) signInToPage();
    }));
    return false;
}

void GoodsDetailVC::signInToPage() {
    webView().stringByEvaluatingJavaScriptFromString(kit()->loginScript(CacheUserInfo::shopUser(CacheUserInfo::sharedManage())));
}

// The page's title once it has one; until then the bar keeps what it shows, or shows the
// fallback when one is given.
void GoodsDetailVC::showPageTitle(const char* fallback) {
    const std::string title = webView().stringByEvaluatingJavaScriptFromString("document.title");
    if (!title.empty()) return setBarTitle(title);
    if (fallback) setBarTitle(fallback);
}

void GoodsDetailVC::didStartLoad(pf::WebView&) {
    if (loadFailure_) loadFailure_->removeFromSuperview();
    pf::Application::shared().setNetworkActivityIndicatorVisible(true);
    setBarTitle(kLoadingTitle);
}

void GoodsDetailVC::didUpdateProgress(pf::WebView&, double progress) {
    webViewProgressView_->setProgress(progress, true);
    showPageTitle();
}

void GoodsDetailVC::didFinishLoad(pf::WebView&) {
    pf::Application::shared().setNetworkActivityIndicatorVisible(false);
    showPageTitle(kTitle);
    webView().stringByEvaluatingJavaScriptFromString(kit()->pageLoadedScript());
}

void GoodsDetailVC::didFailLoadWithError(pf::WebView& view, const pf::WebViewError& error) {
    pf::Application::shared().setNetworkActivityIndicatorVisible(false);
    // The bar no longer says a page is on its way: the page shown keeps its title.
    showPageTitle(kTitle);
    // A request of the kit's scheme (or another application's) ends as a failed load without
    // being a page, and a load that a newer one took over is no failure either.
    const auto& failed = view.currentRequest();
    if (error.code == pf::WebView::kErrorCancelled || !failed || !pf::Text::hasPrefix(failed->url, "http")) return;
    showLoadFailure(failed->url);
}

// The page did not come: the network-failure look over the page area, with 重新加载, which
// asks for it again (as coming back to the tab does).
void GoodsDetailVC::showLoadFailure(const std::string& address) {
    failedAddress_ = address;
    if (!loadFailure_) {
        loadFailure_ = std::make_shared<QRBPointOutView>(contentView()->bounds());
        loadFailure_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        loadFailure_->setBackgroundColor(theme::kScreenBackground);
        loadFailure_->meassagelbl()->setText(kNetworkFailureMild);
        loadFailure_->refurbishBtn();
        loadFailure_->setDelegate(this);
    }
    contentView()->addSubview(loadFailure_);
}

void GoodsDetailVC::refurbishValue() { loadAgain(); }

bool GoodsDetailVC::isShowingLoadFailure() const { return loadFailure_ && loadFailure_->superview(); }

void GoodsDetailVC::loadAgain() {
    if (loadFailure_) loadFailure_->removeFromSuperview();
    const std::string address = failedAddress_.empty() ? detailWebUrl_ : failedAddress_;
    failedAddress_.clear();
    if (!isConnectionAvailable()) return showLoadFailure(address);
    loadRequestFromString(address);
}
