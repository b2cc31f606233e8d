/*
 * Runs page loads as a sequence of states and draws the resulting HTML in a read-only text view.
 * Every load goes through navigate, which asks the delegate, updates the history and queues a step
 * on the main queue. That step finishes local content itself and fails other loads when offline;
 * otherwise the load stays open until a simulate call ends it, another load replaces it or
 * stopLoading drops it. Delegate calls can start or stop loads, so loading_ and loadId_ are
 * checked again after them.
 */
#include "platform/ui/WebView.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <cctype>

#include "platform/core/HtmlText.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/TextView.h"

namespace pf {

namespace {

bool isLocal(const std::string& url) {
    std::string s = WebView::schemeOf(url);
    return s == "file" || s == "about";
}

// The contents of a local page ("file:" addresses), bounded like any outside text.
std::string localPage(const std::string& url) {
    // An "about:" address has no file behind it and so gives an empty page.
    if (WebView::schemeOf(url) != "file") return {};
    // Five is the length of "file:". A leading "//" is dropped next, then escapes are decoded, so
    // "a%20b" opens "a b"; if decoding fails, the path is used as written.
    std::string path = url.substr(5);
    if (Text::hasPrefix(path, "//")) path = path.substr(2);
    if (auto unescaped = Text::percentUnescape(path)) path = *unescaped;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // One byte more than the limit is read, so a file of exactly the limit is kept while a longer
    // one is recognised and gives an empty page instead of a cut one.
    std::string out(HtmlText::kMaxInputBytes + 1, '\0');
    in.read(out.data(), std::streamsize(out.size()));
    out.resize(std::size_t(in.gcount()));
    return out.size() > HtmlText::kMaxInputBytes ? std::string() : out;
}

const Font kPageFont = Font::systemFont(16);

}  // namespace

// Taps on links of the drawn page become the page's own navigations.
class WebView::PageLinks : public TextViewDelegate {
public:
    explicit PageLinks(WebView& web) : web_(web) {}
    bool shouldInteractWithURL(TextView&, const std::string& url, TextRange) override {
        // The web view resolves the address and asks its own delegate, so the text view is told
        // not to act on the tap whatever that delegate answers.
        web_.simulateLinkTap(url);
        return false;
    }

private:
    WebView& web_;
};

WebView::WebView() : WebView(Rect()) {}

// links_ is created before the body runs because the text view is given a raw pointer to it.
WebView::WebView(Rect frame) : View(frame), links_(std::make_unique<PageLinks>(*this)) {
    setBackgroundColor(Color::whiteColor());
    page_ = std::make_shared<TextView>(bounds());
    page_->setEditable(false);
    page_->setBackgroundColor(std::nullopt);
    page_->setFont(kPageFont);
    page_->setTextContainerInset({8, 3, 8, 3});
    page_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    page_->setDelegate(links_.get());
    addSubview(page_);
}

// The text view is shared and may outlive this object, while links_ does not, so the raw delegate
// pointer is cleared.
WebView::~WebView() { page_->setDelegate(nullptr); }

// Gives the address of the latest accepted request, even while it loads or after it failed, rather
// than the page's text.
std::vector<std::string> WebView::displayedTexts() const {
    if (!request_) return {};
    return {request_->url};
}

ScrollView& WebView::scrollView() const { return *page_; }

Size WebView::contentSize() const { return page_->contentSize(); }

Size WebView::sizeThatFits(Size size) const {
    double w = size.width > 0 ? size.width : bounds().width();
    return Size{w, page_->sizeThatFits(Size{w, 0}).height};
}

void WebView::layoutSubviews() {
    View::layoutSubviews();
    page_->setFrame(bounds());
}

// Returns the lowercased scheme, or an empty string if there is no valid one. The first character
// must be a letter, so "/a:b" has none, while "localhost:80" yields "localhost". The casts matter
// because isalpha and isdigit are undefined for negative char values.
std::string WebView::schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        char c = url[i];
        bool ok = std::isalpha(static_cast<unsigned char>(c)) ||
                  (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
    }
    return Text::lowercase(url.substr(0, colon));
}

std::optional<std::string> WebView::pageOrigin() const {
    if (!pageURL_) return std::nullopt;
    const std::string& u = *pageURL_;
    std::string scheme = schemeOf(u);
    std::size_t start = scheme.size() + 1;
    // The empty scheme is tested first: for an empty address start would be 1, past the end, and
    // compare would throw. For "https", start is 6 here and 8 after the slashes.
    if (scheme.empty() || u.compare(start, 2, "//") != 0) return std::string("null");
    start += 2;
    std::size_t end = u.find_first_of("/?#\\", start);
    std::string authority = u.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The last "@" ends any user name and password, so only the host and port remain in the
    // origin.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (authority.empty() || scheme == "file") return std::string("null");
    return scheme + "://" + Text::lowercase(authority);
}

