/*
 * Keeps started payments in two lists under one mutex: a permanent record of starts, and a queue
 * of result callbacks still waiting. startPay fills both, and answer takes the front callback and
 * hands it the result text on the main queue. The static accessors go through InstalledClient, so
 * callers reach whichever plug-in is installed.
 */
#include "platform/sdk/PaymentPlugin.h"

#include "platform/sdk/InstalledClient.h"

#include "platform/core/RunLoop.h"

namespace pf {

std::shared_ptr<PaymentPlugin> PaymentPlugin::shared() {
    return InstalledClient<PaymentPlugin, InProcessPaymentPlugin>::get();
}

void PaymentPlugin::setShared(std::shared_ptr<PaymentPlugin> plugin) {
    InstalledClient<PaymentPlugin, InProcessPaymentPlugin>::set(std::move(plugin));
}

void PaymentPlugin::resetForTesting() { setShared(nullptr); }

std::shared_ptr<InProcessPaymentPlugin> InProcessPaymentPlugin::installed() {
    return InstalledClient<PaymentPlugin, InProcessPaymentPlugin>::installedDefault();
}

bool InProcessPaymentPlugin::startPay(const std::string& transactionNumber, const std::string& mode,
                                      const void* presenter, ResultCallback result) {
    // Refused before anything is recorded, so an empty number leaves no start and no pending
    // callback.
    if (transactionNumber.empty()) return false;
    std::lock_guard lock(mutex_);
    starts_.push_back({transactionNumber, mode, presenter});
    pending_.push_back(std::move(result));
    return true;
}

std::vector<InProcessPaymentPlugin::Start> InProcessPaymentPlugin::starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

std::size_t InProcessPaymentPlugin::pendingPayments() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

bool InProcessPaymentPlugin::answer(const std::string& result) {
    ResultCallback cb;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return false;
        cb = std::move(pending_.front());
        pending_.erase(pending_.begin());
    }
    // Dispatched after the lock is released, so a callback that calls startPay again cannot
    // deadlock on the non-recursive mutex.
    dispatchMainAsync([cb = std::move(cb), result] {
        if (cb) cb(result);
    });
    return true;
}

}  // namespace pf
