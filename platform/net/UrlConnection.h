#pragma once
// A streamed HTTP exchange reporting to a delegate: the response head, the body in one
// or more pieces as it arrives, then either the end of loading or an error. Every report
// runs on the main queue. The delegate is held weakly: once its owner lets it go it
// hears nothing more. An HTTP error status is a response like any other; only a failed
// exchange (no connection, time-out) is reported as an error.
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/net/Http.h"

namespace pf {

class UrlConnection;

class UrlConnectionDelegate {
public:
    virtual ~UrlConnectionDelegate() = default;
    virtual void didReceiveResponse(UrlConnection&, const HttpResponse& /*head, no body*/) {}
    virtual void didReceiveData(UrlConnection&, const Bytes&) {}
    virtual void didFailWithError(UrlConnection&, const HttpError&) {}
    virtual void didFinishLoading(UrlConnection&) {}
};

class UrlConnection : public std::enable_shared_from_this<UrlConnection> {
public:
    // Makes a connection for the request (its timeoutSeconds is the time-out) and, unless
    // told otherwise, starts it at once.
    static std::shared_ptr<UrlConnection> connection(HttpRequest request,
                                                     std::weak_ptr<UrlConnectionDelegate> delegate,
                                                     bool startImmediately = true);

    UrlConnection(HttpRequest request, std::weak_ptr<UrlConnectionDelegate> delegate);
    UrlConnection(const UrlConnection&) = delete;
    UrlConnection& operator=(const UrlConnection&) = delete;

    // Starts loading; a second start does nothing.
    void start();
    // Stops loading; the delegate hears nothing more from this connection.
    void cancel();
    bool isCancelled() const { return cancelled_.load(); }

    const HttpRequest& originalRequest() const { return request_; }

private:
    template <typename Fn>
    void report(Fn fn);

    const HttpRequest request_;
    const std::weak_ptr<UrlConnectionDelegate> delegate_;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    bool started_ = false;
};

}  // namespace pf
