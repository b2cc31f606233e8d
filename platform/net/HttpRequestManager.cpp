/*
 * Turns addresses and parameters into GET, form POST and multipart POST requests, and their
 * replies into values or errors. The request calls build address and body, then pass through
 * send(), which sets the time-out and reply limit and starts one operation per request. A copy of
 * the manager taken at that moment reads the reply, so later changes to the settings affect new
 * requests only.
 */
#include "platform/net/HttpRequestManager.h"

#include <cstring>
#include <variant>

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"

namespace pf {

namespace {

void append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// A name inside a quoted multipart header parameter: a quote or a line break would end
// the parameter or the header early, so they are escaped as a browser does.
std::string quotedParameter(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out.push_back(c);
    }
    return out;
}

// Two 32-bit draws fill the eight bytes, at offsets 0 and 4. A new boundary is drawn for each
// body, and the body is not searched for it.
std::string makeBoundary() {
    std::uint8_t random[8];
    for (std::size_t i = 0; i < sizeof random; i += 4) {
        std::uint32_t v = Crypto::randomUInt32();
        std::memcpy(random + i, &v, 4);
    }
    return "Boundary+" + Crypto::hex(random, false);
}

}  // namespace

HttpRequestManager::HttpRequestManager(std::optional<std::string> baseUrl) : baseUrl_(std::move(baseUrl)) {}

std::string HttpRequestManager::resolve(const std::string& url) const {
    if (!baseUrl_ || baseUrl_->empty() || url.find("://") != std::string::npos) return url;
    std::string base = *baseUrl_;
    if (!url.empty() && url[0] == '/') {
        auto scheme = base.find("://");
        // The search starts past the three characters of "://", or its own slashes would be taken
        // for the end of the host.
        auto hostEnd = scheme == std::string::npos ? std::string::npos : base.find('/', scheme + 3);
        return (hostEnd == std::string::npos ? base : base.substr(0, hostEnd)) + url;
    }
    if (base.back() != '/') base.push_back('/');
    return base + url;
}

// Keys and values are escaped before they are joined, so a value of x&y becomes x%26y and cannot
// start another pair. Pairs follow the iteration order of Dict, and no parameters give an empty
// string.
std::string HttpRequestManager::queryString(const Dict& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        if (!out.empty()) out.push_back('&');
        out += Http::percentEscape(key);
        out.push_back('=');
        out += Http::percentEscape(value.description());
    }
    return out;
}

// With no parameters and no file field, the closing delimiter is the whole body.
Bytes HttpRequestManager::multipartBody(const std::string& boundary, const Dict& params, const std::string& fileField,
                                        const std::string& fileName, const std::string& mimeType,
                                        const Bytes& fileBytes) {
    Bytes body;
    for (const auto& [key, value] : params) {
        append(body, "--" + boundary + "\r\n");
        append(body, "Content-Disposition: form-data; name=\"" + quotedParameter(key) + "\"\r\n\r\n");
        append(body, value.description());
        append(body, "\r\n");
    }
    if (fileField.empty()) {  // text parts only
        append(body, "--" + boundary + "--\r\n");
        return body;
    }
    append(body, "--" + boundary + "\r\n");
    append(body, "Content-Disposition: form-data; name=\"" + quotedParameter(fileField) + "\"; filename=\"" +
                     quotedParameter(fileName) + "\"\r\n");
    append(body, "Content-Type: " + quotedParameter(mimeType) + "\r\n\r\n");
    body.insert(body.end(), fileBytes.begin(), fileBytes.end());
    // The line break before the closing delimiter belongs to the delimiter, so a reader does not
    // count it as file data; without it the delimiter would run on from the last file byte.
    append(body, "\r\n--" + boundary + "--\r\n");
    return body;
}

