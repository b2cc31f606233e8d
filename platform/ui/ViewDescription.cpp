#include "platform/ui/ViewDescription.h"

#include <cmath>
#include <sstream>

#include "platform/ui/View.h"

namespace pf {

namespace {
std::string num(double v) {
    std::ostringstream o;
    double r = std::round(v * 10) / 10;
    if (r == 0) r = 0;  // no "-0"
    o << r;
    return o.str();
}
}  // namespace

std::string describeView(const View& view, int indent) {
    std::string out(std::size_t(indent) * 2, ' ');
    Rect f = view.frame();
    out += view.className() + " (" + num(f.x()) + "," + num(f.y()) + "," + num(f.width()) + "," + num(f.height()) + ")";
    for (auto& t : view.displayedTexts()) out += " \"" + t + "\"";
    // A scrolled view (a list moved on, a pager on another page) shows where it stands.
    const Point at = view.bounds().origin;
    if (num(at.x) != "0" || num(at.y) != "0") out += " scrolled to (" + num(at.x) + "," + num(at.y) + ")";
    if (view.isHidden()) out += " hidden";
    out += "\n";
    for (auto& s : view.subviews()) out += describeView(*s, indent + 1);
    return out;
}

}  // namespace pf
