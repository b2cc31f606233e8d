#pragma once
// One asynchronous HTTP exchange that hands back the raw reply bytes. It runs on an
// HTTP worker thread; exactly one of its callbacks runs, on the main queue: success for
// a status of 200 to 299, failure for anything else (an error status such as a SOAP
// fault's 500, a transport error, a time-out). After cancel() neither runs.
// The operation keeps itself alive until its callback has returned; each operation owns
// its request, its response and its callbacks.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/net/Http.h"

namespace pf {

class HttpRequestOperation : public std::enable_shared_from_this<HttpRequestOperation> {
public:
    using Success = std::function<void(const HttpResponse& response)>;
    // The response is null when no HTTP answer arrived (no connection, time-out).
    using Failure = std::function<void(const HttpError& error, const HttpResponse* response)>;

    // Makes the operation and starts it at once.
    static std::shared_ptr<HttpRequestOperation> start(HttpRequest request, Success success, Failure failure);

    explicit HttpRequestOperation(HttpRequest request);
    HttpRequestOperation(const HttpRequestOperation&) = delete;
    HttpRequestOperation& operator=(const HttpRequestOperation&) = delete;

    // Starts a made operation; a second start does nothing.
    void start(Success success, Failure failure);
    void cancel();
    bool isCancelled() const { return cancelled_.load(); }
    bool isFinished() const;

    const HttpRequest& request() const { return request_; }
    // The response once the callback has been called.
    std::optional<HttpResponse> response() const;

private:
    void deliver(HttpResponse response);

    const HttpRequest request_;
    std::atomic<bool> cancelled_{false};
    mutable std::recursive_mutex mutex_;
    bool started_ = false;
    bool finished_ = false;
    Success success_;
    Failure failure_;
    std::optional<HttpResponse> response_;
};

// The error an operation reports for an HTTP status outside 200 to 299.
HttpError httpStatusError(int statusCode);

}  // namespace pf
