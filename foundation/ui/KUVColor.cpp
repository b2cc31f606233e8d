/*
 * Paints a one-by-one graphics context with the colour and hands back its contents as an image.
 */
#include "foundation/ui/KUVColor.h"

#include "platform/gfx/GraphicsContext.h"

std::shared_ptr<pf::Image> KUVColor::imageFromColor(pf::Color color) {
    pf::GraphicsContext ctx(pf::Size{1, 1}, false, 1);
    ctx.setFillColor(color);
    ctx.fillRect(pf::Rect(0, 0, 1, 1));
    return ctx.makeImage();
}
