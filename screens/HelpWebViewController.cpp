#include "screens/HelpWebViewController.h"

#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "services/OperatorHosts.h"

void HelpWebViewController::viewDidLoad() {
    BasesViewController::viewDidLoad();
    if (!webView_) {
        // The page covers the content area below the bar.
        webView_ = std::make_shared<pf::WebView>(contentView()->frame());
        webView_->setBackgroundColor(pf::Color::clear());
        webView_->setDelegate(this);
        view()->addSubview(webView_);
    }
    // The query of a report page may carry its pass codes: only the page itself is logged.
    pf::Log::write("HelpWebViewController: " + urlStr_.substr(0, urlStr_.find_first_of("?#")));
    applyHospitalIdentity();
    webView_->loadRequest(urlStr_);
}


void HelpWebViewController::viewWillDisappear(bool animated) {
    BasesViewController::viewWillDisappear(animated);
    pf::UserDefaults::standard().setObject(pf::Value("0"), kShowHospitalCustomKey);
}

void HelpWebViewController::applyHospitalIdentity() {
    if (webView_ && pf::UserDefaults::standard().integerForKey(kShowHospitalCustomKey) == 1) {
        webView_->setCustomUserAgent(std::string(kDesktopUserAgent));
    }
}

bool HelpWebViewController::shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request,
                                                       pf::WebViewNavigationType type) {
    (void)request, (void)type;
    // The identity is fixed before a request leaves; a hospital page keeps it for its links.
    applyHospitalIdentity();
    return true;
}

void HelpWebViewController::didFinishLoad(pf::WebView& web) { web.scrollView().setBounces(true); }

bool HelpWebViewController::isCurrentPageOnOperatorHost() const {
    if (!webView_ || !webView_->pageURL()) return false;
    return OperatorHosts::isOperatorAddress(*webView_->pageURL());
}
