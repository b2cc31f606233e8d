#include "drivers/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <istream>
#include <sstream>

#include "drivers/ScreenDriver.h"
#include "drivers/UiDriver.h"
#include "platform/core/Text.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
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
// A view drawn over a text covers it when it hides at least this much of it both ways.
constexpr double kLeastCover = 5;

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
    const Rect b = sv.bounds();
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
// can show; none when no offset does. A list whose top lies under a bar (its screen moved up
// over the keyboard) shows a row only in the part below the bar.
std::optional<Rect> scrolledIntoShownPart(const ScrollView& sv, const Rect& r, const Rect& screenArea) {
    const Rect b = sv.bounds();
    const Rect shown = b.intersection(sv.convertRect_fromView(screenArea, nullptr));
    if (shown.isEmpty()) return std::nullopt;
    const Rect extent = scrollExtent(sv);
    // How far the bounds may move (d), and how far they must for the rectangle to lie in the
    // shown part: its place there is r - d.
    auto axis = [](double lo, double len, double boundsLo, double boundsLen, double extentLo, double extentHi,
                   double shownLo, double shownHi) -> std::optional<double> {
        const double dMin = std::max(extentLo - boundsLo, lo + len - shownHi);
        const double dMax = std::min(extentHi - boundsLen - boundsLo, lo - shownLo);
        if (dMin > dMax + kSlack) return std::nullopt;
        return lo - std::clamp(0.0, dMin, std::max(dMin, dMax));
    };
    const auto x = axis(r.minX(), r.width(), b.minX(), b.width(), extent.minX(), extent.maxX(), shown.minX(), shown.maxX());
    const auto y = axis(r.minY(), r.height(), b.minY(), b.height(), extent.minY(), extent.maxY(), shown.minY(), shown.maxY());
    if (!x || !y) return std::nullopt;
    return Rect(*x, *y, r.width(), r.height());
}

// How much of a rectangle of a view a person can see, scrolling where something scrolls.
struct Reach {
    Rect seen;                   // window points; empty when none of it
    const View* cutBy = nullptr; // the view (or, with cutByScreen, the screen) that cuts it
    bool cutByScreen = false;
    bool hiddenByContainer = false;  // wholly inside a clipping view that shows none of it
    std::string how;
};

Reach reach(const View& view, Rect r, const Rect& screenArea) {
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
            const auto shown = scrolledIntoShownPart(*sv, r, screenArea);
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
    const Rect inside = r.intersection(screenArea);
    if (!within(r, screenArea) && !out.cutBy) {
        out.cutByScreen = true;
        out.how = "past the screen's edge " + rectText(screenArea);
    }
    out.seen = inside;
    return out;
}

double alphaChain(const View& v) {
    double a = 1;
    for (const View* p = &v; p; p = p->superview()) a *= p->alpha();
    return a;
}

// A text drawn in a clear colour shows nothing (a button that lays a label of its own over its
// title): it can be neither cut nor covered, and it covers nothing.
bool showsText(const Label& l) { return l.attributedText() || l.textColor().a > 0.01; }

bool drawsOpaque(const View& v) {
    if (auto* image = dynamic_cast<const ImageView*>(&v); image && image->image()) return true;
    const auto bg = v.backgroundColor();
    return bg && bg->a >= 0.99;
}

// The first view of the subtree, drawn over the text, that hides part of it.
const View* coverIn(const View& v, const Rect& text, double alpha) {
    if (v.isHidden() || v.alpha() <= 0.01) return nullptr;
    alpha *= v.alpha();
    const Rect frame = v.convertRect_toView(v.bounds(), nullptr);
    const Rect over = frame.intersection(text);
    if (alpha >= 0.99 && over.width() >= kLeastCover && over.height() >= kLeastCover) {
        if (drawsOpaque(v)) return &v;
        // Two texts drawn one on the other: neither can be read.
        if (auto* label = dynamic_cast<const Label*>(&v); label && !label->text().empty() && showsText(*label)) {
            const ShownText shown = shownTextOf(*label);
            const Rect box = label->convertRect_toView(shown.box, nullptr).intersection(text);
            if (box.width() >= kLeastCover && box.height() >= kLeastCover) return &v;
        }
    }
    if (v.clipsToBounds() && over.isEmpty()) return nullptr;
    for (const auto& s : v.subviews())
        if (const View* c = coverIn(*s, text, alpha)) return c;
    return nullptr;
}

