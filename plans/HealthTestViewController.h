#pragma once
// 健康自测: the self-test pages of the operator's API host, full screen below the status band
// (no bar; the tab bars and the stack's bar hide while it shows). With iskey off it opens the
// index of questions; with iskey on the member's last result, addressed with his member
// number and the random tag enciphered ("HYBH=…&SBBH=…", AES under the MD5 of the
// configured self-test word, Base64, percent-escaped).
//
// While a page loads, "正在努力加载 / 请稍等" shows over it with a "返回" button that leaves the
// screen. After every page that finished on the configured API host the page is told who the
// member is (setContactInfo) and the shared page cache is emptied. Links of the scheme
// "yhnl:" are obeyed only while the page shown is on that host: "back" goes to the root of
// the stack, "Diet" opens the diet home, "Health" 健康习惯, "share:<link>" the share sheet,
// "disp" the index again; any other "yhnl:" link, or one from another host, does nothing.
// Without a network an alert "网络异常,请检查!" offers "返回". A page that fails to load (not
// one cut short by the next) leaves a white panel over the page saying "网络异常,请检查!",
// with "重新加载" (the same page again) and "返回" where the loading indicator had it.
#include <memory>
#include <string>

#include "foundation/ui/QRBPointOutView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/WebView.h"
#include "platform/ui/ViewController.h"

class HealthTestViewController : public pf::ViewController,
                                 public pf::WebViewDelegate,
                                 public QRBPointOutViewDelegate {
public:
    static constexpr const char* kIndexPath = "apiGene/JKZC/Index.html";
    static constexpr const char* kLastResultPath = "apiGene/JKZC/LastResult?pramList=";
    static constexpr const char* kSharePagePath = "apiGene/JKZC/SharePage?pramList=PHrmEGH0XWCxFPT2Plo6NdRrIII=";
    static constexpr const char* kShareTitle = "悠衡在线APP_健康自测";

    HealthTestViewController() = default;
    ~HealthTestViewController() override;
    std::string className() const override { return "HealthTestViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    bool iskey() const { return iskey_; }
    void setIskey(bool k) { iskey_ = k; }
    const std::shared_ptr<pf::WebView>& webView() const { return webView_; }

    // Every character but letters, digits and "-._~" as %XX (upper-case hex of its UTF-8 bytes).
    static std::string encodeToPercentEscapeString(const std::string& text);
    // The last-result parameter of a member number and random tag.
    static std::string lastResultParameter(const std::string& memberNumber, const std::string& randomTag);
    // The index and last-result addresses on the configured API host.
    static std::string indexAddress();
    static std::string lastResultAddress();
    // The text that goes with a shared link.
    static std::string shareText();

    // ---- the web view ----
    bool shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request,
                                    pf::WebViewNavigationType type) override;
    void didStartLoad(pf::WebView&) override;
    void didFinishLoad(pf::WebView&) override;
    void didFailLoadWithError(pf::WebView&, const pf::WebViewError& error) override;
    // "重新加载" on the failure panel.
    void refurbishValue() override;

private:
    // True while the page shown is on the configured API host.
    bool isPageOnApiHost() const;
    // The member number (empty when signed out) and the random tag (renewed when missing).
    static std::string memberNumber();
    static std::string randomTag();
    void share(const std::string& link);
    void shareWithTitleAPP(const std::string& title, const std::string& webUrl);
    void backToLastView();
    // A back button in the look of the loading indicator's.
    std::shared_ptr<pf::Button> makeBackButton();
    void showFailure();

    bool iskey_ = false;
    std::shared_ptr<pf::WebView> webView_;
    std::shared_ptr<QRBPointOutView> failureView_;
    pf::WeakHandles handles_{this};
};
