/*
 * Builds a clear screen-sized container holding a half-transparent grey view whose tap handler
 * keeps its own copy of the close callback.
 */
#include "foundation/ui/DimmingLayer.h"

#include "platform/gfx/Screen.h"
#include "platform/ui/GestureRecognizer.h"

std::shared_ptr<pf::View> DimmingLayer::screenSized(std::function<void()> close) {
    const pf::Size screen = pf::Screen::main().size();
    auto half = std::make_shared<pf::View>(pf::Rect(0, 0, screen.width, screen.height));
    half->setBackgroundColor(pf::Color::clear());
    auto dim = std::make_shared<pf::View>(pf::Rect(0, 0, screen.width, screen.height));
    dim->setBackgroundColor(pf::Color::gray().withAlpha(0.5));
    dim->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([close](pf::GestureRecognizer&) {
        // An empty callback is allowed: the tap then does nothing instead of calling an empty
        // std::function, which would throw.
        if (close) close();
    }));
    half->addSubview(dim);
    return half;
}
