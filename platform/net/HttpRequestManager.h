#pragma once
// The request manager of the HTTP client: GET with query parameters, form POST, multipart
// POST with one file part, and a reply reader. In JSON mode (the default) a reply is
// accepted only with a status of 200 to 299 and the content type "application/json",
// "text/json" or "text/javascript", and it must parse as JSON other than a bare null (an
// empty body or "null" is a reply that could not be read); anything else reaches the
// failure callback. In raw mode the success callback
// gets the body as a data value. A reply longer than the request's limit (the manager's
// maxReplyBytes unless the call gives its own) fails with DataLengthExceedsMaximum.
// Callbacks run on the main queue; each request has its own operation, which the caller
// may cancel.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/core/Value.h"
#include "platform/net/HttpRequestOperation.h"

namespace pf {

class HttpRequestManager {
public:
    enum class ResponseMode { Json, RawBytes };
    using Success = std::function<void(const Value& responseObject)>;
    using Failure = std::function<void(const HttpError& error)>;

    explicit HttpRequestManager(std::optional<std::string> baseUrl = std::nullopt);

    const std::optional<std::string>& baseUrl() const { return baseUrl_; }
    void setBaseUrl(std::optional<std::string> url) { baseUrl_ = std::move(url); }
    ResponseMode responseMode() const { return responseMode_; }
    void setResponseMode(ResponseMode mode) { responseMode_ = mode; }
    const std::set<std::string>& acceptableContentTypes() const { return acceptableContentTypes_; }
    void setAcceptableContentTypes(std::set<std::string> types) { acceptableContentTypes_ = std::move(types); }
    double timeoutSeconds() const { return timeoutSeconds_; }
    void setTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }
    std::size_t maxReplyBytes() const { return maxReplyBytes_; }
    void setMaxReplyBytes(std::size_t bytes) { maxReplyBytes_ = bytes; }
    // Sees each reply read (the object a success callback gets) once that callback has had
    // it: the owner of the manager hears every reply of its requests in one place. Requests
    // started before it is set go without it.
    void setReplyWatcher(Success watcher) { replyWatcher_ = std::move(watcher); }

    // The parameters go into the address's query, each key and value escaped on its own.
    // maxReplyBytes: this request's own limit on the reply body, when given.
    std::shared_ptr<HttpRequestOperation> GET(const std::string& url, const Dict& params, Success success,
                                              Failure failure, std::optional<std::size_t> maxReplyBytes = {});
    // application/x-www-form-urlencoded body.
    std::shared_ptr<HttpRequestOperation> POST(const std::string& url, const Dict& params, Success success,
                                               Failure failure, std::optional<std::size_t> maxReplyBytes = {});
    // multipart/form-data body: one part per parameter, then the file part (none when
    // fileField is empty).
    std::shared_ptr<HttpRequestOperation> POST(const std::string& url, const Dict& params,
                                               const std::string& fileField, const std::string& fileName,
                                               const std::string& mimeType, const Bytes& fileBytes,
                                               Success success, Failure failure);

    // Building blocks, also used by the tests.
    std::string resolve(const std::string& url) const;
    static std::string queryString(const Dict& params);
    static Bytes multipartBody(const std::string& boundary, const Dict& params, const std::string& fileField,
                               const std::string& fileName, const std::string& mimeType, const Bytes& fileBytes);
    // The reply reader: the object for a reply, or the error that makes it a failure.
    std::variant<Value, HttpError> readResponse(const HttpResponse& response) const;

private:
    std::shared_ptr<HttpRequestOperation> send(HttpRequest request, Success success, Failure failure,
                                               std::optional<std::size_t> maxReplyBytes = {});

    std::optional<std::string> baseUrl_;
    ResponseMode responseMode_ = ResponseMode::Json;
    std::set<std::string> acceptableContentTypes_{"application/json", "text/json", "text/javascript"};
    double timeoutSeconds_ = 60.0;
    std::size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
    Success replyWatcher_;
};

}  // namespace pf
