#pragma once
// The screen the application draws on: its size in points and pixels per point. Settable
// so that a test (or the runner) can play another phone; tests start from 320x568 at 2.
#include <mutex>

#include "platform/gfx/Geometry.h"

namespace pf {

class Screen {
public:
    static Screen& main();
    static void resetForTesting();

    // Size in points: one of 320x480, 320x568, 375x667, 414x736. Another size is
    // refused (false, no change).
    Size size() const;
    bool setSize(Size size);
    // Pixels per point: 2 or 3; another value is refused.
    double scale() const;
    bool setScale(double scale);

    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

private:
    Screen() = default;

    mutable std::mutex mutex_;
    Size size_{320, 568};
    double scale_ = 2;
};

}  // namespace pf
