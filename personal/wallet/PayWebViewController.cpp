/*
 * Shows either a fixed card with a button or a web view that posts the order, as webViewHide_
 * decides when the views are built. In web mode the load callbacks lock and unlock the screen, and
 * a finished load may set finished_, which chickbackOut reads to choose how far back to go. The
 * title and the load array have to be set before the views are built for the request to go out,
 * since buildViews is the one place that reads the array.
 */
#include "personal/wallet/PayWebViewController.h"

#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "services/ClientXMLObject.h"
#include "services/ServiceStore.h"

namespace {
constexpr double kCardWidth = 300, kCardHeight = 174, kButtonHeight = 40, kButtonBottom = 125;
// Screens back from the pay page to the one that opened the recharge page.
constexpr std::size_t kPastRecharge = 3;
}  // namespace

void PayWebViewController::buildViews() {
    setBarTitle(chargeTitle_);
    const pf::Rect area = contentView()->bounds();
    if (webViewHide_) {
        // 64 + 150 (or + 60 on short screens) below the top edge: below the bar that is 150 or 60.
        const double top = view()->bounds().height() > 500 ? 150 : 60;
        auto card = std::make_shared<pf::ImageView>(
            pf::Rect((area.width() - kCardWidth) / 2, top, kCardWidth, kCardHeight));
        card->setImage(pf::Image::imageNamed("pcCharge.png"));
        contentView()->addSubview(card);
        auto done = std::make_shared<pf::Button>(
            pf::Rect(10, area.height() - kButtonBottom, kCardWidth, kButtonHeight));
        done->setBackgroundImage(pf::Image::imageNamed("ClickCharge03.png"), pf::ControlState::Normal);
        done->setTitle(std::string("充值完成"), pf::ControlState::Normal);
        done->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
        done->addTarget(this, [this](pf::Control&) { clickBackRootView(); }, pf::ControlEvents::TouchUpInside);
        contentView()->addSubview(done);
        // In this mode webView_ stays null and the load array is not used.
        return;
    }
    webView_ = std::make_shared<pf::WebView>(area);
    webView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    webView_->setScalesPageToFit(true);
    webView_->setBackgroundColor(pf::Color::clear());
    webView_->setDelegate(this);
    contentView()->addSubview(webView_);
    // Both the body, entry 0, and the address, entry 1, are needed; with fewer the web view stays
    // empty and no request is sent.
    if (loadArray_.size() < 2) return;
    pf::HttpRequest request(loadArray_[1], "POST");
    request.body = pf::Bytes(loadArray_[0].begin(), loadArray_[0].end());
    request.timeoutSeconds = 13;
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    webView_->loadRequest(request);
}

void PayWebViewController::viewWillDisappear(bool animated) {
    BasesViewController::viewWillDisappear(animated);
    // The indicator belongs to the whole application, so leaving in the middle of a load would
    // otherwise keep it spinning on the next screen.
    pf::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void PayWebViewController::didStartLoad(pf::WebView&) {
    view()->setUserInteractionEnabled(false);
    pf::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void PayWebViewController::loadsEnded() {
    // Undoes what didStartLoad set. Success and failure both pass through here; an ending that
    // skipped it would leave the screen dead to touches.
    view()->setUserInteractionEnabled(true);
    pf::Application::shared().setNetworkActivityIndicatorVisible(false);
    ServiceStore::postNotification("removeNetView");
}

void PayWebViewController::webViewDidFinishLoad(pf::WebView& web) {
    loadsEnded();
    const std::string shown = web.pageURL().value_or("");
    // Without a '?' find returns npos and substr keeps the whole address; "page?id=7" becomes
    // "page".
    const std::string withoutQuery = shown.substr(0, shown.find('?'));
    if (pf::Text::lowercase(withoutQuery) == pf::Text::lowercase(ClientXMLObject::webPayCallBackAddress()))
        finished_ = true;
}

void PayWebViewController::didFailLoadWithError(pf::WebView&, const pf::WebViewError&) {
    loadsEnded();
    toast("数据获取失败");
}

void PayWebViewController::chickbackOut() {
    // Before the call-back page has loaded, the arrow goes back a single screen, so the member can
    // choose another pay type.
    if (finished_) return backPastRecharge();
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void PayWebViewController::clickBackRootView() { backPastRecharge(); }

void PayWebViewController::backPastRecharge() {
    auto* nav = navigationController();
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    // This page is the last entry, so the target is at size - 1 - 3: with five screens that is
    // index 1. With three or fewer that index would fall below zero and wrap around as an unsigned
    // number, so the root is taken instead.
    if (stack.size() <= kPastRecharge) {
        nav->popToRootViewControllerAnimated(true);
        return;
    }
    nav->popToViewController(stack[stack.size() - 1 - kPastRecharge].get(), true);
}
