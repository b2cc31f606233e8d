#include "platform/ui/Constraints.h"

#include <optional>

#include "platform/ui/View.h"

namespace pf {

using A = LayoutAttribute;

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

ConstraintItem::ConstraintItem(ConstraintMaker* maker, LayoutAttribute first, LayoutAttribute second)
    : maker_(maker), attributes_{first, second}, attributeCount_(first == second ? 1 : 2) {}

ConstraintAttribute::ConstraintAttribute(ConstraintMaker* maker, LayoutAttribute a)
    : ConstraintItem(maker, {a}), left(maker, a, A::Left), right(maker, a, A::Right), top(maker, a, A::Top),
      bottom(maker, a, A::Bottom), leading(maker, a, A::Left), trailing(maker, a, A::Right),
      centerX(maker, a, A::CenterX), centerY(maker, a, A::CenterY), width(maker, a, A::Width),
      height(maker, a, A::Height) {}

void ConstraintItem::add(LayoutAttribute a, const std::shared_ptr<View>& target, bool hasTarget, LayoutAttribute ta,
                         double c) {
    LayoutConstraint lc;
    lc.attribute = a;
    lc.target = target;
    lc.hasTarget = hasTarget;
    lc.targetAttribute = ta;
    lc.constant = c;
    maker_->added().push_back(lc);
    ++count_;
}

void ConstraintItem::begin() {
    first_ = maker_->added().size();
    count_ = 0;
}

ConstraintItem& ConstraintItem::equalTo(const std::shared_ptr<View>& view) {
    begin();
    for (std::size_t i = 0; i < attributeCount_; ++i) add(attributes_[i], view, view != nullptr, attributes_[i], 0);
    return *this;
}

ConstraintItem& ConstraintItem::equalTo(const ViewAttribute& attribute) {
    begin();
    for (std::size_t i = 0; i < attributeCount_; ++i)
        add(attributes_[i], attribute.view, attribute.view != nullptr, attribute.attribute, 0);
    return *this;
}

ConstraintItem& ConstraintItem::equalTo(double value) {
    begin();
    for (std::size_t i = 0; i < attributeCount_; ++i) add(attributes_[i], nullptr, false, attributes_[i], value);
    return *this;
}

ConstraintItem& ConstraintItem::equalTo(Size size) {
    begin();
    for (std::size_t i = 0; i < attributeCount_; ++i) {
        A a = attributes_[i];
        double v = (a == A::Width || a == A::Left || a == A::Right || a == A::CenterX) ? size.width : size.height;
        add(a, nullptr, false, a, v);
    }
    return *this;
}

ConstraintItem& ConstraintItem::offset(double value) {
    auto& list = maker_->added();
    for (std::size_t i = first_; i < first_ + count_ && i < list.size(); ++i) list[i].constant += value;
    return *this;
}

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

std::optional<double> valueOf(const LayoutConstraint& c, View& superview) {
    if (!c.hasTarget) {
        if (c.attribute == A::Width || c.attribute == A::Height) return c.constant;
        return attributeOf(superview.bounds(), c.attribute) * c.multiplier + c.constant;
    }
    auto target = c.target.lock();
    if (!target) return std::nullopt;
    Rect r = target.get() == &superview ? superview.bounds()
                                        : target->convertRect_toView(target->bounds(), &superview);
    return attributeOf(r, c.targetAttribute) * c.multiplier + c.constant;
}

struct Axis {
    std::optional<double> start, end, centre, size;
};

// Position and length along one axis; current: the view's present start and length.
std::pair<double, double> solve(const Axis& ax, double curStart, double curLen, double fitLen) {
    double len;
    if (ax.size) len = *ax.size;
    else if (ax.start && ax.end) len = *ax.end - *ax.start;
    else if (ax.centre && ax.start) len = 2 * (*ax.centre - *ax.start);
    else if (ax.centre && ax.end) len = 2 * (*ax.end - *ax.centre);
    else len = fitLen >= 0 ? fitLen : curLen;
    double start;
    if (ax.start) start = *ax.start;
    else if (ax.end) start = *ax.end - len;
    else if (ax.centre) start = *ax.centre - len / 2;
    else start = curStart;
    return {start, std::max(0.0, len)};
}
}  // namespace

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
                    case A::Left: h.start = val; break;
                    case A::Right: h.end = val; break;
                    case A::CenterX: h.centre = val; break;
                    case A::Width: h.size = val; break;
                    case A::Top: v.start = val; break;
                    case A::Bottom: v.end = val; break;
                    case A::CenterY: v.centre = val; break;
                    case A::Height: v.size = val; break;
                }
            }
            Rect f = s->frame();
            bool hFree = !h.size && !(h.start && h.end) && !(h.centre && (h.start || h.end));
            bool vFree = !v.size && !(v.start && v.end) && !(v.centre && (v.start || v.end));
            double fitW = -1, fitH = -1;
            if (hFree || vFree) {
                // Unconstrained lengths come from the view's own fitting size (a label's text).
                double maxW = h.size ? *h.size : (h.start && h.end) ? *h.end - *h.start : 1e6;
                Size fit = s->sizeThatFits(Size{maxW, 1e6});
                fitW = hFree ? fit.width : -1;
                fitH = vFree ? fit.height : -1;
            }
            auto [x, w] = solve(h, f.x(), f.width(), fitW);
            auto [y, hgt] = solve(v, f.y(), f.height(), fitH);
            s->setFrame(Rect(x, y, w, hgt));
        }
    }
}

}  // namespace pf
