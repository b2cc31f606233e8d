/*
 * Holds one process-wide screen whose size and scale are guarded by a mutex but read separately,
 * so two reads may straddle a change.
 */
#include "platform/gfx/Screen.h"

namespace pf {

Screen& Screen::main() {
    static Screen instance;
    return instance;
}

void Screen::resetForTesting() {
    Screen& s = main();
    std::lock_guard lock(s.mutex_);
    s.size_ = {320, 568};
    s.scale_ = 2;
}

Size Screen::size() const {
    std::lock_guard lock(mutex_);
    return size_;
}

bool Screen::setSize(Size size) {
    // The table is constant, so only the write needs the lock; 568x320 matches no entry.
    static const Size allowed[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};
    for (const Size& s : allowed) {
        if (s == size) {
            std::lock_guard lock(mutex_);
            size_ = size;
            return true;
        }
    }
    return false;
}

double Screen::scale() const {
    std::lock_guard lock(mutex_);
    return scale_;
}

bool Screen::setScale(double scale) {
    // Exact comparison: 2.5 and NaN are both refused.
    if (scale != 2 && scale != 3) return false;
    std::lock_guard lock(mutex_);
    scale_ = scale;
    return true;
}

}  // namespace pf
