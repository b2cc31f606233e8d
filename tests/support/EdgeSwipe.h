#pragma once
// The stroke from the left edge of the screen that takes a navigation stack back one screen
// (the navigation controller's edge swipe): the way back a person still has while a progress
// view laid over a loading screen covers its back arrow.
#include "platform/core/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"

namespace pf::test {

inline void swipeBackFromEdge(Window& window) {
    const Rect b = window.bounds();
    drag(window, Point{2, b.height() / 2}, Point{b.width() - 20, b.height() / 2}, 10, true);
    RunLoop::main().drain();
}

}  // namespace pf::test