std::string WebView::pageTitle() const {
    auto doc = HtmlText::parse(pageHTML_);
    return doc ? doc->title : std::string();
}

std::string WebView::userAgent() const {
    // A custom agent wins even when it is empty, whereas an empty stored default is skipped.
    if (customUserAgent_) return *customUserAgent_;
    if (auto agent = UserDefaults::standard().stringForKey("UserAgent"); agent && !agent->empty()) return *agent;
    return kDefaultUserAgent;
}

std::string WebView::resolve(const std::string& href) const {
    if (!schemeOf(href).empty() || !pageURL_) return href;
    auto origin = pageOrigin();
    if (!origin || *origin == "null") return href;
    if (Text::hasPrefix(href, "//")) return schemeOf(*pageURL_) + ":" + href;
    if (Text::hasPrefix(href, "/")) return *origin + href;
    // The query is cut off first so that a slash inside it is not taken for a folder. On a page at
    // "/a/b?x=1/2", the link "c" becomes "/a/c" on the same origin.
    std::string base = pageURL_->substr(0, pageURL_->find_first_of("?#"));
    auto slash = base.rfind('/');
    // A page address without a path has its last slash inside the origin itself, so the link is
    // placed directly under the origin.
    if (slash == std::string::npos || slash < origin->size()) return *origin + "/" + href;
    return base.substr(0, slash + 1) + href;
}

void WebView::loadRequest(const std::string& url) { navigate(HttpRequest(url), WebViewNavigationType::Other, std::nullopt); }

void WebView::loadRequest(const HttpRequest& request) { navigate(request, WebViewNavigationType::Other, std::nullopt); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    // The base address becomes the page's address, so relative links in the given HTML resolve
    // against it.
    navigate(HttpRequest(baseURL.empty() ? "about:blank" : baseURL), WebViewNavigationType::Other, html);
}

bool WebView::simulateNavigation(const std::string& url, WebViewNavigationType type) {
    return navigate(HttpRequest(url), type, std::nullopt);
}

bool WebView::simulateLinkTap(const std::string& href) {
    return simulateNavigation(resolve(href), WebViewNavigationType::LinkClicked);
}

// Returns false only when the delegate refuses; lastURL_ has changed by then, but the running
// load, request_ and the history have not.
bool WebView::navigate(HttpRequest request, WebViewNavigationType type, std::optional<std::string> html) {
    lastURL_ = request.url;
    if (!request.header("User-Agent")) request.setHeader("User-Agent", userAgent());
    auto self = weak_from_this().lock();
    if (auto* d = delegate(); d && !d->shouldStartLoadWithRequest(*this, request, type)) return false;
    // Must run before request_ and html_ are replaced, so that the old load is reported as
    // cancelled while its own request is still in place.
    if (loading_) finish(WebViewError{kErrorCancelled, "NSURLErrorDomain", "cancelled"}, std::nullopt);
    const std::string url = request.url;
    request_ = request;
    loads_.push_back(std::move(request));
    html_ = std::move(html);
    if (type != WebViewNavigationType::BackForward && type != WebViewNavigationType::Reload) {
        // A new page drops the forward entries: with a, b, c and index 0, opening d leaves a, d
        // and index 1. A plain load of the address already last in the list adds no entry, but a
        // link click does.
        if (index_ + 1 < int(history_.size())) history_.resize(std::size_t(index_ + 1));
        if (history_.empty() || history_.back() != url || type != WebViewNavigationType::Other) {
            history_.push_back(url);
        }
        index_ = int(history_.size()) - 1;
    }
    loading_ = true;
    startDelivered_ = false;
    progress_ = 0;
    unsigned long id = ++loadId_;
    bool local = html_.has_value() || isLocal(url);
    // The queued step holds only a weak pointer, so a pending load does not keep the view alive.
    std::weak_ptr<View> weak = weak_from_this();
    auto step = [weak, id, local] {
        auto self = weak.lock();
        if (!self) return;
        auto& w = static_cast<WebView&>(*self);
        if (!w.loading_ || w.loadId_ != id) return;
        w.deliverStart();
        // didStartLoad may have stopped this load or begun another one.
        if (!w.loading_ || w.loadId_ != id) return;
        if (local) w.finish(std::nullopt, w.html_ ? *w.html_ : localPage(w.request_->url));
        else if (!Reachability::shared().isReachable())
            w.finish(WebViewError{kErrorNotConnectedToInternet, "NSURLErrorDomain",
                                  "The Internet connection appears to be offline."},
                     std::nullopt);
    };
    dispatchMainAsync(step);
    return true;
}

