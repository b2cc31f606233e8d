#pragma once
// The web page a pushed message points to, under the blue bar with a back arrow: titled
// with the push's text (信息详情 when it has none). An address naming neither "http:" nor
// "https:" gets "http://" in front. While a page loads the screen takes no touches (the
// back arrow included); a failed load says "数据获取失败" and leaves the screen usable.
// Presented from a push (tag "push"), the back arrow closes the whole presentation; pushed
// from a list, it goes back to the list.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/WebView.h"
#include "screens/QRBCustomNavigationViewController.h"

class TitleeViewController : public QRBCustomNavigationViewController, public pf::WebViewDelegate {
public:
    static constexpr const char* kDefaultTitle = "信息详情";
    static constexpr const char* kLoadFailed = "数据获取失败";

    static std::shared_ptr<TitleeViewController> initWIthURLString(const std::optional<std::string>& url);
    TitleeViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kDefaultTitle, .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "TitleeViewController"; }

    void leftBarButtonClick(pf::Button& button) override;
    void viewDidDisappear(bool animated) override;

    // The address as loaded (completed with "http://" where it names no web scheme).
    const std::string& URL() const { return urlString_; }
    const std::string& urlString() const { return urlString_; }
    void setURL(const std::optional<std::string>& url);
    const std::optional<std::string>& pushTitle() const { return pushTitle_; }
    void setPushTitle(std::optional<std::string> t);
    const std::string& pushTag() const { return pushTag_; }
    void setPushTag(std::string t) { pushTag_ = std::move(t); }
    const std::shared_ptr<pf::WebView>& webView() const { return webView_; }

    void didStartLoad(pf::WebView& web) override;
    void didFinishLoad(pf::WebView& web) override;
    void didFailLoadWithError(pf::WebView& web, const pf::WebViewError& error) override;

private:
    void buildViews() override;
    std::string urlString_;
    std::optional<std::string> pushTitle_;
    std::string pushTag_;
    std::shared_ptr<pf::WebView> webView_;
};
