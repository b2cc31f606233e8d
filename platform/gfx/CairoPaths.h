#pragma once
// Paths laid straight on a cairo context, for the graphics context and the picture generator.
#include <cairo.h>

#include <cmath>

namespace pf {

// A closed sub-path of the rectangle with its corners rounded by the radius; the caller keeps
// the radius within half the shorter side.
inline void addRoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace pf
