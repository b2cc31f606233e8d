/*
 * Turns chained constraint calls into LayoutConstraint records, then solves those records into
 * view frames. A relation call such as equalTo appends one record per attribute to the maker's
 * list, and the modifiers chained after it edit only the records that call added, so the relation
 * must come first. Later, resolveConstraints reduces each record to a number in the superview's
 * coordinates and collects the numbers in one Axis for horizontal and one for vertical. Each axis
 * sheds surplus equalities, is solved for a start and a length, and is then adjusted to its
 * inequalities before the frame is set.
 */
#include "platform/ui/Constraints.h"

#include <algorithm>
#include <optional>

#include "platform/ui/View.h"

namespace pf {

using A = LayoutAttribute;

// Leading and trailing are plain aliases of left and right here, so they do not flip with the
// writing direction.
ConstraintMaker::ConstraintMaker(View& view)
    : left(this, A::Left), right(this, A::Right), top(this, A::Top), bottom(this, A::Bottom), leading(this, A::Left),
      trailing(this, A::Right), centerX(this, A::CenterX), centerY(this, A::CenterY), width(this, A::Width),
      height(this, A::Height), edges(this, {A::Top, A::Left, A::Bottom, A::Right}), size(this, {A::Width, A::Height}),
      center(this, {A::CenterX, A::CenterY}), view_(view) {}

ConstraintItem::ConstraintItem(ConstraintMaker* maker, std::initializer_list<LayoutAttribute> attributes)
    : maker_(maker) {
    for (auto a : attributes)
        if (attributeCount_ < attributes_.size()) attributes_[attributeCount_++] = a;
}

// Chaining the same attribute twice counts it once, so the relation call does not append a
// duplicate record.
ConstraintItem::ConstraintItem(ConstraintMaker* maker, LayoutAttribute first, LayoutAttribute second)
    : maker_(maker), attributes_{first, second}, attributeCount_(first == second ? 1 : 2) {}

ConstraintAttribute::ConstraintAttribute(ConstraintMaker* maker, LayoutAttribute a)
    : ConstraintItem(maker, {a}), left(maker, a, A::Left), right(maker, a, A::Right), top(maker, a, A::Top),
      bottom(maker, a, A::Bottom), leading(maker, a, A::Left), trailing(maker, a, A::Right),
      centerX(maker, a, A::CenterX), centerY(maker, a, A::CenterY), width(maker, a, A::Width),
      height(maker, a, A::Height) {}

// Takes the relation from relation_, so begin must have run first. hasTarget is stored beside the
// target because resolving has to tell a constraint that never had a target from one whose target
// has since been destroyed.
void ConstraintItem::add(LayoutAttribute a, const std::shared_ptr<View>& target, bool hasTarget, LayoutAttribute ta,
                         double c) {
    LayoutConstraint lc;
    lc.attribute = a;
    lc.target = target;
    lc.hasTarget = hasTarget;
    lc.targetAttribute = ta;
    lc.constant = c;
    lc.relation = relation_;
    maker_->added().push_back(lc);
    ++count_;
}

// Marks where this call's records start in the shared list. The modifiers find them by index, from
// first_ for count_ entries, which stays valid when the list grows.
void ConstraintItem::begin(LayoutRelation relation) {
    first_ = maker_->added().size();
    count_ = 0;
    relation_ = relation;
}

// Ties each attribute to the same attribute of the view: edges gives four records, top to top,
// left to left and so on. A null view gives records without a target, which resolve against the
// superview for positions and as a plain 0 for lengths.
ConstraintItem& ConstraintItem::toView(LayoutRelation r, const std::shared_ptr<View>& view) {
    begin(r);
    for (std::size_t i = 0; i < attributeCount_; ++i) add(attributes_[i], view, view != nullptr, attributes_[i], 0);
    return *this;
}

// Ties every attribute of the item to the one given attribute, so size set equal to another view's
// width makes a square.
ConstraintItem& ConstraintItem::toAttribute(LayoutRelation r, const ViewAttribute& attribute) {
    begin(r);
    for (std::size_t i = 0; i < attributeCount_; ++i)
        add(attributes_[i], attribute.view, attribute.view != nullptr, attribute.attribute, 0);
    return *this;
}

// For a width or height the value is the length itself; for a position it is an offset from the
// same attribute of the superview. In a superview 300 wide, right equal to -10 resolves to 290.
ConstraintItem& ConstraintItem::toValue(LayoutRelation r, double value) {
    begin(r);
    for (std::size_t i = 0; i < attributeCount_; ++i) add(attributes_[i], nullptr, false, attributes_[i], value);
    return *this;
}

ConstraintItem& ConstraintItem::equalTo(const std::shared_ptr<View>& view) { return toView(LayoutRelation::Equal, view); }
ConstraintItem& ConstraintItem::equalTo(const ViewAttribute& a) { return toAttribute(LayoutRelation::Equal, a); }
ConstraintItem& ConstraintItem::equalTo(double value) { return toValue(LayoutRelation::Equal, value); }
ConstraintItem& ConstraintItem::greaterThanOrEqualTo(const std::shared_ptr<View>& view) {
    return toView(LayoutRelation::GreaterThanOrEqual, view);
}
ConstraintItem& ConstraintItem::greaterThanOrEqualTo(const ViewAttribute& a) {
    return toAttribute(LayoutRelation::GreaterThanOrEqual, a);
}
ConstraintItem& ConstraintItem::greaterThanOrEqualTo(double value) {
    return toValue(LayoutRelation::GreaterThanOrEqual, value);
}
ConstraintItem& ConstraintItem::lessThanOrEqualTo(const std::shared_ptr<View>& view) {
    return toView(LayoutRelation::LessThanOrEqual, view);
}
ConstraintItem& ConstraintItem::lessThanOrEqualTo(const ViewAttribute& a) {
    return toAttribute(LayoutRelation::LessThanOrEqual, a);
}
ConstraintItem& ConstraintItem::lessThanOrEqualTo(double value) { return toValue(LayoutRelation::LessThanOrEqual, value); }

ConstraintItem& ConstraintItem::priority(double p) {
    auto& list = maker_->added();
    for (std::size_t i = first_; i < first_ + count_ && i < list.size(); ++i) list[i].priority = std::clamp(p, 1.0, 1000.0);
    return *this;
}

// Horizontal attributes take the width and the others the height, so center with Size{10, 20} lies
// 10 right of and 20 below the superview's centre.
ConstraintItem& ConstraintItem::equalTo(Size size) {
    begin(LayoutRelation::Equal);
    for (std::size_t i = 0; i < attributeCount_; ++i) {
        A a = attributes_[i];
        double v = (a == A::Width || a == A::Left || a == A::Right || a == A::CenterX) ? size.width : size.height;
        add(a, nullptr, false, a, v);
    }
    return *this;
}

// Adds to the constant, so it combines with a value already given and with earlier offsets.
ConstraintItem& ConstraintItem::offset(double value) {
    auto& list = maker_->added();
    for (std::size_t i = first_; i < first_ + count_ && i < list.size(); ++i) list[i].constant += value;
    return *this;
}

// Insets point inwards: right and bottom are subtracted because coordinates grow rightwards and
// downwards. With 10 on each side of a target spanning 0 to 100, left becomes 10 and right 90.
// Centres and lengths are left alone.
ConstraintItem& ConstraintItem::insets(EdgeInsets in) {
    auto& list = maker_->added();
    for (std::size_t i = first_; i < first_ + count_ && i < list.size(); ++i) {
        switch (list[i].attribute) {
            case A::Top: list[i].constant += in.top; break;
            case A::Left: list[i].constant += in.left; break;
            case A::Bottom: list[i].constant -= in.bottom; break;
            case A::Right: list[i].constant -= in.right; break;
            default: break;
        }
    }
    return *this;
}

// Replaces the multiplier instead of compounding it. It scales the target's value before the
// constant is added: half of 320 with an offset of -10 gives 150.
ConstraintItem& ConstraintItem::multipliedBy(double m) {
    auto& list = maker_->added();
    for (std::size_t i = first_; i < first_ + count_ && i < list.size(); ++i) list[i].multiplier = m;
    return *this;
}

namespace {
double attributeOf(Rect r, LayoutAttribute a) {
    switch (a) {
        case A::Left: return r.minX();
        case A::Right: return r.maxX();
        case A::Top: return r.minY();
        case A::Bottom: return r.maxY();
        case A::CenterX: return r.midX();
        case A::CenterY: return r.midY();
        case A::Width: return r.width();
        case A::Height: return r.height();
    }
    return 0;
}

// The constraint's value in the superview's coordinates, or nullopt when its target no longer
// exists, in which case the caller skips the constraint.
std::optional<double> valueOf(const LayoutConstraint& c, View& superview) {
    if (!c.hasTarget) {
        // A length without a target is absolute, so the multiplier plays no part.
        if (c.attribute == A::Width || c.attribute == A::Height) return c.constant;
        return attributeOf(superview.bounds(), c.attribute) * c.multiplier + c.constant;
    }
    auto target = c.target.lock();
    if (!target) return std::nullopt;
    Rect r = target.get() == &superview ? superview.bounds()
                                        : target->convertRect_toView(target->bounds(), &superview);
    return attributeOf(r, c.targetAttribute) * c.multiplier + c.constant;
}

struct Pinned {
    double v;
    double priority;
};

// One axis: the winning equality per attribute, and the inequalities as given.
struct Axis {
    std::optional<Pinned> start, end, centre, size;
    struct Bound {
        int which;  // 0 start, 1 end, 2 centre, 3 size
        LayoutRelation relation;
        double v, priority;
    };
    std::vector<Bound> bounds;

