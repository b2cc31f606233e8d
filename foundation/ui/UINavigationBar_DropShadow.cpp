#include "foundation/ui/UINavigationBar_DropShadow.h"

#include "platform/gfx/BezierPath.h"
#include "platform/ui/NavigationController.h"

// The bar draws no background of its own (its look is a subview), so the shadow takes the
// shape of the bar's bounds as they are now rather than of whatever the bar draws.
void UINavigationBar_DropShadow::dropShadowWithOffset(pf::NavigationBar& bar, pf::Size offset, double radius,
                                                      pf::Color color, double opacity) {
    pf::Layer& layer = bar.layer();
    layer.setShadowPath(pf::BezierPath::bezierPathWithRect(bar.bounds()));
    layer.setShadowColor(color);
    layer.setShadowOffset(offset);
    layer.setShadowRadius(radius);
    layer.setShadowOpacity(static_cast<float>(opacity));
    bar.setClipsToBounds(false);
}
