#pragma once
// The pay page: a web payment, or the instructions for recharging at a computer.
//
// Web payment (made with webViewHide false): the page posts the signed order (loadArray[0],
// UTF-8) to the Trade2 address (loadArray[1]) in a web view below the bar; while a page
// loads the screen takes no touches; a failed load says "数据获取失败". Once the web-pay
// server's call-back page has loaded (its path compared without regard to letter case,
// whatever its query; another host does not count) the payment counts as finished, and the
// back arrow then goes three screens back, past the pay types and the recharge page.
//
// Computer recharge (webViewHide true): the card "pcCharge.png" and the button 充值完成,
// which goes three screens back.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/WebView.h"
#include "screens/BasesViewController.h"

class PayWebViewController : public BasesViewController, public pf::WebViewDelegate {
public:
    explicit PayWebViewController(bool webViewHide)
        : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}), webViewHide_(webViewHide) {}
    // The same, as the pay-type screen makes it.
    static std::shared_ptr<PayWebViewController> initWithBOOLWebViewHide(bool webViewHide) {
        return std::make_shared<PayWebViewController>(webViewHide);
    }
    std::string className() const override { return "PayWebViewController"; }

    bool webViewHide() const { return webViewHide_; }
    const std::string& chargeTitle() const { return chargeTitle_; }
    void setChargeTitle(std::string title) {
        chargeTitle_ = std::move(title);
        setBarTitle(chargeTitle_);
    }
    const std::vector<std::string>& loadArray() const { return loadArray_; }
    void setLoadArray(std::vector<std::string> a) { loadArray_ = std::move(a); }
    bool paymentFinished() const { return finished_; }
    const std::shared_ptr<pf::WebView>& webView() const { return webView_; }

    void ClickReturnLastPage(pf::Control& sender) override { (void)sender, chickbackOut(); }
    void chickbackOut();
    void clickBackRootView();
    void viewWillDisappear(bool animated) override;

    // ---- the web view ----
    void didStartLoad(pf::WebView&) override;
    void webViewDidFinishLoad(pf::WebView& web);
    void didFinishLoad(pf::WebView& web) override { webViewDidFinishLoad(web); }
    void didFailLoadWithError(pf::WebView&, const pf::WebViewError&) override;

private:
    void buildViews() override;
    // Three screens back: to the screen that opened the recharge page.
    void backPastRecharge();
    void loadsEnded();

    bool webViewHide_;
    std::string chargeTitle_;
    std::vector<std::string> loadArray_;
    bool finished_ = false;
    std::shared_ptr<pf::WebView> webView_;
};