    // The numbering must match Bound::which and the numbers resolveConstraints passes to set.
    std::optional<Pinned>& slot(int which) { return which == 0 ? start : which == 1 ? end : which == 2 ? centre : size; }
    void set(int which, LayoutRelation r, double v, double priority) {
        if (r != LayoutRelation::Equal) {
            bounds.push_back({which, r, v, priority});
            return;
        }
        auto& s = slot(which);
        // At equal priority the later equality replaces the earlier one.
        if (!s || priority >= s->priority) s = Pinned{v, priority};
    }
    // With more equalities than an axis needs, the weakest gives way (among equals, none).
    void dropSurplus() {
        // Two equalities settle an axis. With start and end at 1000 and size at 750, size is
        // dropped and the loop ends. If all that remain share one priority they stay, and the
        // order of tests in solve decides which ones count.
        for (;;) {
            int n = 0, weakest = -1;
            double low = 1e9, high = 0;
            for (int w = 0; w < 4; ++w) {
                auto& s = slot(w);
                if (!s) continue;
                ++n;
                high = std::max(high, s->priority);
                if (s->priority < low) low = s->priority, weakest = w;
            }
            if (n <= 2 || low >= high) return;
            slot(weakest).reset();
        }
    }
    // True when no equality, or pair of equalities, determines the length, so it has to come from
    // the view itself.
    bool lengthFree() const { return !size && !(start && end) && !(centre && (start || end)); }
};

// Position and length along one axis; current: the view's present start and length.
std::pair<double, double> solve(const Axis& ax, double curStart, double curLen, double fitLen) {
    // An explicit size wins, then any two positions: a centre at 100 and a start at 40 give a
    // length of 120. A negative fitLen means no fitting size was asked for.
    double len;
    if (ax.size) len = ax.size->v;
    else if (ax.start && ax.end) len = ax.end->v - ax.start->v;
    else if (ax.centre && ax.start) len = 2 * (ax.centre->v - ax.start->v);
    else if (ax.centre && ax.end) len = 2 * (ax.end->v - ax.centre->v);
    else len = fitLen >= 0 ? fitLen : curLen;
    double start;
    // With only an end at 300 and a fitted length of 80, the start becomes 220.
    if (ax.start) start = ax.start->v;
    else if (ax.end) start = ax.end->v - len;
    else if (ax.centre) start = ax.centre->v - len / 2;
    else start = curStart;
    return {start, std::max(0.0, len)};
}

// Holds a solved axis within its inequalities, weakest first so that the required ones
// have the last word.
void applyBounds(Axis& ax, double& start, double& len) {
    // Each bound is applied once, and a later correction may undo an earlier one, hence the order.
    // The stable sort keeps equal priorities in the order given.
    std::stable_sort(ax.bounds.begin(), ax.bounds.end(), [](auto& a, auto& b) { return a.priority < b.priority; });
    // A length is fixed when an equality gives it; a view pinned only by its end grows
    // towards its start.
    bool lengthFixed = ax.size || (ax.start && ax.end);
    for (auto& b : ax.bounds) {
        double cur = b.which == 0 ? start : b.which == 1 ? start + len : b.which == 2 ? start + len / 2 : len;
        // The small tolerance keeps rounding errors from causing a correction.
        bool ok = b.relation == LayoutRelation::GreaterThanOrEqual ? cur >= b.v - 1e-9 : cur <= b.v + 1e-9;
        if (ok) continue;
        double d = b.v - cur;
        switch (b.which) {
            case 3:  // a length: grow or shrink about what holds the view in place
                // Keeps the end in place: start 220 and length 80 with a minimum length of 100
                // become start 200 and length 100, still ending at 300.
                if (ax.end && !ax.start) start -= d;
                else if (ax.centre && !ax.start) start -= d / 2;
                len += d;
                break;
            case 1:  // the far edge: stretch a view held at its start, else move it
                // A start of 10 and length of 50 with an end of at least 100 stretch to a length
                // of 90.
                if (!lengthFixed && !ax.end && !ax.centre) len += d;
                else start += d;
                break;
            case 0:  // the near edge: shrink a view held at its end, else move it
                // Moving the start and shortening by the same amount leaves the end where it was.
                if (!lengthFixed && ax.end && !ax.start) start += d, len -= d;
                else start += d;
                break;
            default: start += d; break;  // the centre moves the view
        }
        len = std::max(0.0, len);
    }
}
}  // namespace

// Reads the superview's bounds, so its size must be settled first. Subviews without constraints
// keep their frames.
void resolveConstraints(View& superview) {
    auto subs = superview.subviews();
    // Two passes so that a view placed against a later sibling sees its final frame.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& s : subs) {
            ViewConstraints* vc = s->constraintsData();
            if (!vc || vc->list.empty()) continue;
            Axis h, v;
            for (auto& c : vc->list) {
                auto val = valueOf(c, superview);
                if (!val) continue;
                switch (c.attribute) {
                    case A::Left: h.set(0, c.relation, *val, c.priority); break;
                    case A::Right: h.set(1, c.relation, *val, c.priority); break;
                    case A::CenterX: h.set(2, c.relation, *val, c.priority); break;
                    case A::Width: h.set(3, c.relation, *val, c.priority); break;
                    case A::Top: v.set(0, c.relation, *val, c.priority); break;
                    case A::Bottom: v.set(1, c.relation, *val, c.priority); break;
                    case A::CenterY: v.set(2, c.relation, *val, c.priority); break;
                    case A::Height: v.set(3, c.relation, *val, c.priority); break;
                }
            }
            h.dropSurplus();
            v.dropSurplus();
            // An axis with no position pinned keeps its start from this frame; in the second pass
            // that is the first pass's result.
            Rect f = s->frame();
            bool hFree = h.lengthFree(), vFree = v.lengthFree();
            double fitW = -1, fitH = -1;
            if (hFree || vFree) {
                // Unconstrained lengths come from the view's own fitting size (a label's text).
                double maxW = h.size ? h.size->v : (h.start && h.end) ? h.end->v - h.start->v : 1e6;
                for (auto& b : h.bounds)
                    if (b.which == 3 && b.relation == LayoutRelation::LessThanOrEqual) maxW = std::min(maxW, b.v);
                // The width limit lets the fitted height take account of a pinned or capped width;
                // 1e6 stands for unlimited.
                Size fit = s->sizeThatFits(Size{maxW, 1e6});
                fitW = hFree ? fit.width : -1;
                fitH = vFree ? fit.height : -1;
            }
            auto [x, w] = solve(h, f.x(), f.width(), fitW);
            auto [y, hgt] = solve(v, f.y(), f.height(), fitH);
            applyBounds(h, x, w);
            applyBounds(v, y, hgt);
            s->setFrame(Rect(x, y, w, hgt));
        }
    }
}

}  // namespace pf
