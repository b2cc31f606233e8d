#pragma once
// HTTP over libcurl: the request and response records, the blocking send, and the
// worker threads that the asynchronous clients (HttpRequestOperation, UrlConnection,
// HttpRequestManager) run their exchanges on.
//
// What goes on the wire: the request line, then "Host" (only when the caller gave none),
// then exactly the caller's header fields in the caller's order, then "Content-Length"
// when the request has a body and the caller gave none. curl's own "Accept:", "Expect:"
// and, for a body, "Content-Type:" are suppressed unless the caller gave them; no
// "User-Agent" is sent unless the caller gives one. GET and HEAD follow redirects (up to
// five), other methods hand the redirect reply back as it is. Only http and https, and a
// redirect never leaves https (redirectSchemes).
// A reply body longer than the request's maxBodyBytes (announced by Content-Length or
// counted as it arrives) ends the transfer as soon as it passes the limit: the exchange
// fails with DataLengthExceedsMaximum and no body, and nothing of it reaches the caller.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace pf {

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

// The largest reply body a request takes when its caller sets no limit of its own
// (HttpRequest::maxBodyBytes). The service clients set a limit suited to each kind of reply.
inline constexpr std::size_t kDefaultMaxReplyBytes = 16 * 1024 * 1024;

// We keep no HTTP cache; the policy is recorded so that callers can state what they ask.
enum class CachePolicy {
    UseProtocolCachePolicy,
    ReloadIgnoringLocalCacheData,
    ReloadIgnoringLocalAndRemoteCacheData,
    ReturnCacheDataElseLoad,
};

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HeaderFields headerFields;  // sent in this order, names and values as given
    Bytes body;
    double timeoutSeconds = 60.0;
    CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
    // The longest reply body taken (the final answer's; bodies of followed redirects are
    // not kept and not counted).
    std::size_t maxBodyBytes = kDefaultMaxReplyBytes;

    HttpRequest() = default;
    explicit HttpRequest(std::string u, std::string m = "GET") : url(std::move(u)), method(std::move(m)) {}

    // Replaces the value of a field already present (any letter case, keeping its
    // place) or appends the field.
    void setHeader(const std::string& name, const std::string& value);
    // Appends the field even when one of that name is present.
    void addHeader(const std::string& name, const std::string& value);
    std::optional<std::string> header(const std::string& name) const;
    void setBody(std::string_view text);
};

// Error codes follow the platform's URL-loading error numbers, so that a code shown or
// logged reads the same as on the phone.
enum class HttpErrorCode : int {
    None = 0,
    Unknown = -1,
    Cancelled = -999,
    BadURL = -1000,
    TimedOut = -1001,
    UnsupportedURL = -1002,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005,
    HTTPTooManyRedirects = -1007,
    NotConnectedToInternet = -1009,
    BadServerResponse = -1011,      // also: a status outside 200-299 where one is required
    CannotDecodeContentData = -1016,  // also: a content type the reader does not accept
    DataLengthExceedsMaximum = -1103,  // the reply body is longer than the request allows
    SecureConnectionFailed = -1200,
    CannotParseResponse = 3840,     // the reply body is not JSON
};

struct HttpError {
    HttpErrorCode code = HttpErrorCode::None;
    std::string message;
    int statusCode = 0;  // the HTTP status, when the error is about one

    explicit operator bool() const { return code != HttpErrorCode::None; }
};

struct HttpResponse {
    int statusCode = 0;
    std::string url;  // the address answered, after redirects
    HeaderFields headerFields;
    Bytes body;
    HttpError error;  // transport error; an HTTP error status is not one

    // True when the exchange completed, whatever the HTTP status.
    bool ok() const { return error.code == HttpErrorCode::None; }
    // True when the exchange completed with a success status (2xx): only then is the body
    // the reply that was asked for.
    bool succeeded() const { return ok() && statusCode >= 200 && statusCode <= 299; }
    std::optional<std::string> header(const std::string& name) const;
    // The media type of "Content-Type", lower case, without parameters ("" when none).
    std::string mimeType() const;
    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

// Hooks for a transfer that is watched while it runs.
struct HttpTransferHooks {
    // Polled during the transfer; true aborts it with HttpErrorCode::Cancelled.
    const std::atomic<bool>* cancelled = nullptr;
    // Called on the transfer thread once the final response's head has arrived.
    std::function<void(const HttpResponse& head)> onResponse;
    // When set, body bytes go here as they arrive instead of into HttpResponse::body (the
    // request's maxBodyBytes bounds them all the same).
    std::function<void(const std::uint8_t* data, std::size_t size)> onData;
};

class Http {
public:
    // Runs the exchange on the calling thread, bounded by the request's time-out.
    static HttpResponse sendSynchronous(const HttpRequest& request);
    // The body of a reply with a success status (2xx); nothing when the exchange failed (no
    // connection, time-out, bad address) or the server answered with an error status, whose
    // page is not the reply asked for, whatever it holds.
    static std::optional<Bytes> sendSynchronousBody(const HttpRequest& request);
    static HttpResponse perform(const HttpRequest& request, const HttpTransferHooks& hooks);

    // Runs work on one of the HTTP worker threads (at most kMaxWorkers at once; more
    // work waits for a free one).
    static void runInBackground(std::function<void()> work);
    static constexpr int kMaxWorkers = 16;

    // Percent-escapes every byte outside A-Z a-z 0-9 - . _ ~ , ; : @ $ ' ( ) * as %XX
    // (upper-case hex); used for each query or form key and value on its own.
    static std::string percentEscape(std::string_view text);
    static std::string percentUnescape(std::string_view text);

    // Case-insensitive ASCII comparison of header names.
    static bool sameFieldName(std::string_view a, std::string_view b);

    // The schemes a redirect of a request to url may lead to (curl's protocol list): from
    // https only https, so what was sent over a secure connection never goes on in plain
    // text; from anything else http and https.
    static std::string redirectSchemes(std::string_view url);
};

}  // namespace pf
