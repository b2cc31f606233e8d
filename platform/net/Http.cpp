/*
 * Runs HTTP transfers through libcurl, blocking the calling thread, and adds a background queue
 * plus helpers for header fields and percent escapes. perform checks the request and sets up a
 * handle; libcurl then calls onHeaderLine, onBody and onProgress, which share one Transfer living
 * on perform's stack. Header fields are gathered first, the head goes to onResponse at most once
 * and before any body bytes, and the body goes to onData or collects in the response. Failures
 * come back as an error inside the response. runInBackground sets up libcurl and registers the
 * work with OutsideWork before queueing it for detached worker threads.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/OutsideWork.h"
#include "platform/core/Text.h"

namespace pf {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, so bytes above 0x7F go through unsigned char
    // first.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// The first match wins when a name occurs more than once, and the value is returned as a copy, so
// it stays valid if the fields change later.
std::optional<std::string> findField(const HeaderFields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (Http::sameFieldName(n, name)) return v;
    return std::nullopt;
}

// Threads arriving together wait in call_once until the set-up has finished, so none goes on with
// libcurl half initialised.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpError makeError(HttpErrorCode code, std::string message) {
    HttpError e;
    e.code = code;
    e.message = std::move(message);
    return e;
}

HttpError tooLongError() {
    return makeError(HttpErrorCode::DataLengthExceedsMaximum, "The reply is longer than the request allows.");
}

// Folds libcurl's result codes into the platform's smaller set; codes without a case keep
// libcurl's own text under Unknown. A body refused for its length does not come through here,
// because perform tests tooLong first.
HttpError errorFromCurl(CURLcode rc) {
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return makeError(HttpErrorCode::TimedOut, "The request timed out.");
    case CURLE_COULDNT_CONNECT:
        return makeError(HttpErrorCode::CannotConnectToHost, "Could not connect to the server.");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return makeError(HttpErrorCode::CannotFindHost,
                         "A server with the specified hostname could not be found.");
    case CURLE_URL_MALFORMAT:
        return makeError(HttpErrorCode::BadURL, "bad URL");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return makeError(HttpErrorCode::UnsupportedURL, "unsupported URL");
    // Raised when onProgress returns nonzero, which it does once the caller's cancelled flag is
    // set.
    case CURLE_ABORTED_BY_CALLBACK:
        return makeError(HttpErrorCode::Cancelled, "cancelled");
    case CURLE_TOO_MANY_REDIRECTS:
        return makeError(HttpErrorCode::HTTPTooManyRedirects, "too many HTTP redirects");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return makeError(HttpErrorCode::SecureConnectionFailed,
                         "An SSL error has occurred and a secure connection to the server cannot be made.");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return makeError(HttpErrorCode::NetworkConnectionLost, "The network connection was lost.");
    case CURLE_WEIRD_SERVER_REPLY:
        return makeError(HttpErrorCode::BadServerResponse, "bad server response");
    default:
        return makeError(HttpErrorCode::Unknown, curl_easy_strerror(rc));
    }
}

// State of one transfer; nothing here is shared with another request.
struct Transfer {
    const HttpRequest* request = nullptr;
    const HttpTransferHooks* hooks = nullptr;
    HttpResponse response;
    // Set by perform for GET and HEAD only; with other methods a 3xx reply is itself the answer
    // and its body is delivered.
    bool follows = false;
    bool headDelivered = false;
    std::size_t received = 0;  // bytes of the answer's body so far
    // Needed because libcurl reports a short return from onBody only as a general write error; the
    // flag tells perform the real cause.
    bool tooLong = false;      // the body passed the request's limit

    bool isRedirectBeingFollowed() const {
        int s = response.statusCode;
        // 304 answers a conditional request and leads nowhere, and a 3xx without Location gives
        // libcurl no address to go to, so both count as final answers.
        return follows && s >= 300 && s < 400 && s != 304 && findField(response.headerFields, "Location");
    }
    // The answer's Content-Length is over the limit: refused before any of it is taken.
    bool announcesTooLong() const {
        const auto length = findField(response.headerFields, "Content-Length");
        // A missing, empty or non-numeric length announces nothing; the running count in onBody
        // then enforces the limit alone.
        if (!length || length->empty() || length->find_first_not_of("0123456789") != std::string::npos) return false;
        // Nineteen digits always fit in 64 bits (the largest is 9999999999999999999, below 2^64),
        // so strtoull sees only values it can hold; anything longer is treated as over the limit
        // without being parsed.
        return length->size() > 19 || std::strtoull(length->c_str(), nullptr, 10) > request->maxBodyBytes;
    }
    // Called before each piece of body and again after a successful transfer, so an answer without
    // a body still reaches onResponse; the flag keeps it to one call.
    void deliverHead() {
        if (headDelivered) return;
        headDelivered = true;
        if (hooks->onResponse) hooks->onResponse(response);
    }
};

// libcurl hands over one header line at a time, line ending included and without a terminating
// null. Returning n says the line was taken; any other count would abort the transfer.
std::size_t onHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response begins (an interim 100 or a redirect came before): start afresh.
        t->response.headerFields.clear();
        auto sp = line.find(' ');
        // For "HTTP/1.1 404 Not Found" the space is at 8 and the three characters from 9 give 404.
        // The copy into a string supplies the null that atoi needs.
        t->response.statusCode = sp == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(sp + 1, 3)).c_str());
        return n;
    }
    auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
        t->response.headerFields.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->isRedirectBeingFollowed()) return n;  // the body of a hop is not the answer
    // Tested only before the first bytes are accepted, so an oversized answer is refused before
    // onResponse or onData hears of it.
    if (t->received == 0 && t->announcesTooLong()) {
        t->tooLong = true;
        return 0;
    }
    // received never exceeds maxBodyBytes, so the subtraction cannot wrap, while adding n to
    // received could. With a limit of 100 and 90 received, 10 more bytes pass and 11 are refused.
    if (n > t->request->maxBodyBytes - t->received) {
        // Refused as soon as it passes the limit: returning short ends the transfer.
        t->tooLong = true;
        return 0;
    }
    t->received += n;
    t->deliverHead();
    auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    if (t->hooks->onData)
        t->hooks->onData(bytes, n);
    else
        t->response.body.insert(t->response.body.end(), bytes, bytes + n);
    return n;
}

// libcurl also calls this while no data moves, so a stalled transfer can be cancelled too. It runs
// on the transferring thread while another may set the flag, hence the atomic load.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->hooks->cancelled && t->hooks->cancelled->load() ? 1 : 0;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// An address the platform would refuse to make: empty, or holding spaces, control
// characters or non-ASCII bytes (callers escape those themselves).
bool isWellFormedUrl(std::string_view url) {
    if (url.empty()) return false;
    // The unsigned type matters: as signed char, bytes from 0x80 up would be negative and compare
    // differently. The upper bound also shuts out DEL (0x7F).
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

bool isHttpUrl(std::string_view url) {
    std::string l = lower(url.substr(0, 8));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

// Owns the header list. libcurl keeps only the pointer, so the list has to outlive the transfer
// that uses it.
struct SList {
    curl_slist* list = nullptr;
    ~SList() { curl_slist_free_all(list); }
    void add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

// The worker threads of the asynchronous clients: made on demand up to the cap, kept
// for the process once made.
class WorkerPool {
public:
    static WorkerPool& shared() {
        static WorkerPool* pool = new WorkerPool();  // threads may outlive static destruction
        return *pool;
    }
    void submit(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
        // Compares waiting work with waiting threads, not with threads in total. With one idle
        // worker, a first job starts no thread; a second one queued before that worker wakes makes
        // 2 > 1 and starts another. At the cap, work waits in the queue.
        if (static_cast<int>(work_.size()) > idle_ && threads_ < Http::kMaxWorkers) {
            ++threads_;
            std::thread([this] { loop(); }).detach();
        }
        cv_.notify_one();
    }

private:
    void loop() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex_);
                // Raised and lowered under the mutex, so submit sees a consistent count. A thread
                // finding work already queued passes straight through the wait.
                ++idle_;
                cv_.wait(lock, [this] { return !work_.empty(); });
                --idle_;
                fn = std::move(work_.front());
                work_.pop_front();
            }
            // Runs with the mutex released; otherwise a long transfer would hold up submit and the
            // other workers.
            fn();
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> work_;
    int threads_ = 0;
    int idle_ = 0;
};

}  // namespace

// Replaces the value of the first field with this name, keeping its place and original spelling;
// further fields of the same name stay. addHeader, by contrast, always appends.
void HttpRequest::setHeader(const std::string& name, const std::string& value) {
    for (auto& [n, v] : headerFields) {
        if (Http::sameFieldName(n, name)) {
            v = value;
            return;
        }
    }
    headerFields.emplace_back(name, value);
}

void HttpRequest::addHeader(const std::string& name, const std::string& value) {
    headerFields.emplace_back(name, value);
}

std::optional<std::string> HttpRequest::header(const std::string& name) const {
    return findField(headerFields, name);
}

void HttpRequest::setBody(std::string_view text) { body.assign(text.begin(), text.end()); }

std::optional<std::string> HttpResponse::header(const std::string& name) const {
    return findField(headerFields, name);
}

std::string HttpResponse::mimeType() const {
    auto ct = header("Content-Type");
    if (!ct) return "";
    std::string_view v(*ct);
    // "Text/HTML; charset=utf-8" gives "text/html". Without a semicolon find returns npos and
    // substr takes the whole value.
    return lower(trim(v.substr(0, v.find(';'))));
}

bool Http::sameFieldName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The schemes a redirect may lead to: a request begun over https may not drop to http, while one
// begun over http may go to either.
std::string Http::redirectSchemes(std::string_view url) {
    constexpr std::string_view kSecure = "https:";
    const bool secure = url.size() >= kSecure.size() && sameFieldName(url.substr(0, kSecure.size()), kSecure);
    return secure ? "https" : "http,https";
}

HttpResponse Http::perform(const HttpRequest& request, const HttpTransferHooks& hooks) {
    initCurlOnce();
    Transfer t;
    t.request = &request;
    t.hooks = &hooks;
    // Set before the checks, so a refused request still names its address; a successful transfer
    // replaces it with the address finally reached.
    t.response.url = request.url;

    if (!isWellFormedUrl(request.url)) {
        t.response.error = makeError(HttpErrorCode::BadURL, "bad URL");
        return t.response;
    }
    if (!isHttpUrl(request.url)) {
        t.response.error = makeError(HttpErrorCode::UnsupportedURL, "unsupported URL");
        return t.response;
    }
    for (const auto& [n, v] : request.headerFields) {
        if (n.empty() || hasLineBreak(n) || hasLineBreak(v) || n.find(':') != std::string::npos) {
            // A line break would let a value start a header or a body of its own.
            t.response.error = makeError(HttpErrorCode::Unknown, "invalid header field: " + n);
            return t.response;
        }
    }
    if (hooks.cancelled && hooks.cancelled->load()) {
        t.response.error = makeError(HttpErrorCode::Cancelled, "cancelled");
        return t.response;
    }

    CURL* curl = curl_easy_init();
    if (!curl) {
        t.response.error = makeError(HttpErrorCode::Unknown, "could not start a transfer");
        return t.response;
    }

    const std::string& method = request.method.empty() ? std::string("GET") : request.method;
    const bool isGet = method == "GET";
    const bool isHead = method == "HEAD";
    // A body set on GET or HEAD is ignored. POST sends one even when empty, while other methods
    // such as DELETE send one only if there are bytes.
    const bool sendsBody = !isGet && !isHead && (method == "POST" || !request.body.empty());

    SList headers;
    for (const auto& [n, v] : request.headerFields)
        headers.add(v.empty() ? n + ";" : n + ": " + v);  // "Name;" sends an empty value
    // A name with a colon and no value tells libcurl to leave out the header it would add itself,
    // so the server sees only what the caller set.
    if (!request.header("Accept")) headers.add("Accept:");
    if (!request.header("Expect")) headers.add("Expect:");
    if (sendsBody && !request.header("Content-Type")) headers.add("Content-Type:");

    char errbuf[CURL_ERROR_SIZE] = {0};
    static const char kEmpty[] = "";
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for timeouts, which would not work with transfers on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const std::string redirects = Http::redirectSchemes(request.url);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str());
    // Requests to the local machine go direct even when the environment names a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    if (request.timeoutSeconds > 0) {
        // Zero would mean no limit to libcurl, so a tiny timeout is raised: 0.0004 s is 0.4 ms,
        // cut to 0, then made 1. A timeout of zero or less skips the option and sets no overall
        // limit.
        long ms = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Progress reporting is off by default; without this line onProgress would not be called and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    if (isGet || isHead) {
        t.follows = true;
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        // A sixth redirect ends the transfer with HTTPTooManyRedirects.
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Has to follow CURLOPT_HTTPGET, which switches NOBODY off again.
        if (isHead) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    if (!isGet && !isHead) {
        if (sendsBody) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // A null pointer would make libcurl fetch the body from its read callback, so an empty
            // body still gets a real address. The bytes are not copied; request must stay alive
            // until the transfer ends.
            const char* data = request.body.empty() ? kEmpty : reinterpret_cast<const char*>(request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        // Changes only the method's name on the wire: PUT with a body travels as a renamed POST,
        // DELETE without one as a renamed GET.
        if (method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        t.response.statusCode = static_cast<int>(code);
        char* effective = nullptr;
        // The address belongs to the handle, so it is copied into the response before
        // curl_easy_cleanup frees it.
        if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
            t.response.url = effective;
        t.deliverHead();
    } else {
        // tooLong is asked first because rc holds just a write error in that case. After other
        // failures, such as a lost connection, body bytes already gathered stay in the response
        // beside the error.
        t.response.error = t.tooLong ? tooLongError() : errorFromCurl(rc);
        if (t.response.error.code == HttpErrorCode::DataLengthExceedsMaximum) {
            // Nothing of a refused reply is kept.
            t.response.body.clear();
            t.response.body.shrink_to_fit();
        } else if (rc == CURLE_ABORTED_BY_CALLBACK || rc == CURLE_OPERATION_TIMEDOUT) {
            // A transfer cut short has no answer, even when part of one had arrived.
            t.response.body.clear();
        }
    }
    curl_easy_cleanup(curl);
    return std::move(t.response);  // the body can be megabytes: not copied
}

HttpResponse Http::sendSynchronous(const HttpRequest& request) {
    // No hooks are filled in; without onData, onBody collects the bytes in the response, where
    // sendSynchronousBody picks them up.
    HttpTransferHooks hooks;
    return perform(request, hooks);
}

// A successful reply with an empty body gives an empty value, which differs from the nullopt of a
// failed one.
std::optional<Bytes> Http::sendSynchronousBody(const HttpRequest& request) {
    HttpResponse r = sendSynchronous(request);
    if (!r.succeeded()) return std::nullopt;
    return std::move(r.body);
}

void Http::runInBackground(std::function<void()> work) {
    // libcurl's global set-up runs on the caller's thread before any worker can start a
    // transfer: done first on a worker, it could still be running while the process exits
    // and the TLS library tears down underneath it.
    initCurlOnce();
    // The main loop counts the transfer as out until its result has been posted back.
    OutsideWork::begin();
    // begin has already run on the caller's thread, so work still queued counts as out. work has
    // to post its result before it returns, since end follows at once.
    WorkerPool::shared().submit([work = std::move(work)] {
        work();
        OutsideWork::end();
    });
}

// "/", "&", "=", "+" and "?" are not among the characters kept, so this suits a single component
// and not a whole address.
std::string Http::percentEscape(std::string_view text) { return Text::percentEscapeKeeping(text, "-._~,;:@$'()*"); }

// Decodes in one pass: "%4A" becomes 4 * 16 + 10 = 74, "J", and "%2541" becomes "%41" without
// being decoded again. "+" stays as it is.
std::string Http::percentUnescape(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it, as in "50%" or "%zz", is copied unchanged; the
        // length test comes first so the digits are never read past the end.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace pf
