#include "platform/ui/WebView.h"

#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"

namespace pf {

namespace {
bool isLocal(const std::string& url) { return url.rfind("file:", 0) == 0 || url.rfind("about:", 0) == 0; }
}  // namespace

WebView::WebView() { setBackgroundColor(Color::whiteColor()); }

WebView::WebView(Rect frame) : View(frame) { setBackgroundColor(Color::whiteColor()); }

WebView::~WebView() = default;

std::vector<std::string> WebView::displayedTexts() const {
    if (!request_) return {};
    return {*request_};
}

void WebView::loadRequest(const std::string& url) { navigate(url, WebViewNavigationType::Other, std::nullopt); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    navigate(baseURL.empty() ? "about:blank" : baseURL, WebViewNavigationType::Other, html);
}

bool WebView::simulateNavigation(const std::string& url, WebViewNavigationType type) {
    return navigate(url, type, std::nullopt);
}

bool WebView::navigate(const std::string& url, WebViewNavigationType type, std::optional<std::string> html) {
    lastURL_ = url;
    if (auto* d = delegate(); d && !d->shouldStartLoadWithRequest(*this, url, type)) return false;
    if (loading_) finish(WebViewError{kErrorCancelled, "NSURLErrorDomain", "cancelled"});
    request_ = url;
    html_ = std::move(html);
    if (type != WebViewNavigationType::BackForward && type != WebViewNavigationType::Reload) {
        if (index_ + 1 < int(history_.size())) history_.resize(std::size_t(index_ + 1));
        if (history_.empty() || history_.back() != url || type != WebViewNavigationType::Other) {
            history_.push_back(url);
        }
        index_ = int(history_.size()) - 1;
    }
    loading_ = true;
    startDelivered_ = false;
    unsigned long id = ++loadId_;
    bool local = html_.has_value() || isLocal(url);
    std::weak_ptr<View> weak = weak_from_this();
    auto step = [weak, id, local] {
        auto self = weak.lock();
        if (!self) return;
        auto& w = static_cast<WebView&>(*self);
        if (!w.loading_ || w.loadId_ != id) return;
        w.deliverStart();
        if (local) w.finish(std::nullopt);
        else if (!Reachability::shared().isReachable())
            w.finish(WebViewError{kErrorNotConnectedToInternet, "NSURLErrorDomain",
                                  "The Internet connection appears to be offline."});
    };
    dispatchMainAsync(step);
    return true;
}

void WebView::deliverStart() {
    if (startDelivered_) return;
    startDelivered_ = true;
    if (auto* d = delegate()) d->didStartLoad(*this);
}

void WebView::finish(std::optional<WebViewError> error) {
    deliverStart();
    loading_ = false;
    if (auto* d = delegate()) {
        if (error) d->didFailLoadWithError(*this, *error);
        else d->didFinishLoad(*this);
    }
}

bool WebView::simulateFinishLoad() {
    if (!loading_) return false;
    finish(std::nullopt);
    return true;
}

bool WebView::simulateFailLoad(const WebViewError& error) {
    if (!loading_) return false;
    finish(error);
    return true;
}

void WebView::stopLoading() {
    loading_ = false;
    ++loadId_;
}

void WebView::goBack() {
    if (!canGoBack()) return;
    --index_;
    if (!navigate(history_[index_], WebViewNavigationType::BackForward, std::nullopt)) ++index_;
}

void WebView::goForward() {
    if (!canGoForward()) return;
    ++index_;
    if (!navigate(history_[index_], WebViewNavigationType::BackForward, std::nullopt)) --index_;
}

void WebView::reload() {
    if (request_) navigate(*request_, WebViewNavigationType::Reload, html_);
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    scripts_.push_back(script);
    auto it = jsResults_.find(script);
    return it == jsResults_.end() ? std::string() : it->second;
}

}  // namespace pf
