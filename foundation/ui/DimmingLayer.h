#pragma once
// The screen-sized layer the choosers put above their panel: mid grey at half alpha over
// the whole screen; a tap on it closes the chooser.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

class DimmingLayer {
public:
    static std::shared_ptr<pf::View> screenSized(std::function<void()> close);
};
