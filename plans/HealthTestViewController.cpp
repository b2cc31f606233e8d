/*
 * Shows the health self-test's web pages and lets them steer the application. viewDidLoad opens
 * the index or the last result; from then on the web view's callbacks drive the screen. A
 * navigation to a "yhnl:" address is read as a command, a starting load shows the progress
 * indicator, a finished one hands the page the member number and the random tag, and a failed one
 * puts up a panel with a retry. The bars stay hidden, so the indicator, the panel and the network
 * alert each bring their own way back.
 */
#include "plans/HealthTestViewController.h"

#include <cctype>

#include "doors/DietDoors.h"
#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "foundation/SignedInAccount.h"
#include "plans/QRBHealthySelfTestViewController.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ProgressHUD.h"
#include "screens/ShellTabBars.h"
#include "services/GetGUID.h"

namespace {

constexpr double kStatusBand = 20;
const pf::Color kPageBackground = pf::Color::rgb(38, 173, 223);
constexpr const char* kScheme = "yhnl";
// Serves two views: the network alert, and the back button, which didStartLoad looks up by this
// tag.
constexpr int kNetworkAlertTag = 101;

// "scheme://host[:port]" of an address in lower case; empty when it has no host.
std::string originOf(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return {};
    const auto end = address.find_first_of("/?#", scheme + 3);
    std::string origin = address.substr(0, end);
    // The cast is needed because tolower is undefined for negative char values, which bytes
    // outside ASCII can have.
    for (char& c : origin) c = char(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}

// Ends in "/" so that the paths can be appended directly. An empty setting stays empty and is not
// turned into "/".
std::string apiHost() {
    std::string host = Configuration::shared().string(ConfigKey::kApiHost);
    if (!host.empty() && host.back() != '/') host += '/';
    return host;
}

}  // namespace

// The web view may be held elsewhere for longer than this screen, so the load is stopped and the
// delegate cleared before the screen goes. It is null when the view was never loaded.
HealthTestViewController::~HealthTestViewController() {
    if (webView_) {
        webView_->stopLoading();
        webView_->setDelegate(static_cast<pf::WebViewDelegate*>(nullptr));
        webView_->removeFromSuperview();
    }
}

// The characters "+", "/" and "=" of Base64 are not among those kept, so they are escaped and do
// not change meaning within an address.
std::string HealthTestViewController::encodeToPercentEscapeString(const std::string& text) {
    return pf::Text::percentEscapeKeeping(text, "-._~");
}

// Member 12 with tag ab gives the plain text "HYBH=12&SBBH=ab", which is encrypted under the MD5
// of the configured word, then Base64 encoded and escaped, in that order. When the encryption
// fails the result is empty and the address ends after its path.
std::string HealthTestViewController::lastResultParameter(const std::string& memberNumber,
                                                          const std::string& randomTag) {
    const std::string plain = "HYBH=" + memberNumber + "&SBBH=" + randomTag;
    const std::string key = MyMD5::md5(Configuration::shared().string(ConfigKey::kHealthTestWord));
    const auto sealed = NSData_Encryption::AES256EncryptWithKey(pf::Bytes(plain.begin(), plain.end()), key);
    if (!sealed) return {};
    // Standard Base64 with its "=" padding: the server decodes the escaped padding too.
    return encodeToPercentEscapeString(pf::Crypto::base64Encode(*sealed));
}

std::string HealthTestViewController::indexAddress() { return apiHost() + kIndexPath; }

std::string HealthTestViewController::lastResultAddress() {
    return apiHost() + kLastResultPath + lastResultParameter(memberNumber(), randomTag());
}

std::string HealthTestViewController::shareText() {
    return "\"健康指数大比拼\", " + apiHost() + kSharePagePath + " \"晒美食、晒旅行、晒幸福，不如晒健康指数!\"";
}

std::string HealthTestViewController::memberNumber() { return SignedInAccount::memberNumber().value_or(""); }

// The tag is kept in the user defaults, so later calls give the same one. When it is missing or
// empty, getGuid is called for its effect on "Rand", which is then read again; if there is still
// none, the tag is empty.
std::string HealthTestViewController::randomTag() {
    auto& defaults = pf::UserDefaults::standard();
    auto tag = defaults.stringForKey("Rand");
    if (!tag || tag->empty()) {
        GetGUID::getGuid();
        tag = defaults.stringForKey("Rand");
    }
    return tag.value_or("");
}

// The delegate is set before the first request, so that the first load already passes through the
// callbacks below. iskey_ is read here once and must be set before the view loads.
void HealthTestViewController::viewDidLoad() {
    pf::ViewController::viewDidLoad();
    setAutomaticallyAdjustsScrollViewInsets(false);
    view()->setBackgroundColor(kPageBackground);
    const pf::Rect bounds = view()->bounds();
    // The page starts below the status band: in a view 568 high it begins at 20 and is 548 high.
    webView_ = std::make_shared<pf::WebView>(
        pf::Rect(0, kStatusBand, bounds.width(), bounds.height() - kStatusBand));
    webView_->setScalesPageToFit(true);
    webView_->setUserInteractionEnabled(true);
    webView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    webView_->setDelegate(pf::weakAs<pf::WebViewDelegate>(this));
    view()->addSubview(webView_);
    webView_->loadRequest(iskey_ ? lastResultAddress() : indexAddress());
}

// The bars are hidden at each appearance, since a screen shown in between may have brought them
// back. The network check comes after viewDidLoad has started the load and does not stop it; it
// offers the way back.
void HealthTestViewController::viewWillAppear(bool animated) {
    pf::ViewController::viewWillAppear(animated);
    ShellTabBars::hideTabBars();
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
    pf::Log::write("reachability of " + Configuration::shared().string(ConfigKey::kReachabilityTestHost));
    if (pf::Reachability::shared().isReachable()) return;
    auto alert = pf::AlertView::create("提 示", "网络异常,请检查!", nullptr, std::nullopt);
    alert->addCancelButton("返回", handles_.bind([this] { backToLastView(); }));
    alert->setTag(kNetworkAlertTag);
    alert->show();
}

// False before the web view has a page. An empty host is ruled out explicitly, because two
// addresses without an origin would otherwise compare as equal.
bool HealthTestViewController::isPageOnApiHost() const {
    const auto& page = webView_ ? webView_->pageURL() : std::nullopt;
    if (!page) return false;
    const std::string host = originOf(apiHost());
    return !host.empty() && originOf(*page) == host;
}

// Returning true lets the web view load the address; a command that was carried out returns false,
// so the current page stays. "yhnl:back" splits into "yhnl" and "back", and the second part names
// the command.
bool HealthTestViewController::shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request,
                                                          pf::WebViewNavigationType) {
    const auto parts = pf::Text::split(request.url, ":");
    if (parts.size() < 2 || parts[0] != kScheme) return true;
    // Only the self-test's own pages may steer the application.
    if (!isPageOnApiHost()) return false;
    const std::string& what = parts[1];
    auto* nav = navigationController();
    if (what == "back") {
        // This goes to the root of the stack, unlike backToLastView, which goes back one screen.
        if (nav) nav->popToRootViewControllerAnimated(true);
        return false;
    }
    if (what == "Diet") {
        if (nav) diet_doors::installed().openDietHome(*nav);
        return false;
    }
    if (what == "Health") {
        if (nav) nav->pushViewController(std::make_shared<QRBHealthySelfTestViewController>(), true);
        return false;
    }
    if (what == "share") {
        // The link is the fourth part, so a command with fewer parts is dropped without sharing
        // anything.
        if (parts.size() >= 4) share(parts[3]);
        return false;
    }
    if (what == "disp") {
        // The index goes in once this navigation has started, so that it replaces the
        // "yhnl:" address rather than being cancelled by it.
        pf::dispatchMainAsync(handles_.bind([this] { webView_->loadRequest(indexAddress()); }));
        return true;
    }
    return true;
}

