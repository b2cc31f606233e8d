#pragma once
// A web page area. Nothing is fetched here: a load asks the delegate, is recorded, and
// then waits until a test (or the device state) ends it — simulateFinishLoad /
// simulateFailLoad. Local content (an HTML string, "file:" and "about:" addresses)
// finishes by itself, and with the network unreachable (pf::Reachability) a remote
// load fails by itself with kErrorNotConnectedToInternet, as on a phone. The delegate
// hears didStartLoad, then didFinishLoad or didFailLoadWithError, on the main queue
// after the load was asked for. A new load interrupts the one under way, which fails
// with kErrorCancelled.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/View.h"

namespace pf {

class WebView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

struct WebViewError {
    long code = 0;
    std::string domain = "NSURLErrorDomain";
    std::string description;
};

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView&, const std::string& url, WebViewNavigationType type) {
        (void)url, (void)type;
        return true;
    }
    virtual void didStartLoad(WebView&) {}
    virtual void didFinishLoad(WebView&) {}
    virtual void didFailLoadWithError(WebView&, const WebViewError& error) { (void)error; }
};

class WebView : public View {
public:
    static constexpr long kErrorCancelled = -999;
    static constexpr long kErrorNotConnectedToInternet = -1009;

    WebView();
    explicit WebView(Rect frame);
    ~WebView() override;
    std::string className() const override { return "WebView"; }
    // The address of the page shown (for describing and finding the view).
    std::vector<std::string> displayedTexts() const override;

    WebViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(WebViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<WebViewDelegate> d) { delegate_.set(std::move(d)); }

    void loadRequest(const std::string& url);
    // The HTML is shown as the page at baseURL ("about:blank" when empty).
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    // The address of the page the view shows or is loading (accepted by the delegate).
    std::optional<std::string> request() const { return request_; }
    // The last address the view was asked to load, whether or not the delegate allowed it.
    std::optional<std::string> lastURL() const { return lastURL_; }
    // The HTML of the last loadHTMLString, until another page is loaded.
    const std::optional<std::string>& loadedHTML() const { return html_; }
    bool isLoading() const { return loading_; }
    // Ends the load under way without telling the delegate.
    void stopLoading();

    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < int(history_.size()); }
    void goBack();
    void goForward();
    void reload();
    // The pages visited, oldest first.
    const std::vector<std::string>& history() const { return history_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool s) { scalesPageToFit_ = s; }

    // Records the script; answers what a test set for it, else the empty text.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    void setJavaScriptResult(const std::string& script, std::string result) { jsResults_[script] = std::move(result); }

    // ---- what the page does (tests) ----
    // The page navigates (a link, a form, a script): the delegate decides. True when
    // the navigation started.
    bool simulateNavigation(const std::string& url, WebViewNavigationType type = WebViewNavigationType::LinkClicked);
    // The load under way completes / fails. False when nothing is loading.
    bool simulateFinishLoad();
    bool simulateFailLoad(const WebViewError& error);

private:
    bool navigate(const std::string& url, WebViewNavigationType type, std::optional<std::string> html);
    void deliverStart();
    void finish(std::optional<WebViewError> error);

    DelegateRef<WebViewDelegate> delegate_;
    std::optional<std::string> request_, lastURL_, html_;
    bool loading_ = false, startDelivered_ = false;
    unsigned long loadId_ = 0;
    std::vector<std::string> history_;
    int index_ = -1;
    bool scalesPageToFit_ = false;
    std::vector<std::string> scripts_;
    std::map<std::string, std::string> jsResults_;
};

}  // namespace pf
