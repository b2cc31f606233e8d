#pragma once
// A web page area. There is no browser engine: a load asks the delegate, is recorded
// (address, method, body, headers with the user agent the view sends), and then waits
// until a test or the runner plays what the page does — progress, finish (with the
// page's HTML), failure, a link tap, a script answer. Local content (an HTML string,
// "file:" and "about:" addresses) finishes by itself, and with the network unreachable
// (pf::Reachability) a remote load fails by itself with kErrorNotConnectedToInternet,
// as on a phone. The delegate hears didStartLoad, then didFinishLoad or
// didFailLoadWithError, on the main queue after the load was asked for. A new load
// interrupts the one under way, which fails with kErrorCancelled.
//
// The page shown is its HTML drawn as styled text (paragraphs, line breaks, bold,
// links) in the view's inner scroll view, whose content size is the page's; a tap on
// a link in it is a link-click navigation. pageURL() is the address of the page shown
// (for an HTML string its base address), so that callers can check that a page asking
// something of the application is on a host they trust before they obey it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/net/Http.h"
#include "platform/ui/View.h"

namespace pf {

class WebView;
class TextView;
class ScrollView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

struct WebViewError {
    long code = 0;
    std::string domain = "NSURLErrorDomain";
    std::string description;
};

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView&, const HttpRequest& request, WebViewNavigationType type) {
        (void)request, (void)type;
        return true;
    }
    virtual void didStartLoad(WebView&) {}
    virtual void didFinishLoad(WebView&) {}
    virtual void didFailLoadWithError(WebView&, const WebViewError& error) { (void)error; }
    // The load's estimated progress moved (0 to 1).
    virtual void didUpdateProgress(WebView&, double progress) { (void)progress; }
};

class WebView : public View {
public:
    static constexpr long kErrorCancelled = -999;
    static constexpr long kErrorNotConnectedToInternet = -1009;
    // Sent when neither the view nor the "UserAgent" user default names another.
    static constexpr const char* kDefaultUserAgent =
        "Mozilla/5.0 (iPhone; CPU iPhone OS 9_3 like Mac OS X) AppleWebKit/601.1.46 (KHTML, like Gecko) Mobile/13E233";
    // The progress a load shows as soon as it starts.
    static constexpr double kInitialProgress = 0.1;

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
    // Any method, body and header fields (a POST of a form, a payment order).
    void loadRequest(const HttpRequest& request);
    // The HTML is shown as the page at baseURL ("about:blank" when empty).
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    // The address of the page the view shows or is loading (accepted by the delegate).
    std::optional<std::string> request() const { return request_ ? std::optional(request_->url) : std::nullopt; }
    // The request of the load under way or last made, as sent (with its user agent).
    const std::optional<HttpRequest>& currentRequest() const { return request_; }
    // Every load the view made, oldest first.
    const std::vector<HttpRequest>& loads() const { return loads_; }
    // The last address the view was asked to load, whether or not the delegate allowed it.
    std::optional<std::string> lastURL() const { return lastURL_; }
    // The HTML of the last loadHTMLString, until another page is loaded.
    const std::optional<std::string>& loadedHTML() const { return html_; }
    bool isLoading() const { return loading_; }
    // Ends the load under way without telling the delegate.
    void stopLoading();

    // The page shown: its address (the base address of an HTML string), set when a load
    // finishes; a failed or stopped load leaves the previous page.
    const std::optional<std::string>& pageURL() const { return pageURL_; }
    // "scheme://host[:port]" of pageURL() in lower case; "null" for a page without a host
    // (about:, file:, data:); nothing before the first page.
    std::optional<std::string> pageOrigin() const;
    // The HTML of the page shown ("" for a page whose content nobody gave).
    const std::string& pageHTML() const { return pageHTML_; }
    // The page's <title>.
    std::string pageTitle() const;

    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < int(history_.size()); }
    void goBack();
    void goForward();
    void reload();
    // The pages visited, oldest first.
    const std::vector<std::string>& history() const { return history_; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool s) { scalesPageToFit_ = s; }

    // The user agent this view sends; nothing: the "UserAgent" user default, else
    // kDefaultUserAgent.
    const std::optional<std::string>& customUserAgent() const { return customUserAgent_; }
    void setCustomUserAgent(std::optional<std::string> agent) { customUserAgent_ = std::move(agent); }
    std::string userAgent() const;

    // The load's estimated progress, 0 to 1 (1 when no load is under way).
    double estimatedProgress() const { return progress_; }

    // The page's scrolling area; its content size is the page's size.
    ScrollView& scrollView() const;
    Size contentSize() const;
    // The view's width and the page's height (the fitting size of a web view).
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

    // ---- the script bridge ----
    // Runs a script in the page and answers its result as text: the handler's answer
    // when it gives one, else a result a test set for the script, else what the page
    // itself knows ("document.title", "document.body.scrollHeight", "...offsetHeight",
    // "...scrollWidth"), else the empty text. Every script is recorded.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    void setJavaScriptResult(const std::string& script, std::string result) { jsResults_[script] = std::move(result); }
    using ScriptHandler = std::function<std::optional<std::string>(WebView&, const std::string& script)>;
    void setScriptHandler(ScriptHandler handler) { scriptHandler_ = std::move(handler); }

    // The shared cache of pages (what "remove all cached responses" empties).
    static void removeAllCachedResponses();

    // "http", "yhnl": the scheme of an address in lower case; "" when it has none.
    static std::string schemeOf(const std::string& url);

    // ---- what the page does (tests and the runner) ----
    // The page navigates (a link, a form, a script): the delegate decides. True when
    // the navigation started.
    bool simulateNavigation(const std::string& url, WebViewNavigationType type = WebViewNavigationType::LinkClicked);
    // A tap on a link of the page: a link-click navigation to the address, resolved
    // against the page's address when it is relative.
    bool simulateLinkTap(const std::string& href);
    // The load under way reports progress (0 to 1; it never goes back).
    bool simulateProgress(double progress);
    // The load under way completes with the page's HTML (nothing: what the shared cache
    // holds for the address, else an empty page) / fails. False when nothing is loading.
    bool simulateFinishLoad(std::optional<std::string> html = std::nullopt);
    bool simulateFailLoad(const WebViewError& error);

private:
    bool navigate(HttpRequest request, WebViewNavigationType type, std::optional<std::string> html);
    void deliverStart();
    void finish(std::optional<WebViewError> error, std::optional<std::string> pageHTML);
    void setProgress(double p);
    void showPage();
    std::string resolve(const std::string& href) const;

    class PageLinks;
    DelegateRef<WebViewDelegate> delegate_;
    std::optional<HttpRequest> request_;
    std::optional<std::string> lastURL_, html_, pageURL_, customUserAgent_;
    std::string pageHTML_;
    std::vector<HttpRequest> loads_;
    bool loading_ = false, startDelivered_ = false;
    unsigned long loadId_ = 0;
    double progress_ = 1;
    std::vector<std::string> history_;
    int index_ = -1;
    bool scalesPageToFit_ = false;
    std::vector<std::string> scripts_;
    std::map<std::string, std::string> jsResults_;
    ScriptHandler scriptHandler_;
    std::shared_ptr<TextView> page_;
    std::unique_ptr<PageLinks> links_;
};

}  // namespace pf
