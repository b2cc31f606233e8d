/*
 * Runs one exchange on a worker thread and hands its outcome to one of two callbacks on the main
 * queue. The path is start(), the worker, then deliver(), which separates transport errors,
 * statuses outside 2xx and successes. cancel() can cut in between, so the cancelled flag is looked
 * at before the start, during the transfer, after it and again at delivery.
 */
#include "platform/net/HttpRequestOperation.h"

#include "platform/core/RunLoop.h"

namespace pf {

namespace {

const char* statusText(int code) {
    switch (code) {
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 403: return "forbidden";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 408: return "request timed out";
    case 500: return "internal server error";
    case 501: return "unimplemented";
    case 502: return "bad gateway";
    case 503: return "service unavailable";
    case 504: return "gateway timed out";
    default: return code >= 300 && code < 400 ? "redirected" : "error";
    }
}

}  // namespace

// A 404 reads "Request failed: not found (404)"; codes without a text of their own read
// "redirected" from 300 to 399 and "error" otherwise.
HttpError httpStatusError(int statusCode) {
    HttpError e;
    e.code = HttpErrorCode::BadServerResponse;
    e.statusCode = statusCode;
    e.message = "Request failed: " + std::string(statusText(statusCode)) + " (" + std::to_string(statusCode) + ")";
    return e;
}

HttpRequestOperation::HttpRequestOperation(HttpRequest request) : request_(std::move(request)) {}

std::shared_ptr<HttpRequestOperation> HttpRequestOperation::start(HttpRequest request, Success success,
                                                                  Failure failure) {
    auto op = std::make_shared<HttpRequestOperation>(std::move(request));
    op->start(std::move(success), std::move(failure));
    return op;
}

void HttpRequestOperation::start(Success success, Failure failure) {
    {
        std::lock_guard lock(mutex_);
        if (started_ || cancelled_) return;
        started_ = true;
        success_ = std::move(success);
        failure_ = std::move(failure);
    }
    // The captured pointer keeps the request and the flag that the transfer polls alive until
    // delivery, even if the caller lets go of the operation. A shared_ptr must therefore own the
    // operation before it starts.
    auto self = shared_from_this();
    Http::runInBackground([self] {
        HttpTransferHooks hooks;
        hooks.cancelled = &self->cancelled_;
        HttpResponse response = Http::perform(self->request_, hooks);
        if (self->cancelled_) return;
        dispatchMainAsync([self, response = std::move(response)]() mutable { self->deliver(std::move(response)); });
    });
}

void HttpRequestOperation::deliver(HttpResponse response) {
    // The lock is held while the callback runs, so a callback that calls cancel() or response()
    // locks the mutex again on the same thread, and the mutex must allow that.
    std::lock_guard lock(mutex_);
    if (cancelled_ || finished_) return;
    finished_ = true;
    response_ = std::move(response);
    // Take the callbacks out first: they may hold this operation, and a callback may
    // cancel it while it runs.
    Success success = std::move(success_);
    Failure failure = std::move(failure_);
    success_ = nullptr;
    failure_ = nullptr;
    const HttpResponse& r = *response_;
    if (!r.ok()) {
        if (failure) failure(r.error, nullptr);
    } else if (r.statusCode < 200 || r.statusCode > 299) {
        if (failure) failure(httpStatusError(r.statusCode), &r);
    } else if (success) {
        success(r);
    }
}

void HttpRequestOperation::cancel() {
    std::lock_guard lock(mutex_);  // waits for a callback running on another thread
    cancelled_ = true;
    success_ = nullptr;
    failure_ = nullptr;
}

bool HttpRequestOperation::isFinished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

// Empty until deliver() has stored a reply, which may also be a failed one.
std::optional<HttpResponse> HttpRequestOperation::response() const {
    std::lock_guard lock(mutex_);
    return response_;
}

}  // namespace pf
