#include "foundation/UINavigationBar_DropShadow.h"

#include "platform/NavigationController.h"

// The layer draws a shadow in the shape of its bounds, which is the shadow path asked for.
void UINavigationBar_DropShadow::dropShadowWithOffset(pf::NavigationBar& bar, pf::Size offset, double radius,
                                                      pf::Color color, double opacity) {
    pf::Layer& layer = bar.layer();
    layer.setShadowColor(color);
    layer.setShadowOffset(offset);
    layer.setShadowRadius(radius);
    layer.setShadowOpacity(static_cast<float>(opacity));
    bar.setClipsToBounds(false);
}
