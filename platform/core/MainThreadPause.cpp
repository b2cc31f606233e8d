/*
 * Holds the caller for the given seconds, by setting the virtual clock forward or by really
 * sleeping; zero or less returns at once.
 */
#include "platform/core/MainThreadPause.h"

#include <chrono>
#include <thread>

namespace pf {

void pauseMainThread(TimeInterval seconds) {
    if (seconds <= 0) return;
    RunLoop& loop = RunLoop::main();
    if (loop.isVirtual()) {
        loop.useVirtualClock(loop.now() + seconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace pf