// An indicator already on the web view is used again, so that loads following each other do not
// stack several. The failure panel goes as soon as a new load begins.
void HealthTestViewController::didStartLoad(pf::WebView& web) {
    if (failureView_) failureView_->removeFromSuperview();
    auto hud = pf::ProgressHUD::HUDForView(web);
    if (!hud) hud = pf::ProgressHUD::showHUDAddedTo(web, true);
    else hud->show(true);
    hud->setLabelText("正在努力加载");
    hud->setDetailsLabelText("请稍等");
    // A reused indicator already has its back button; adding another would pile them up.
    if (hud->viewWithTag(kNetworkAlertTag)) return;
    hud->addSubview(makeBackButton());
}

// Makes a new button at each call, because a view has one parent at a time and both the indicator
// and the failure panel need their own.
std::shared_ptr<pf::Button> HealthTestViewController::makeBackButton() {
    auto back = std::make_shared<pf::Button>(pf::Rect(20, 40, 80, 40));
    back->setTag(kNetworkAlertTag);
    back->setTitle(std::string("返回"), pf::ControlState::Normal);
    back->setTitleColor(pf::Color::rgb(101, 101, 101), pf::ControlState::Normal);
    back->layer().setBorderWidth(0.8);
    back->layer().setBorderColor(pf::Color::lightGray());
    back->layer().setCornerRadius(6);
    back->addTarget(this, [this](pf::Control&) { backToLastView(); }, pf::ControlEvents::TouchUpInside);
    return back;
}

