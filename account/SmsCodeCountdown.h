#pragma once
// The one-second countdown of an SMS-code button. start() counts ticks from 0 on the run
// loop's clock and calls onTick with the count after each second: 1 to 60 while the
// button waits, and 61 last, after which the countdown stops itself. stop() ends it at
// once; so does the owner's destruction, so a tick never reaches a screen that is gone.
#include <functional>
#include <memory>

namespace pf {
class Timer;
}

class SmsCodeCountdown {
public:
    static constexpr int kSeconds = 60;

    SmsCodeCountdown() = default;
    ~SmsCodeCountdown();
    SmsCodeCountdown(const SmsCodeCountdown&) = delete;
    SmsCodeCountdown& operator=(const SmsCodeCountdown&) = delete;

    // Restarts the count when it is already running.
    void start(std::function<void(int count)> onTick);
    void stop();
    bool isRunning() const;
    int count() const { return count_; }

private:
    std::shared_ptr<pf::Timer> timer_;
    std::shared_ptr<std::function<void(int)>> onTick_;
    int count_ = 0;
};
