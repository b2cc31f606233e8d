#include "drivers/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <fstream>
#include <istream>
#include <sstream>

#include "drivers/ScreenDriver.h"
#include "drivers/UiDriver.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/components/RefreshComponent.h"
#include "platform/ui/Window.h"

namespace pf::driver {

namespace {

// Half a point either way is rounding, not a cut.
constexpr double kSlack = 0.5;
// A view drawn over a text covers it when it hides at least this much of its width and
// crosses its glyphs by at least a point, however thin the view (a strip of 3 points laid
// across a line hides the middle of every character under it).
constexpr double kLeastCover = 5;
constexpr double kLeastCrossing = 1;
// A view drawn at nine tenths of full opacity or more hides what lies under it (a picture
// faded a little over a caption); a veil more see-through than that leaves it readable. (A
// ground colour is opaque only when it is wholly so: a bar's translucent ground lets the
// screen under it show.)
constexpr double kHiding = 0.9;

// What the label's drawing shows of its text within its bounds: the box of the lines drawn
// (bounds coordinates) and whether the whole text is in them. A one-line label that
// truncates or clips draws each paragraph on a line of its own and only the first; any
// other label wraps the text at its width and draws the lines within its number of lines
// and its height.
struct ShownText {
    Rect box;
    bool whole = true;
    int linesDrawn = 0;
    int linesNeeded = 0;
};

ShownText shownTextOf(const Label& label) {
    ShownText shown;
    const Rect r = label.textRectForBounds(label.bounds());
    const LineBreakMode mode = label.lineBreakMode();
    const bool oneLinePerParagraph = label.numberOfLines() == 1 && mode != LineBreakMode::WordWrap &&
                                     mode != LineBreakMode::CharWrap;
    TextLayout::Options o;
    o.width = oneLinePerParagraph ? -1 : r.width();
    o.mode = oneLinePerParagraph ? LineBreakMode::Clip : LineBreakMode::WordWrap;
    o.alignment = label.textAlignment();
    const AttributedString text = label.attributedText() ? *label.attributedText() : AttributedString(label.text());
    TextLayout layout(nullptr, text, label.fontForDrawing(), o);
    const auto lines = layout.lines();
    shown.linesNeeded = int(lines.size());
    const int limit = label.numberOfLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Rect line = lines[i].frame;
        if (i > 0 && ((limit > 0 && int(i) >= limit) || line.maxY() > r.height() + 1e-6)) break;
        ++shown.linesDrawn;
        if (line.width() > r.width() + kSlack) {
            shown.whole = false;
            line = Rect(0, line.y(), r.width(), line.height());
        } else if (oneLinePerParagraph) {
            // Placed within the label's width as it is drawn.
            const TextAlignment a = layout.alignment();
            const double x = a == TextAlignment::Center ? (r.width() - line.width()) / 2
                             : a == TextAlignment::Right ? r.width() - line.width()
                                                         : 0;
            line = Rect(x, line.y(), line.width(), line.height());
        }
        const Rect at = line.offsetBy(r.x(), r.y());
        if (shown.linesDrawn == 1) {
            shown.box = at;
        } else {
            const double x0 = std::min(shown.box.minX(), at.minX()), y0 = std::min(shown.box.minY(), at.minY());
            shown.box = Rect(x0, y0, std::max(shown.box.maxX(), at.maxX()) - x0, std::max(shown.box.maxY(), at.maxY()) - y0);
        }
    }
    if (shown.linesDrawn < shown.linesNeeded) shown.whole = false;
    return shown;
}

bool within(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

bool hides(const Rect& over) { return over.width() >= kLeastCover && over.height() >= kLeastCrossing; }

// The band of a text's box (window points) where its glyphs are drawn: the lines less the
// room above the tallest characters and below the descenders, which a strip may cross
// without hiding anything.
Rect inkBand(const Label& label, const Rect& box) {
    const Font font = label.fontForDrawing();
    const double above = std::max(0.0, font.ascender() - 0.85 * font.pointSize());
    const double below = std::max(0.0, -font.descender() - 0.15 * font.pointSize());
    if (box.height() <= above + below + 1) return box;
    return Rect(box.x(), box.y() + above, box.width(), box.height() - above - below);
}

std::string number(double v) {
    std::ostringstream out;
    out << std::round(v * 10) / 10;
    return out.str();
}

std::string rectText(const Rect& r) {
    return "(" + number(r.x()) + "," + number(r.y()) + "," + number(r.width()) + "," + number(r.height()) + ")";
}

// The view's classes from below the screen's root down to it; plain containers say nothing.
std::string viewPath(const View& v, const View* root) {
    std::vector<std::string> names;
    for (const View* p = &v; p && p != root; p = p->superview()) {
        const std::string name = p->className();
        if (name != "View" || p == &v) names.push_back(name);
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : " > ") + *it;
    return out;
}

std::string shownText(const View& v) {
    for (const std::string& t : v.displayedTexts())
        if (!t.empty()) return t;
    return "";
}

// The content a scroll view can show, in its bounds coordinates: every offset it can be
// scrolled to, with the one it shows now.
Rect scrollExtent(const ScrollView& sv) {
    Rect b = sv.bounds();
    // A move under way shows where it ends in a moment (a form scrolled up over the keyboard).
    if (const auto to = sv.animatingTo()) {
        const Rect target(to->x, to->y, b.width(), b.height());
        if (!sv.isScrollEnabled()) return target;
        const double x0 = std::min(b.minX(), target.minX()), y0 = std::min(b.minY(), target.minY());
        b = Rect(x0, y0, std::max(b.maxX(), target.maxX()) - x0, std::max(b.maxY(), target.maxY()) - y0);
    }
    if (!sv.isScrollEnabled()) return b;
    const EdgeInsets in = sv.contentInset();
    const Size c = sv.contentSize();
    const double x0 = std::min(-in.left, b.minX()), y0 = std::min(-in.top, b.minY());
    const double x1 = std::max({c.width + in.right, -in.left + b.width(), b.maxX()});
    const double y1 = std::max({c.height + in.bottom, -in.top + b.height(), b.maxY()});
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The rectangle moved the least way into the box (cut to it where it is larger).
Rect moveInto(Rect r, const Rect& box) {
    auto axis = [](double lo, double len, double boxLo, double boxLen) {
        if (len >= boxLen) return std::pair{boxLo, boxLen};
        return std::pair{std::clamp(lo, boxLo, boxLo + boxLen - len), len};
    };
    const auto [x, w] = axis(r.minX(), r.width(), box.minX(), box.width());
    const auto [y, h] = axis(r.minY(), r.height(), box.minY(), box.height());
    return Rect(x, y, w, h);
}

// The rectangle (in the scroll view's bounds coordinates) where the scroll view can show it
// wholly within the part of its bounds on the screen, scrolled the least way within what it
// can show; none when no offset does, or, when nearest, where it comes nearest to that. A list
// whose top lies under a bar (its screen moved up over the keyboard) shows a row only in the
// part below the bar.
std::optional<Rect> scrolledIntoShownPart(const ScrollView& sv, const Rect& r, const Rect& screenArea, bool nearest = false) {
    const Rect b = sv.bounds();
    const Rect shown = b.intersection(sv.convertRect_fromView(screenArea, nullptr));
    if (shown.isEmpty()) return std::nullopt;
    const Rect extent = scrollExtent(sv);
    // How far the bounds may move (d), and how far they must for the rectangle to lie in the
    // shown part: its place there is r - d.
    // Its place and length on the axis.
    using Span = std::pair<double, double>;
    auto axis = [nearest](double lo, double len, double boundsLo, double boundsLen, double extentLo, double extentHi,
                          double shownLo, double shownHi) -> std::optional<Span> {
        const double mayLo = extentLo - boundsLo, mayHi = extentHi - boundsLen - boundsLo;
        const double mustLo = lo + len - shownHi, mustHi = lo - shownLo;
        // Longer than the shown part (a long message in a chat): read a part at a time as the
        // view scrolls over it, whole when the view scrolls from its one end to the other.
        if (len > shownHi - shownLo + kSlack && mayLo <= mustHi + kSlack && mayHi >= mustLo - kSlack)
            return Span{shownLo, shownHi - shownLo};
        const double dMin = std::max(mayLo, mustLo);
        const double dMax = std::min(mayHi, mustHi);
        if (dMin > dMax + kSlack) {
            if (!nearest) return std::nullopt;
            const double want = std::clamp(0.0, std::min(mustLo, mustHi), std::max(mustLo, mustHi));
            return Span{lo - std::clamp(want, std::min(mayLo, mayHi), std::max(mayLo, mayHi)), len};
        }
        return Span{lo - std::clamp(0.0, dMin, std::max(dMin, dMax)), len};
    };
    const auto x = axis(r.minX(), r.width(), b.minX(), b.width(), extent.minX(), extent.maxX(), shown.minX(), shown.maxX());
    const auto y = axis(r.minY(), r.height(), b.minY(), b.height(), extent.minY(), extent.maxY(), shown.minY(), shown.maxY());
    if (!x || !y) return std::nullopt;
    return Rect(x->first, y->first, x->second, y->second);
}

double alphaChain(const View& v) {
    double a = 1;
    for (const View* p = &v; p; p = p->superview()) a *= p->alpha();
    return a;
}

// A text drawn in a clear colour shows nothing (a button that lays a label of its own over its
// title): it can be neither cut nor covered, and it covers nothing.
bool showsText(const Label& l) { return l.attributedText() || l.textColor().a > 0.01; }

// The part of a picture its drawing covers (as fractions of its width and height): the box of
// its pixels that are not clear, so that a picture's clear margin hides nothing. Kept per
// picture while it lives.
Rect drawnPartOf(const Image& picture) {
    static std::map<const Image*, std::pair<std::weak_ptr<const Image>, Rect>> known;
    if (auto it = known.find(&picture); it != known.end() && !it->second.first.expired()) return it->second.second;
    const int w = picture.pixelWidth(), h = picture.pixelHeight();
    Rect part(0, 0, 1, 1);
    if (picture.imageOrientation() == Image::Orientation::Up && w > 0 && h > 0) {
        auto shows = [&picture](int x, int y) { return picture.pixelAt(x, y).a > 0.1; };
        auto rowShows = [&](int y) {
            for (int x = 0; x < w; ++x)
                if (shows(x, y)) return true;
            return false;
        };
        auto columnShows = [&](int x, int y0, int y1) {
            for (int y = y0; y <= y1; ++y)
                if (shows(x, y)) return true;
            return false;
        };
        int top = 0, bottom = h - 1, left = 0, right = w - 1;
        while (top < h && !rowShows(top)) ++top;
        if (top == h) {
            part = Rect();
        } else {
            while (bottom > top && !rowShows(bottom)) --bottom;
            while (left < right && !columnShows(left, top, bottom)) ++left;
            while (right > left && !columnShows(right, top, bottom)) --right;
            part = Rect(double(left) / w, double(top) / h, double(right + 1 - left) / w, double(bottom + 1 - top) / h);
        }
    }
    if (known.size() > 512) known.clear();
    known[&picture] = {picture.shared_from_this(), part};
    return part;
}

// Where a picture view draws its picture (window points), placed by its content mode, less
// its clear margin; empty when it shows none.
Rect pictureRect(const View& v) {
    auto* image = dynamic_cast<const ImageView*>(&v);
    const auto picture = image ? image->displayedImage() : nullptr;
    if (!picture) return {};
    const Rect whole = ImageView::contentRect(image->contentMode(), picture->size(), image->bounds());
    const Rect part = drawnPartOf(*picture);
    if (part.isEmpty()) return {};
    Rect r(whole.x() + part.x() * whole.width(), whole.y() + part.y() * whole.height(), part.width() * whole.width(),
           part.height() * whole.height());
    if (image->clipsToBounds()) r = r.intersection(image->bounds());
    return image->convertRect_toView(r, nullptr);
}

bool hasOpaqueGround(const View& v) {
    const auto bg = v.backgroundColor();
    return bg && bg->a >= 0.99;
}

bool drawsOpaque(const View& v) { return hasOpaqueGround(v) || !pictureRect(v).isEmpty(); }

// What of the view hides what lies under it (window points): its whole frame with a ground of
// its own, else its picture.
Rect drawnRect(const View& v) {
    if (hasOpaqueGround(v)) return v.convertRect_toView(v.bounds(), nullptr);
    return pictureRect(v);
}

// The first view of the subtree drawn over a part, along its top or bottom edge and across
// at least half its width (a button strip with margins at its sides): a bar or strip (at most
// a quarter of the screen high) that cuts the part (window points) short there.
const View* stripIn(const View& v, Rect& part) {
    // A list's rows move with it; a panel raised over a quarter of the screen or more is no bar.
    if (v.isHidden() || v.alpha() <= 0.01 || dynamic_cast<const ScrollView*>(&v) || !v.window()) return nullptr;
    const Rect frame = v.convertRect_toView(v.bounds(), nullptr);
    if (v.clipsToBounds() && !frame.intersects(part)) return nullptr;
    if (drawsOpaque(v) && alphaChain(v) >= kHiding) {
        const Rect f = drawnRect(v);
        const bool spans = f.intersection(part).width() * 2 >= part.width() - kSlack;
        if (spans && f.height() < part.height() / 2 && f.height() <= v.window()->bounds().height() / 4) {
            if (f.minY() <= part.minY() + kSlack && f.maxY() > part.minY() + kSlack) {
                part = Rect(part.x(), f.maxY(), part.width(), part.maxY() - f.maxY());
                return &v;
            }
            if (f.maxY() >= part.maxY() - kSlack && f.minY() < part.maxY() - kSlack) {
                part = Rect(part.x(), part.y(), part.width(), f.minY() - part.y());
                return &v;
            }
        }
    }
    const View* found = nullptr;
    for (const auto& s : v.subviews())
        if (const View* strip = stripIn(*s, part); strip && !found) found = strip;
    return found;
}

// How much of a rectangle's width (window points) lies beside a strip with margins, where the
// strip leaves it in view.
double besideStrip(const Rect& r, const View& strip) {
    const Rect f = drawnRect(strip);
    return r.width() - std::max(0.0, std::min(r.maxX(), f.maxX()) - std::max(r.minX(), f.minX()));
}

// What a person sees of the screen: its area (window points: the screen less the bars drawn
// over it and the keyboard) and of each scroll view the part that the screen's fixed strips
// drawn over it (a later sibling of it or of a container of it: a tool bar over a list's top,
// a button strip over its foot) leave in view, with the strips at its top and foot.
struct Sight {
    struct Part {
        Rect seen;
        const View* top = nullptr;   // the strip over its top
        const View* foot = nullptr;  // the strip over its foot
    };
    Rect area;
    const View* root = nullptr;
    std::map<const ScrollView*, Part> parts;

    const Part& partOf(const ScrollView& sv) {
        if (auto it = parts.find(&sv); it != parts.end()) return it->second;
        Part part;
        part.seen = sv.convertRect_toView(sv.bounds(), nullptr).intersection(area);
        const View* child = &sv;
        for (const View* parent = sv.superview(); parent && !part.seen.isEmpty();
             child = parent, parent = parent->superview()) {
            bool after = false;
            for (const auto& s : parent->subviews()) {
                if (s.get() == child) {
                    after = true;
                    continue;
                }
                if (!after) continue;
                const double top = part.seen.minY(), foot = part.seen.maxY();
                if (const View* strip = stripIn(*s, part.seen)) {
                    if (part.seen.minY() > top && !part.top) part.top = strip;
                    if (part.seen.maxY() < foot && !part.foot) part.foot = strip;
                }
            }
            if (parent == root || dynamic_cast<const ScrollView*>(parent)) break;
        }
        return parts[&sv] = part;
    }
};

// How much of a rectangle of a view a person can see, scrolling where something scrolls.
struct Reach {
    Rect seen;                   // window points; empty when none of it
    const View* cutBy = nullptr; // the view (or, with cutByScreen, the screen) that cuts it
    bool cutByScreen = false;
    bool hiddenByContainer = false;  // wholly inside a clipping view that shows none of it
    // A strip of the screen drawn over the scroll view it lies in, from under which no
    // scrolling brings it.
    const View* underStrip = nullptr;
    Rect placed, stripsLeave;  // where it comes nearest to view then, and what the strips leave
    std::string how;
};

Reach reach(const View& view, Rect r, Sight& sight) {
    Reach out;
    const View* child = &view;
    for (const View* a = view.superview(); a; child = a, a = a->superview()) {
        r = child->convertRect_toView(r, a);
        if (const auto* sv = dynamic_cast<const ScrollView*>(a)) {
            const Rect extent = scrollExtent(*sv);
            if (!within(r, extent)) {
                const Rect inside = r.intersection(extent);
                if (!out.cutBy && !out.cutByScreen) {
                    out.cutBy = a;
                    out.how = "beyond the content of " + a->className() + " (content " + number(sv->contentSize().width) +
                              " x " + number(sv->contentSize().height) + ")";
                }
                if (inside.isEmpty()) return out;
                r = inside;
            }
            const Sight::Part& part = sight.partOf(*sv);
            auto shown = scrolledIntoShownPart(*sv, r, part.seen);
            if (!shown && (part.top || part.foot)) {
                shown = scrolledIntoShownPart(*sv, r, sight.area);
                if (shown && !out.underStrip) {
                    // The strip on the side where it stays.
                    out.placed = a->convertRect_toView(*shown, nullptr);
                    out.stripsLeave = part.seen;
                    const bool above = out.placed.minY() < part.seen.minY();
                    out.underStrip = (above && part.top) || !part.foot ? part.top : part.foot;
                }
            }
            if (!shown) shown = scrolledIntoShownPart(*sv, r, part.seen, true);
            r = shown ? *shown : moveInto(r, a->bounds());
        } else if (a->clipsToBounds()) {
            const Rect inside = r.intersection(a->bounds());
            if (inside.isEmpty()) {
                // A folded section or a page put aside: nothing of it is meant to show.
                out.hiddenByContainer = !out.cutBy && !out.cutByScreen;
                return out;
            }
            if (!within(r, a->bounds())) {
                if (!out.cutBy && !out.cutByScreen) {
                    out.cutBy = a;
                    out.how = "cut by " + a->className() + " " + rectText(a->convertRect_toView(a->bounds(), nullptr));
                }
                r = inside;
            }
        }
    }
    // r is in window points now.
    const Rect inside = r.intersection(sight.area);
    if (!within(r, sight.area) && !out.cutBy) {
        out.cutByScreen = true;
        out.how = "past the screen's edge " + rectText(sight.area);
    }
    out.seen = inside;
    return out;
}

// The first view of the subtree, drawn over the text's glyphs, that hides part of them.
const View* coverIn(const View& v, const Rect& ink, double alpha) {
    if (v.isHidden() || v.alpha() <= 0.01) return nullptr;
    alpha *= v.alpha();
    const Rect frame = v.convertRect_toView(v.bounds(), nullptr);
    if (alpha >= kHiding) {
        if (drawsOpaque(v) && hides(drawnRect(v).intersection(ink))) return &v;
        // Two texts drawn one on the other: neither can be read.
        if (auto* label = dynamic_cast<const Label*>(&v); label && !label->text().empty() && showsText(*label)) {
            const ShownText shown = shownTextOf(*label);
            const Rect box = inkBand(*label, label->convertRect_toView(shown.box, nullptr)).intersection(ink);
            if (box.width() >= kLeastCover && box.height() >= kLeastCover) return &v;
        }
    }
    if (v.clipsToBounds() && !frame.intersects(ink)) return nullptr;
    for (const auto& s : v.subviews())
        if (const View* c = coverIn(*s, ink, alpha)) return c;
    return nullptr;
}

// The first picture of the subtree, drawn under the text, that lies across part of its glyphs
// without holding them all: an icon set over a caption. A picture the whole text lies on is
// its ground, and so is one wider than half the screen (a page's or a list's backdrop).
const View* pictureIn(const View& v, const Rect& ink) {
    if (v.isHidden() || v.alpha() <= 0.01) return nullptr;
    const Rect frame = v.convertRect_toView(v.bounds(), nullptr);
    if (v.clipsToBounds() && !frame.intersects(ink)) return nullptr;
    const Rect picture = pictureRect(v);
    const bool ground = v.window() && picture.width() > v.window()->bounds().width() / 2;
    if (!picture.isEmpty() && !ground && hides(picture.intersection(ink)) && !within(ink, picture)) return &v;
    for (const auto& s : v.subviews())
        if (const View* p = pictureIn(*s, ink)) return p;
    return nullptr;
}

// A view of the label's screen that hides part of its text (up to the scroll view or screen
// it lies in): one drawn after it (a later sibling of it or of a container of it), or a
// picture drawn before it that lies across it.
const View* coverOf(const Label& label, const Rect& ink, const View* root) {
    // Below the first ground drawn under the text (of the label, of a container of it, of a
    // view drawn before it) nothing shows through.
    bool onGround = hasOpaqueGround(label);
    const View* child = &label;
    for (const View* parent = label.superview(); parent; child = parent, parent = parent->superview()) {
        const auto& siblings = parent->subviews();
        const auto at = std::find_if(siblings.begin(), siblings.end(), [child](const auto& s) { return s.get() == child; });
        const double alpha = alphaChain(*parent);
        for (auto it = at == siblings.end() ? at : at + 1; it != siblings.end(); ++it)
            if (const View* c = coverIn(**it, ink, alpha)) return c;
        for (auto it = std::make_reverse_iterator(at); !onGround && it != siblings.rend(); ++it) {
            const View& s = **it;
            if (isShown(s) && hasOpaqueGround(s) && within(ink, s.convertRect_toView(s.bounds(), nullptr))) onGround = true;
            else if (const View* p = pictureIn(s, ink)) return p;
        }
        if (hasOpaqueGround(*parent)) onGround = true;
        if (parent == root || dynamic_cast<const ScrollView*>(parent)) break;
    }
    return nullptr;
}

// A view laid over the screen on purpose (a drawer's veil, a menu, a picture shown over the
// pages): it spans the screen's width and at least half its height, draws a ground of its
// own, even a see-through one, and is not a list or a scroll view.
bool isOverlay(const View& v) {
    if (dynamic_cast<const ScrollView*>(&v) || !v.window()) return false;
    const Rect screen = v.window()->bounds();
    const Rect f = v.convertRect_toView(v.bounds(), nullptr);
    if (f.width() < screen.width() - kSlack || f.height() < screen.height() / 2) return false;
    if (auto* image = dynamic_cast<const ImageView*>(&v); image && image->image()) return true;
    const auto bg = v.backgroundColor();
    return bg && bg->a > 0.01;
}

bool overlayIn(const View& v, const Rect& text) {
    if (v.isHidden() || v.alpha() <= 0.01) return false;
    const Rect frame = v.convertRect_toView(v.bounds(), nullptr);
    if (isOverlay(v) && within(text, frame)) return true;
    if (v.clipsToBounds() && !frame.intersects(text)) return false;
    for (const auto& s : v.subviews())
        if (overlayIn(*s, text)) return true;
    return false;
}

// Whether the text lies under an overlay drawn after it: the screen beneath is not meant to
// be read while the overlay is up.
bool underOverlay(const Label& label, const Rect& text, const View* root) {
    const View* child = &label;
    for (const View* parent = label.superview(); parent; child = parent, parent = parent->superview()) {
        bool after = false;
        for (const auto& s : parent->subviews()) {
            if (s.get() == child) {
                after = true;
                continue;
            }
            if (after && overlayIn(*s, text)) return true;
        }
        if (parent == root || dynamic_cast<const ScrollView*>(parent)) break;
    }
    return false;
}

// Whether the cover is the header a plain list keeps pinned at its top while the label's
// row scrolls under it: the row comes back into view as the list scrolls.
bool pinnedHeaderOver(const View& cover, const Label& label) {
    const View* child = &cover;
    for (const View* p = cover.superview(); p; child = p, p = p->superview()) {
        auto* table = const_cast<TableView*>(dynamic_cast<const TableView*>(p));
        if (!table) continue;
        if (table->style() != TableViewStyle::Plain || !label.isDescendantOfView(table)) return false;
        for (int s = 0, n = table->numberOfSections(); s < n; ++s)
            if (table->headerViewForSection(s).get() == child) return true;
        return false;
    }
    return false;
}

bool takesTouches(const View& v) {
    for (const View* p = &v; p; p = p->superview())
        if (!p->isUserInteractionEnabled()) return false;
    return true;
}

// The screen less the bars drawn over it (the navigation bar, the tab bar, a tab bar of the
// application's own laid on the window) along its top and bottom edges, in window points.
// The keyboard and the dialogs are no bars: what they lie over comes back when they go.
Rect screenArea(Window& window, const View& screenRoot, const std::vector<const View*>& passing) {
    Rect area = window.bounds();
    std::vector<const View*> order;
    std::function<void(const View&)> visit = [&](const View& v) {
        if (std::find(passing.begin(), passing.end(), &v) != passing.end()) return;
        order.push_back(&v);
        for (const auto& s : v.subviews()) visit(*s);
    };
    visit(window);
    const auto at = std::find(order.begin(), order.end(), &screenRoot);
    if (at == order.end()) return area;
    const double w = window.bounds().width(), h = window.bounds().height();
    for (auto it = at + 1; it != order.end(); ++it) {
        const View& v = **it;
        if (v.isDescendantOfView(&screenRoot) || !isShown(v) || !drawsOpaque(v)) continue;
        const Rect f = v.convertRect_toView(v.bounds(), nullptr);
        if (f.minX() > kSlack || f.maxX() < w - kSlack || f.height() > h / 4) continue;
        if (f.minY() <= area.minY() + kSlack && f.maxY() > area.minY())
            area = Rect(area.x(), f.maxY(), area.width(), area.maxY() - f.maxY());
        else if (f.maxY() >= area.maxY() - kSlack && f.minY() < area.maxY())
            area = Rect(area.x(), area.y(), area.width(), f.minY() - area.y());
    }
    return area;
}

struct Checker {
    const View* root;
    Sight sight;
    LayoutFinding base;
    std::vector<LayoutFinding>& out;
    // Put before each view path: the dialog the views lie in.
    std::string prefix;
    // The keyboard (window points), empty while none shows or the views are not kept above it.
    Rect keyboard;
    // The view being typed into, and what the keyboard leaves of the screen: what is typed
    // shows above the keyboard.
    const View* editing = nullptr;
    Rect aboveKeyboard;

    void add(LayoutFinding::Kind kind, const View& v, std::string text, std::string detail) {
        LayoutFinding f = base;
        f.kind = kind;
        f.view = prefix + viewPath(v, root);
        f.text = std::move(text);
        f.detail = std::move(detail);
        f.frame = v.convertRect_toView(v.bounds(), nullptr);
        const Rect place = v.frame();
        f.place = "@" + number(place.x()) + "," + number(place.y());
        out.push_back(std::move(f));
    }

    std::string coverText(const View& cover) const {
        const std::string what = shownText(cover);
        return prefix + viewPath(cover, root) + (what.empty() ? "" : " \"" + what + "\"") + " " +
               rectText(cover.convertRect_toView(cover.bounds(), nullptr));
    }

    // Whether what is seen of a view ends at the keyboard's top.
    bool cutByKeyboard(const Reach& r) const {
        return r.cutByScreen && !keyboard.isEmpty() && std::abs(r.seen.maxY() - keyboard.minY()) <= kSlack;
    }

    void label(const Label& l) {
        const Rect b = l.bounds();
        if (l.text().empty() || b.width() < 1 || b.height() < 1) return;
        if (!showsText(l)) return;
        const ShownText shown = shownTextOf(l);
        if (shown.box.isEmpty()) return;
        const Reach r = reach(l, shown.box, sight);
        // Nothing of it on the screen: folded away, or on a panel put aside until called.
        if (r.hiddenByContainer || r.seen.isEmpty()) return;
        if (!shown.whole) {
            std::string detail;
            if (l.numberOfLines() == 1) {
                const Size needs = l.attributedText() ? TextMeasure::sizeWithAttributes(*l.attributedText(), l.fontForDrawing())
                                                      : TextMeasure::sizeWithFont(l.text(), l.fontForDrawing());
                detail = "needs " + number(needs.width) + " points, has " + number(b.width());
                if (shown.linesNeeded > 1) detail = "needs " + std::to_string(shown.linesNeeded) + " lines, shows 1";
            } else {
                detail = "needs " + std::to_string(shown.linesNeeded) + " lines, shows " + std::to_string(shown.linesDrawn) +
                         " in " + number(b.height()) + " points";
            }
            add(LayoutFinding::Kind::Truncated, l, l.text(), detail + " (font " + number(l.fontForDrawing().pointSize()) + ")");
        }
        if (cutByKeyboard(r)) add(LayoutFinding::Kind::Covered, l, l.text(), "under the keyboard " + rectText(keyboard));
        else if (r.cutBy || r.cutByScreen) add(LayoutFinding::Kind::Clipped, l, l.text(), r.how);
        if (r.underStrip) {
            const Rect ink = inkBand(l, r.placed);
            const double hidden = ink.height() - ink.intersection(r.stripsLeave).height();
            if (ink.width() - besideStrip(ink, *r.underStrip) >= kLeastCover && hidden >= kLeastCrossing)
                add(LayoutFinding::Kind::Covered, l, l.text(), "under " + coverText(*r.underStrip) + ", whichever way its list scrolls");
        }
        const Rect ink = inkBand(l, l.convertRect_toView(shown.box, nullptr));
        if (const View* cover = coverOf(l, ink, root); cover && !underOverlay(l, ink, root) && !pinnedHeaderOver(*cover, l))
            add(LayoutFinding::Kind::Covered, l, l.text(), "under " + coverText(*cover));
    }

    // Whether the control is out of reach (and told so).
    bool control(const Control& c) {
        const Rect b = c.bounds();
        if (!c.isEnabled() || b.width() < 1 || b.height() < 1 || !takesTouches(c)) return false;
        const Reach r = reach(c, b, sight);
        if (r.hiddenByContainer || parked(c)) return false;
        const Rect at = c.convertRect_toView(b, nullptr);
        const std::string text = shownText(c);
        // A finger finds a control of which at least half shows.
        auto halfOf = [&b](const Rect& seen) {
            return seen.width() * 2 >= b.width() - kSlack && seen.height() * 2 >= b.height() - kSlack;
        };
        if (r.underStrip) {
            if (halfOf(r.placed.intersection(r.stripsLeave)) || besideStrip(r.placed, *r.underStrip) * 2 >= b.width() - kSlack)
                return false;
            add(LayoutFinding::Kind::OutOfReach, c, text,
                "under " + coverText(*r.underStrip) + ", whichever way its list scrolls, at " + rectText(at));
            return true;
        }
        if (halfOf(r.seen)) return false;
        std::string how = r.how.empty() ? "outside the screen " + rectText(sight.area) : r.how;
        if (cutByKeyboard(r) || (!keyboard.isEmpty() && r.seen.isEmpty() && !r.cutBy && at.intersects(keyboard)))
            how = "under the keyboard " + rectText(keyboard);
        add(LayoutFinding::Kind::OutOfReach, c, text,
            how + ", shows " + number(r.seen.width()) + " x " + number(r.seen.height()) + " of " + rectText(at));
        return true;
    }

    void typingInto(const View& v) {
        const Rect b = v.bounds();
        Sight typing{aboveKeyboard, root, {}};
        const Reach r = reach(v, b, typing);
        if (r.hiddenByContainer || (r.seen.width() * 2 >= b.width() - kSlack && r.seen.height() * 2 >= b.height() - kSlack))
            return;
        add(LayoutFinding::Kind::OutOfReach, v, shownText(v),
            "typed into under the keyboard: shows " + number(r.seen.width()) + " x " + number(r.seen.height()) + " of " +
                rectText(v.convertRect_toView(b, nullptr)) + " above " + rectText(aboveKeyboard));
    }

    // On a panel that waits off the screen until something calls it in: wholly, or a sheet
    // of which only a strip along the screen's edge shows (less than a third of it, and less
    // than half the screen), the
    // rest coming up when the sheet is raised. A panel inside a scroll view is content, and
    // so is one at the foot of a page that runs on past the screen's foot: a fixed page
    // taller than the screen, whose foot no finger reaches.
    bool parked(const View& v) const {
        const Rect screen = v.window()->bounds();
        bool inScroll = false;
        for (const View* p = v.superview(); p && p != root; p = p->superview())
            if (dynamic_cast<const ScrollView*>(p)) inScroll = true;
        for (const View* p = v.superview(); p && p != root; p = p->superview()) {
            const Rect f = p->convertRect_toView(p->bounds(), nullptr);
            const View* page = p->superview();
            if (!inScroll && page && f.maxY() > screen.maxY() + kSlack &&
                page->convertRect_toView(page->bounds(), nullptr).maxY() > screen.maxY() + kSlack)
                continue;
            if (!f.intersects(screen)) return true;
            if (inScroll || dynamic_cast<const ScrollView*>(p)) continue;
            const Rect shown = f.intersection(screen);
            // What shows of a parked sheet is a strip, never half the screen: a page many
            // screens tall fills it.
            const bool strip = shown.height() * 3 < f.height() && shown.height() * 2 < screen.height() &&
                               shown.width() + kSlack >= f.width();
            const bool side = shown.width() * 3 < f.width() && shown.width() * 2 < screen.width() &&
                              shown.height() + kSlack >= f.height();
            if (strip || side) return true;
        }
        return false;
    }

    // A wheel turns under a finger laid on its middle band, and a touch reaches a view only
    // inside the bounds of every view above it, whether that view clips or not (a scroll
    // view brings its content in).
    void wheels(const PickerView& p) {
        const Rect b = p.bounds();
        if (b.width() < 1 || b.height() < 1 || !takesTouches(p) || parked(p)) return;
        const Point middle{b.midX(), b.midY()};
        for (const View* a = p.superview(); a; a = a->superview()) {
            if (dynamic_cast<const ScrollView*>(a)) continue;
            if (a->pointInside(p.convertPoint_toView(middle, a))) continue;
            add(LayoutFinding::Kind::OutOfReach, p, "",
                "its middle band lies outside " + a->className() + " " +
                    rectText(a->convertRect_toView(a->bounds(), nullptr)) + ": no touch turns the wheels");
            return;
        }
    }

    void visit(const View& v) {
        // A list's pull-to-refresh header and footer wait beyond its content until pulled;
        // a wheel shows its rows cut at its edges, but its middle band is in reach.
        if (v.isHidden() || v.alpha() <= 0.01 || dynamic_cast<const RefreshComponent*>(&v)) return;
        if (auto* picker = dynamic_cast<const PickerView*>(&v)) return wheels(*picker);
        if (&v == editing) typingInto(v);
        if (auto* l = dynamic_cast<const Label*>(&v)) label(*l);
        // What a control out of reach shows (its title) is told with it.
        else if (auto* c = dynamic_cast<const Control*>(&v); c && control(*c)) return;
        for (const auto& s : v.subviews()) visit(*s);
    }
};

}  // namespace

bool matchesPattern(const std::string& pattern, const std::string& text) {
    // Iterative match of '*' against any run of bytes.
    std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

const char* layoutKindName(LayoutFinding::Kind kind) {
    switch (kind) {
        case LayoutFinding::Kind::Truncated: return "truncated";
        case LayoutFinding::Kind::Clipped: return "clipped";
        case LayoutFinding::Kind::Covered: return "covered";
        case LayoutFinding::Kind::OutOfReach: return "out of reach";
    }
    return "";
}

std::string describeFinding(const LayoutFinding& f) {
    return std::string(layoutKindName(f.kind)) + " | " + f.screenClass + " | " + f.view + " | " + f.text + " | " +
           f.detail + "; on " + f.screen + " at " + rectText(f.frame) + (f.place.empty() ? "" : ", " + f.place + " in its container");
}

// The views of the dialogs showing in the window (alerts, action sheets, dialog views), oldest
// first, each with its kind.
std::vector<std::pair<const View*, std::string>> dialogViews(Window& window) {
    std::vector<std::pair<const View*, std::string>> views;
    for (const auto& dialog : ModalRegistry::showing()) {
        const View* v = dynamic_cast<const View*>(dialog.get());
        if (auto* controller = dynamic_cast<ViewController*>(dialog.get()); controller && controller->isViewLoaded())
            v = controller->view().get();
        if (v && v->window() == &window && isShown(*v)) views.emplace_back(v, dialog->dialogKind());
    }
    return views;
}

std::vector<LayoutFinding> checkLayout(Window& window) {
    std::vector<LayoutFinding> out;
    window.layoutIfNeeded();
    ViewController* front = visibleController(window);
    if (!front || !front->isViewLoaded()) return out;
    const std::shared_ptr<View> root = front->view();
    if (!root->window() || !isShown(*root)) return out;
    LayoutFinding base;
    base.screenClass = front->className();
    const auto& title = front->title();
    base.screen = title && !title->empty() ? *title + " (" + base.screenClass + ")" : base.screenClass;
    // The keyboard lies over the window's foot.
    Rect keyboard;
    if (const View* keys = window.keyboardView(); keys && isShown(*keys))
        keyboard = keys->convertRect_toView(keys->bounds(), nullptr).intersection(window.bounds());
    auto aboveKeyboard = [&keyboard](Rect area) {
        if (keyboard.isEmpty() || keyboard.minY() >= area.maxY()) return area;
        return Rect(area.x(), area.y(), area.width(), std::max(0.0, keyboard.minY() - area.y()));
    };
    // What lies under the keyboard on the screen comes back when the typing ends, but what is
    // typed into shows above it. A dialog's views all stay above it: the dialog is answered
    // while its field is typed into.
    const auto dialogs = dialogViews(window);
    std::vector<const View*> passing{window.keyboardView()};
    for (const auto& [view, kind] : dialogs) passing.push_back(view);
    const Rect area = screenArea(window, *root, passing);
    // A field whose own panel comes up in place of the keyboard (a wheel, a list of choices,
    // a veil over the screen) shows the choice there.
    View* editing = window.firstResponder();
    if (editing && editing->inputView()) editing = nullptr;
    Checker screen{root.get(), Sight{area, root.get(), {}}, base, out, "", Rect(), keyboard.isEmpty() ? nullptr : editing,
                   aboveKeyboard(area)};
    screen.visit(*root);
    // The navigation bar over the screen, with its title and buttons.
    if (NavigationController* nav = visibleNavigationController(window); nav && !nav->isNavigationBarHidden()) {
        View& bar = nav->navigationBar();
        if (bar.window() && isShown(bar)) {
            Checker bars{bar.superview(), Sight{window.bounds(), bar.superview(), {}}, base, out, "", Rect(), nullptr, Rect()};
            bars.visit(bar);
        }
    }
    // The views laid on the window over the screens (a tab bar of the application's own, a
    // picture shown over everything, a toast), each whole.
    const View* host = root.get();
    while (host->superview() && host->superview() != &window) host = host->superview();
    const auto& laid = window.subviews();
    const auto after = std::find_if(laid.begin(), laid.end(), [host](const auto& v) { return v.get() == host; });
    for (auto it = after == laid.end() ? after : after + 1; it != laid.end(); ++it) {
        const View& view = **it;
        if (std::find(passing.begin(), passing.end(), &view) != passing.end() || !isShown(view)) continue;
        Checker over{&view, Sight{window.bounds(), &view, {}}, base, out, "Window > " + view.className() + " > ", Rect(),
                     nullptr, Rect()};
        over.visit(view);
    }
    // The dialogs over it, each whole, above the keyboard.
    for (const auto& [view, kind] : dialogs) {
        Checker dialog{view, Sight{aboveKeyboard(window.bounds()), view, {}}, base, out, kind + " > ", keyboard, nullptr, Rect()};
        dialog.visit(*view);
    }
    return out;
}

bool LayoutAllowances::read(std::istream& in, std::string& error) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = Text::trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const std::size_t bar = trimmed.find('|', from);
            fields.push_back(Text::trim(trimmed.substr(from, bar == std::string::npos ? bar : bar - from)));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        if (fields.size() != 5 || fields[4].empty()) {
            error = "line " + std::to_string(number) + ": needs kind | screen class | view | text or place | reason";
            return false;
        }
        if (fields[3].find_first_not_of('*') == std::string::npos) {
            error = "line " + std::to_string(number) + ": names no view; give its text or its place (@x,y)";
            return false;
        }
        Entry e;
        bool known = false;
        for (auto kind : {LayoutFinding::Kind::Truncated, LayoutFinding::Kind::Clipped, LayoutFinding::Kind::Covered,
                          LayoutFinding::Kind::OutOfReach})
            if (fields[0] == layoutKindName(kind)) {
                e.kind = kind;
                known = true;
            }
        if (!known) {
            error = "line " + std::to_string(number) + ": unknown kind \"" + fields[0] + "\"";
            return false;
        }
        e.screen = fields[1];
        e.view = fields[2];
        e.text = fields[3];
        entries_.push_back(std::move(e));
    }
    return true;
}

bool LayoutAllowances::readFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    if (read(in, error)) return true;
    error = path + ": " + error;
    return false;
}

bool LayoutAllowances::allows(const LayoutFinding& f) const {
    for (const Entry& e : entries_)
        if (e.kind == f.kind && matchesPattern(e.screen, f.screenClass) && matchesPattern(e.view, f.view) &&
            (e.text[0] == '@' ? e.text == f.place : matchesPattern(e.text, f.text)))
            return true;
    return false;
}

}  // namespace pf::driver
