#pragma once
// The bank-card payment plug-in: starts a payment for a transaction number and reports
// one result text ("success", "fail" or "cancel") to its receiver. PaymentPlugin::shared()
// is the installed plug-in; by default an InProcessPaymentPlugin that records each start
// and answers as a test (or the runner) scripts it, on the main queue.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pf {

class PaymentPlugin {
public:
    using ResultCallback = std::function<void(const std::string& result)>;

    virtual ~PaymentPlugin() = default;
    static std::shared_ptr<PaymentPlugin> shared();
    static void setShared(std::shared_ptr<PaymentPlugin> plugin);
    static void resetForTesting();

    // Starts a payment over the presenting screen; false (and no result) for an empty
    // transaction number.
    virtual bool startPay(const std::string& transactionNumber, const std::string& mode, const void* presenter,
                          ResultCallback result) = 0;
};

class InProcessPaymentPlugin : public PaymentPlugin {
public:
    struct Start {
        std::string transactionNumber;
        std::string mode;
        const void* presenter = nullptr;
    };

    static std::shared_ptr<InProcessPaymentPlugin> installed();

    bool startPay(const std::string& transactionNumber, const std::string& mode, const void* presenter,
                  ResultCallback result) override;

    std::vector<Start> starts() const;
    std::size_t pendingPayments() const;
    // Answers the oldest payment on the main queue; false when none is open.
    bool answer(const std::string& result);

private:
    mutable std::mutex mutex_;
    std::vector<Start> starts_;
    std::vector<ResultCallback> pending_;
};

}  // namespace pf
