#pragma once
// A drop shadow under a navigation bar.
#include "platform/gfx/Geometry.h"

namespace pf {
class NavigationBar;
}

class UINavigationBar_DropShadow {
public:
    // Gives the bar's layer a shadow the shape of the bar's bounds, with the colour,
    // offset, radius and opacity (kept at single precision), and lets it show outside the
    // bar. Screens use offset (0, 2), radius 1, opacity 0.7 on appearing and opacity 0
    // on leaving.
    static void dropShadowWithOffset(pf::NavigationBar& bar, pf::Size offset, double radius, pf::Color color,
                                     double opacity);
};
