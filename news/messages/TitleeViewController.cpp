/*
 * Shows one web address under a title that falls back to a default when the push brought none. The
 * address has to be set before buildViews, which reads it and starts the load. From then on the
 * web view reports through the delegate methods, which block and free the page's touches and
 * switch the network indicator, a setting shared by the whole application.
 */
#include "news/messages/TitleeViewController.h"

#include "platform/core/Log.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

namespace {
// rfind starting at position 0 can match only at the very front, so the rest of the string is not
// searched.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

std::shared_ptr<TitleeViewController> TitleeViewController::initWIthURLString(const std::optional<std::string>& url) {
    auto page = std::make_shared<TitleeViewController>();
    page->setURL(url);
    return page;
}

void TitleeViewController::setURL(const std::optional<std::string>& url) {
    const std::string address = url.value_or("");
    if (startsWith(address, "http:") || startsWith(address, "https:")) {
        urlString_ = address;
        return;
    }
    urlString_ = "http://" + address;
    // Only the page itself is logged: a message's query may carry its codes.
    pf::Log::write("TitleeViewController: " + urlString_.substr(0, urlString_.find_first_of("?#")));
}

void TitleeViewController::setPushTitle(std::optional<std::string> t) {
    pushTitle_ = std::move(t);
    const std::string shown = pushTitle_ && !pushTitle_->empty() ? *pushTitle_ : std::string(kDefaultTitle);
    setTitle(shown);
    setBarTitle(shown);
}

void TitleeViewController::buildViews() {
    // Worked out again from pushTitle_, so a title given before the views existed still reaches
    // the bar.
    setBarTitle(pushTitle_ && !pushTitle_->empty() ? *pushTitle_ : std::string(kDefaultTitle));
    leftBarButton()->setImage(pf::Image::imageNamed("OB_BackBtn_N"), pf::ControlState::Normal);
    webView_ = std::make_shared<pf::WebView>(contentView()->bounds());
    webView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    webView_->setScalesPageToFit(true);
    webView_->setBackgroundColor(pf::Color::clear());
    webView_->setOpaque(false);
    // The delegate is set before loadRequest so that the start of the load is reported too.
    webView_->setDelegate(this);
    contentView()->addSubview(webView_);
    webView_->loadRequest(urlString_);
}

void TitleeViewController::viewDidDisappear(bool animated) {
    QRBCustomNavigationViewController::viewDidDisappear(animated);
    // Leaving in mid-load would otherwise leave the shared indicator on over the next screen.
    pf::Application::shared().setNetworkActivityIndicatorVisible(false);
}

// While a page loads only the page takes no touches: the way back stays in reach, so a page
// that never finishes never holds the member.
void TitleeViewController::didStartLoad(pf::WebView&) {
    webView_->setUserInteractionEnabled(false);
    pf::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void TitleeViewController::didFinishLoad(pf::WebView&) {
    webView_->setUserInteractionEnabled(true);
    pf::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void TitleeViewController::didFailLoadWithError(pf::WebView&, const pf::WebViewError&) {
    webView_->setUserInteractionEnabled(true);
    pf::Application::shared().setNetworkActivityIndicatorVisible(false);
    toast(kLoadFailed);
}

void TitleeViewController::leftBarButtonClick(pf::Button& button) {
    if (pushTag_ == "push") {
        dismissViewControllerAnimated(false);
        return;
    }
    QRBCustomNavigationViewController::leftBarButtonClick(button);
}