void HealthTestViewController::didFinishLoad(pf::WebView& web) {
    // The script waits for the finished load, when the page's own functions are defined. Pages
    // from another host are shown without being given the member number and the tag.
    if (isPageOnApiHost()) {
        web.stringByEvaluatingJavaScriptFromString("setContactInfo ('" + memberNumber() + "', '" + randomTag() +
                                                   "', 'IOS')");
    }
    pf::ProgressHUD::hideHUDForView(web, true);
    pf::WebView::removeAllCachedResponses();
}

void HealthTestViewController::didFailLoadWithError(pf::WebView& web, const pf::WebViewError& error) {
    pf::ProgressHUD::hideHUDForView(web, true);
    // A load cut short by the next one is no failure: the next one shows.
    if (error.code != pf::WebView::kErrorCancelled) showFailure();
}

// The page area would stay white under the hidden bars with no way out: the panel says what
// failed and keeps a way back and a way to try again.
void HealthTestViewController::showFailure() {
    // The panel is built at the first failure and kept; later failures put the same one back.
    if (!failureView_) {
        failureView_ = std::make_shared<QRBPointOutView>(webView_->frame());
        failureView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        failureView_->setBackgroundColor(pf::Color::whiteColor());
        failureView_->meassagelbl()->setText("网络异常,请检查!");
        failureView_->refurbishBtn();
        failureView_->setDelegate(this);
        failureView_->addSubview(makeBackButton());
    }
    // The web view may have changed its size since the panel was built or last shown, so the frame
    // is taken again.
    failureView_->setFrame(webView_->frame());
    view()->addSubview(failureView_);
}

// The panel calls this as its delegate when the user asks to try again. It is removed at once,
// without waiting for the load to start.
void HealthTestViewController::refurbishValue() {
    if (failureView_) failureView_->removeFromSuperview();
    webView_->reload();
}

// Writes into the kit's default content through a reference, so the values stay there for the
// sheet that share opens next. Without a kit nothing happens.
void HealthTestViewController::shareWithTitleAPP(const std::string& title, const std::string& webUrl) {
    auto kit = pf::ShareKit::shared();
    if (!kit) return;
    pf::ShareContent& data = kit->defaultContent();
    data.wechatMessageType = 4;
    data.title = title;
    for (const char* target : {pf::share_target::WechatSession, pf::share_target::WechatTimeline,
                               pf::share_target::WechatFavorite}) {
        data.targets[target].title = title;
        data.targets[target].url = webUrl;
    }
    data.qqMessageType = 0;
    data.targets[pf::share_target::QQ].url = webUrl;
    data.targets[pf::share_target::Renren].appName = title;
    data.targets[pf::share_target::Renren].url = webUrl;
}

// The title and link must be filled in before the sheet is presented. Targets without a link of
// their own, such as Email and Sms, still get the share page's address, because it is part of
// shareText.
void HealthTestViewController::share(const std::string& link) {
    shareWithTitleAPP(kShareTitle, link);
    ShellTabBars::hideTabBars();
    auto kit = pf::ShareKit::shared();
    if (!kit) return;
    kit->presentShareSheet(this, "", shareText(), pf::Image::imageNamed("icon"),
                           {pf::share_target::WechatSession, pf::share_target::WechatTimeline,
                            pf::share_target::WechatFavorite, pf::share_target::QQ, pf::share_target::Qzone,
                            pf::share_target::Sina, pf::share_target::TencentWeibo, pf::share_target::Renren,
                            pf::share_target::Email, pf::share_target::Sms},
                           {});
}

// The back buttons and the network alert all end here; outside a navigation controller it does
// nothing.
void HealthTestViewController::backToLastView() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
