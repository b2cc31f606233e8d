/*
 * Runs one HTTP exchange on a background thread and turns its progress into delegate calls on the
 * main queue. start() hands hooks to Http::perform, and the hooks and the final outcome alike go
 * through report(). The closures hold the connection by shared_from_this(), so a shared_ptr must
 * own it before start() is called.
 */
#include "platform/net/UrlConnection.h"

#include "platform/core/RunLoop.h"

namespace pf {

std::shared_ptr<UrlConnection> UrlConnection::connection(HttpRequest request,
                                                         std::weak_ptr<UrlConnectionDelegate> delegate,
                                                         bool startImmediately) {
    auto c = std::make_shared<UrlConnection>(std::move(request), std::move(delegate));
    if (startImmediately) c->start();
    return c;
}

UrlConnection::UrlConnection(HttpRequest request, std::weak_ptr<UrlConnectionDelegate> delegate)
    : request_(std::move(request)), delegate_(std::move(delegate)) {}

// Posts one report to the main queue; it is dropped there when the connection was
// cancelled or the delegate is gone by then.
template <typename Fn>
void UrlConnection::report(Fn fn) {
    if (cancelled_) return;
    auto self = shared_from_this();
    dispatchMainAsync([self, fn = std::move(fn)]() {
        // Checked again because cancel() may have run after the report was queued; a cancel() on
        // the main thread thus also silences reports already waiting.
        if (self->cancelled_) return;
        if (auto d = self->delegate_.lock()) fn(*d, *self);
    });
}

void UrlConnection::start() {
    {
        std::lock_guard lock(mutex_);
        // A connection cancelled before its start never loads.
        if (started_ || cancelled_) return;
        started_ = true;
    }
    auto self = shared_from_this();  // the connection lives while it loads
    Http::runInBackground([self] {
        HttpTransferHooks hooks;
        // The transfer reads the flag through this pointer; the captured self keeps it valid until
        // perform returns.
        hooks.cancelled = &self->cancelled_;
        hooks.onResponse = [self](const HttpResponse& head) {
            self->report([head](UrlConnectionDelegate& d, UrlConnection& c) { d.didReceiveResponse(c, head); });
        };
        hooks.onData = [self](const std::uint8_t* data, std::size_t size) {
            // The bytes are copied because the report runs later, when this hook may long have
            // returned.
            self->report([piece = Bytes(data, data + size)](UrlConnectionDelegate& d, UrlConnection& c) {
                d.didReceiveData(c, piece);
            });
        };
        HttpResponse r = Http::perform(self->request_, hooks);
        if (!r.ok())
            self->report([error = r.error](UrlConnectionDelegate& d, UrlConnection& c) { d.didFailWithError(c, error); });
        else
            self->report([](UrlConnectionDelegate& d, UrlConnection& c) { d.didFinishLoading(c); });
    });
}

void UrlConnection::cancel() { cancelled_ = true; }

}  // namespace pf