// A view drawn after the label (a later sibling of it or of a container of it, up to the
// scroll view or screen it lies in) that hides part of its text.
const View* coverOf(const Label& label, const Rect& text, const View* root) {
    const View* child = &label;
    for (const View* parent = label.superview(); parent; child = parent, parent = parent->superview()) {
        const auto& siblings = parent->subviews();
        bool after = false;
        const double alpha = alphaChain(*parent);
        for (const auto& s : siblings) {
            if (s.get() == child) {
                after = true;
                continue;
            }
            if (!after) continue;
            if (const View* c = coverIn(*s, text, alpha)) return c;
        }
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

// The screen less the bars drawn over it (the navigation bar, the tab bar) along its top
// and bottom edges, in window points.
Rect screenArea(Window& window, const View& screenRoot) {
    Rect area = window.bounds();
    // The screens' tree the screen belongs to (the root's or a presented one's): the
    // dialogs, toasts and keyboard are the window's other children.
    const View* host = &screenRoot;
    while (host->superview() && host->superview() != &window) host = host->superview();
    std::vector<const View*> order;
    std::function<void(const View&)> visit = [&](const View& v) {
        order.push_back(&v);
        for (const auto& s : v.subviews()) visit(*s);
    };
    visit(*host);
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
    Rect area;
    LayoutFinding base;
    std::vector<LayoutFinding>& out;

    void add(LayoutFinding::Kind kind, const View& v, std::string text, std::string detail) {
        LayoutFinding f = base;
        f.kind = kind;
        f.view = viewPath(v, root);
        f.text = std::move(text);
        f.detail = std::move(detail);
        f.frame = v.convertRect_toView(v.bounds(), nullptr);
        out.push_back(std::move(f));
    }

    void label(const Label& l) {
        const Rect b = l.bounds();
        if (l.text().empty() || b.width() < 1 || b.height() < 1) return;
        if (!showsText(l)) return;
        const ShownText shown = shownTextOf(l);
        if (shown.box.isEmpty()) return;
        const Reach r = reach(l, shown.box, area);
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
        if (r.cutBy || r.cutByScreen) add(LayoutFinding::Kind::Clipped, l, l.text(), r.how);
        const Rect text = l.convertRect_toView(shown.box, nullptr);
        if (const View* cover = coverOf(l, text, root); cover && !underOverlay(l, text, root) && !pinnedHeaderOver(*cover, l)) {
            const std::string what = shownText(*cover);
            add(LayoutFinding::Kind::Covered, l, l.text(),
                "under " + viewPath(*cover, root) + (what.empty() ? "" : " \"" + what + "\"") + " " +
                    rectText(cover->convertRect_toView(cover->bounds(), nullptr)));
        }
    }

    void control(const Control& c) {
        const Rect b = c.bounds();
        if (!c.isEnabled() || b.width() < 1 || b.height() < 1 || !takesTouches(c)) return;
        const Reach r = reach(c, b, area);
        if (r.hiddenByContainer || parked(c)) return;
        // A finger finds a control of which at least half shows.
        if (r.seen.width() * 2 >= b.width() - kSlack && r.seen.height() * 2 >= b.height() - kSlack) return;
        const Rect at = c.convertRect_toView(b, nullptr);
        add(LayoutFinding::Kind::OutOfReach, c, shownText(c),
            (r.how.empty() ? "outside the screen " + rectText(area) : r.how) + ", shows " + number(r.seen.width()) + " x " +
                number(r.seen.height()) + " of " + rectText(at));
    }

    // On a panel that waits off the screen until something calls it in: wholly, or a sheet
    // of which only a strip along the screen's edge shows (less than a third of it), the
    // rest coming up when the sheet is raised. A panel inside a scroll view is content.
    bool parked(const View& v) const {
        const Rect screen = v.window()->bounds();
        bool inScroll = false;
        for (const View* p = v.superview(); p && p != root; p = p->superview())
            if (dynamic_cast<const ScrollView*>(p)) inScroll = true;
        for (const View* p = v.superview(); p && p != root; p = p->superview()) {
            const Rect f = p->convertRect_toView(p->bounds(), nullptr);
            if (!f.intersects(screen)) return true;
            if (inScroll || dynamic_cast<const ScrollView*>(p)) continue;
            const Rect shown = f.intersection(screen);
            const bool strip = shown.height() * 3 < f.height() && shown.width() + kSlack >= f.width();
            const bool side = shown.width() * 3 < f.width() && shown.height() + kSlack >= f.height();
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
        if (auto* l = dynamic_cast<const Label*>(&v)) label(*l);
        else if (auto* c = dynamic_cast<const Control*>(&v)) control(*c);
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
           f.detail + "; on " + f.screen + " at " + rectText(f.frame);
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
    Checker screen{root.get(), screenArea(window, *root), base, out};
    screen.visit(*root);
    // The navigation bar over the screen, with its title and buttons.
    if (NavigationController* nav = visibleNavigationController(window); nav && !nav->isNavigationBarHidden()) {
        View& bar = nav->navigationBar();
        if (bar.window() && isShown(bar)) {
            Checker bars{bar.superview(), window.bounds(), base, out};
            bars.visit(bar);
        }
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
            error = "line " + std::to_string(number) + ": needs kind | screen class | view | text | reason";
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
        if (e.kind == f.kind && matchesPattern(e.screen, f.screenClass) && matchesPattern(e.view, f.view) && matchesPattern(e.text, f.text)) return true;
    return false;
}

}  // namespace pf::driver
