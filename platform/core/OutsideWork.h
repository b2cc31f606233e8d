#pragma once
// Work running on another thread whose result comes back to the main run loop: a network
// transfer, a job of a background queue. The HTTP client and the queues count theirs, so
// that a driver of the application (the runner, a test) can wait until the application has
// nothing left to do at the current time instead of waiting for a quiet period.
#include <cstddef>

namespace pf {

class OutsideWork {
public:
    // Called on the thread that hands the work over, before it does.
    static void begin();
    // Called on the worker once the work (and what it posted back to the main loop) is done.
    static void end();
    static std::size_t count();

    // Runs the main loop's due work until none is due at the current time and no outside
    // work is out; waits (in real time, at most the time-out) for outside work to come back.
    // Never moves a virtual clock. False on the time-out.
    static bool runMainLoopUntilIdle(double realTimeoutSeconds = 10.0);
};

}  // namespace pf
