#include "account/SmsCodeCountdown.h"

#include "platform/core/RunLoop.h"

SmsCodeCountdown::~SmsCodeCountdown() { stop(); }

void SmsCodeCountdown::start(std::function<void(int count)> onTick) {
    stop();
    count_ = 0;
    onTick_ = std::make_shared<std::function<void(int)>>(std::move(onTick));
    std::weak_ptr<std::function<void(int)>> weakTick = onTick_;
    timer_ = pf::Timer::scheduledTimer(1.0, true, [this, weakTick](pf::Timer& t) {
        // The owner's destructor invalidates the timer before `this` goes, and drops the
        // callback; a tick without one ends the timer.
        auto tick = weakTick.lock();
        if (!tick) return t.invalidate();
        ++count_;
        if (count_ > kSeconds) t.invalidate();
        (*tick)(count_);
    });
}

void SmsCodeCountdown::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    onTick_.reset();
}

bool SmsCodeCountdown::isRunning() const { return timer_ && timer_->isValid(); }