void WebView::deliverStart() {
    if (startDelivered_) return;
    startDelivered_ = true;
    if (auto* d = delegate()) d->didStartLoad(*this);
    if (loading_) setProgress(kInitialProgress);
}

// Progress only rises within a load; equal or lower values are dropped without telling the
// delegate.
void WebView::setProgress(double p) {
    p = std::clamp(p, 0.0, 1.0);
    if (p <= progress_) return;
    progress_ = p;
    if (auto* d = delegate()) d->didUpdateProgress(*this, p);
}

void WebView::finish(std::optional<WebViewError> error, std::optional<std::string> pageHTML) {
    auto self = weak_from_this().lock();
    // A load may be ended before its queued step has run; this makes sure the delegate hears of
    // the start first.
    deliverStart();
    loading_ = false;
    // A failed load leaves the previous page's address, HTML and drawing as they were.
    if (!error && request_) {
        const std::string& url = request_->url;
        bool cacheable = request_->method == "GET" && (schemeOf(url) == "http" || schemeOf(url) == "https");
        if (pageHTML && cacheable) UrlCache::shared().storeCachedResponse(url, Bytes(pageHTML->begin(), pageHTML->end()));
        // A load finished without HTML shows the cached copy of its address, or an empty page if
        // there is none.
        if (!pageHTML && cacheable)
            if (auto cached = UrlCache::shared().cachedResponse(url)) pageHTML = std::string(cached->begin(), cached->end());
        pageURL_ = url;
        pageHTML_ = pageHTML.value_or(std::string());
        showPage();
    }
    setProgress(1);
    if (auto* d = delegate()) {
        if (error) d->didFailLoadWithError(*this, *error);
        else d->didFinishLoad(*this);
    }
}

void WebView::showPage() {
    auto text = AttributedString::fromHTML(pageHTML_, kPageFont);
    page_->setAttributedText(text ? std::move(*text) : AttributedString());
    page_->setContentOffset({0, 0});
}

bool WebView::simulateProgress(double progress) {
    if (!loading_) return false;
    deliverStart();
    // Capped below 1 so that full progress is reported only by finish.
    setProgress(std::min(progress, 0.99));
    return true;
}

bool WebView::simulateFinishLoad(std::optional<std::string> html) {
    if (!loading_) return false;
    finish(std::nullopt, std::move(html));
    return true;
}

bool WebView::simulateFailLoad(const WebViewError& error) {
    if (!loading_) return false;
    finish(error, std::nullopt);
    return true;
}

void WebView::stopLoading() {
    loading_ = false;
    // Set directly and not through setProgress, so stopping makes no delegate call. The new
    // loadId_ makes a step still in the queue return early.
    progress_ = 1;
    ++loadId_;
}

void WebView::goBack() {
    if (!canGoBack()) return;
    --index_;
    // navigate leaves the index alone for this type, so it is moved beforehand and put back if the
    // delegate refuses.
    if (!navigate(HttpRequest(history_[std::size_t(index_)]), WebViewNavigationType::BackForward, std::nullopt)) ++index_;
}

void WebView::goForward() {
    if (!canGoForward()) return;
    ++index_;
    if (!navigate(HttpRequest(history_[std::size_t(index_)]), WebViewNavigationType::BackForward, std::nullopt)) --index_;
}

void WebView::reload() {
    // Passing html_ lets a page loaded from a string be shown again from the same text.
    if (request_) navigate(*request_, WebViewNavigationType::Reload, html_);
}

void WebView::removeAllCachedResponses() { UrlCache::shared().removeAllCachedResponses(); }

// Answers come from the handler, then from a stored result for the exact script text, then from
// the few expressions below. Those are compared without outer spaces and one final semicolon, so "
// document.title; " matches. Sizes are rounded up: 120.2 gives "121". Other scripts give an empty
// string.
std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    scripts_.push_back(script);
    if (scriptHandler_)
        if (auto answer = scriptHandler_(*this, script)) return *answer;
    if (auto it = jsResults_.find(script); it != jsResults_.end()) return it->second;
    std::string s = Text::trim(script);
    if (!s.empty() && s.back() == ';') s = Text::trim(s.substr(0, s.size() - 1));
    if (s == "document.title") return pageTitle();
    if (s == "document.body.scrollHeight" || s == "document.body.offsetHeight" ||
        s == "document.documentElement.scrollHeight")
        return std::to_string(long(std::ceil(contentSize().height)));
    if (s == "document.body.scrollWidth" || s == "document.body.offsetWidth" ||
        s == "document.documentElement.scrollWidth")
        return std::to_string(long(std::ceil(bounds().width())));
    return {};
}

}  // namespace pf
