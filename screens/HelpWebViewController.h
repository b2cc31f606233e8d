#pragma once
// The shared titled web page: the opener sets a title and an address, then pushes it.
// The page fills the view below the bar; the navigation bar shows and the shell's tab
// bars hide while it is in view.
//
// A hospital page: when the user default "Show_Hospital_Custom" is 1 the page is asked
// for with a desktop browser identity. Only this page's own web view uses it; web views
// made later send their usual identity. Leaving the screen sets the key back to "0".
#include <memory>
#include <string>

#include "screens/BasesViewController.h"
#include "platform/ui/WebView.h"

class HelpWebViewController : public BasesViewController, public pf::WebViewDelegate {
public:
    static constexpr const char* kShowHospitalCustomKey = "Show_Hospital_Custom";
    static constexpr const char* kDesktopUserAgent =
        "Mozilla/5.0 (Windows NT 5.2; rv:29.0) Gecko/20100101 Firefox/29.0";

    std::string className() const override { return "HelpWebViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::string& myTitle() const { return myTitle_; }
    void setMyTitle(std::string t) { myTitle_ = std::move(t); }
    const std::string& urlStr() const { return urlStr_; }
    void setUrlStr(std::string u) { urlStr_ = std::move(u); }
    const std::shared_ptr<pf::WebView>& webView() const { return webView_; }

    // True when the page shown is on one of the configured operator hosts (for script
    // bridges and link schemes that may only act on the operator's own pages).
    bool isCurrentPageOnOperatorHost() const;

    // ---- the web view ----
    bool shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request,
                                    pf::WebViewNavigationType type) override;
    void didFinishLoad(pf::WebView&) override;

private:
    // The desktop identity for a hospital page (see the header comment).
    void applyHospitalIdentity();

    std::string myTitle_;
    std::string urlStr_;
    std::shared_ptr<pf::WebView> webView_;
};