// The checks run from the outside in: transport, status, mode, content type, JSON. Raw mode
// returns before the last two, so it takes any content type and even an empty body.
std::variant<Value, HttpError> HttpRequestManager::readResponse(const HttpResponse& response) const {
    if (!response.ok()) return response.error;
    if (response.statusCode < 200 || response.statusCode > 299) return httpStatusError(response.statusCode);
    if (responseMode_ == ResponseMode::RawBytes) return Value(response.body);
    std::string mime = response.mimeType();
    // mimeType() is lower case and has no parameters, so "application/json; charset=utf-8"
    // matches, while an entry with capitals in the set never would. A reply without the field
    // yields "", which the default set refuses.
    if (!acceptableContentTypes_.count(mime)) {
        HttpError e;
        e.code = HttpErrorCode::CannotDecodeContentData;
        e.statusCode = response.statusCode;
        e.message = "Request failed: unacceptable content-type: " + (mime.empty() ? std::string("(none)") : mime);
        return e;
    }
    // An empty body or a bare null says nothing: no caller can read an answer from it, so it
    // is a reply that could not be read, never an empty success.
    auto parsed = Json::parse(response.bodyText());
    if (!parsed || parsed->isNull()) {
        HttpError e;
        e.code = HttpErrorCode::CannotParseResponse;
        e.statusCode = response.statusCode;
        e.message = "The data couldn't be read because it isn't in the correct format.";
        return e;
    }
    return std::move(*parsed);
}

std::shared_ptr<HttpRequestOperation> HttpRequestManager::send(HttpRequest request, Success success,
                                                               Failure failure,
                                                               std::optional<std::size_t> maxReplyBytes) {
    request.timeoutSeconds = timeoutSeconds_;
    request.maxBodyBytes = maxReplyBytes.value_or(maxReplyBytes_);
    // The reader is copied into the operation so that a manager that goes away does not
    // take its requests' settings with it.
    HttpRequestManager reader = *this;
    // The watcher also runs when the caller passed no success callback, but not for a reply that
    // could not be read. Such a reply reaches failure although the operation itself counted it as
    // a success.
    auto onSuccess = [reader, success, failure](const HttpResponse& response) {
        auto result = reader.readResponse(response);
        if (auto* v = std::get_if<Value>(&result)) {
            if (success) success(*v);
            if (reader.replyWatcher_) reader.replyWatcher_(*v);
        } else if (failure) {
            failure(std::get<HttpError>(result));
        }
    };
    auto onFailure = [failure](const HttpError& error, const HttpResponse*) {
        if (failure) failure(error);
    };
    return HttpRequestOperation::start(std::move(request), std::move(onSuccess), std::move(onFailure));
}

std::shared_ptr<HttpRequestOperation> HttpRequestManager::GET(const std::string& url, const Dict& params,
                                                              Success success, Failure failure,
                                                              std::optional<std::size_t> maxReplyBytes) {
    std::string address = resolve(url);
    if (!params.empty()) {
        std::string q = queryString(params);
        // Joins the query to whatever the address already holds: "list" gives "list?a=1",
        // "list?x=2" gives "list?x=2&a=1", and "list?" gets no second question mark.
        address += address.find('?') == std::string::npos ? "?" : (address.back() == '?' || address.back() == '&' ? "" : "&");
        address += q;
    }
    HttpRequest request(address, "GET");
    return send(std::move(request), std::move(success), std::move(failure), maxReplyBytes);
}

std::shared_ptr<HttpRequestOperation> HttpRequestManager::POST(const std::string& url, const Dict& params,
                                                               Success success, Failure failure,
                                                               std::optional<std::size_t> maxReplyBytes) {
    HttpRequest request(resolve(url), "POST");
    request.setBody(queryString(params));
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setHeader("Content-Length", std::to_string(request.body.size()));
    return send(std::move(request), std::move(success), std::move(failure), maxReplyBytes);
}

std::shared_ptr<HttpRequestOperation> HttpRequestManager::POST(const std::string& url, const Dict& params,
                                                               const std::string& fileField,
                                                               const std::string& fileName,
                                                               const std::string& mimeType, const Bytes& fileBytes,
                                                               Success success, Failure failure) {
    HttpRequest request(resolve(url), "POST");
    std::string boundary = makeBoundary();
    // The same boundary goes into body and header; a reader could not split the parts if they
    // differed.
    request.body = multipartBody(boundary, params, fileField, fileName, mimeType, fileBytes);
    request.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.setHeader("Content-Length", std::to_string(request.body.size()));
    return send(std::move(request), std::move(success), std::move(failure));
}

}  // namespace pf
