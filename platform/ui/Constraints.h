#pragma once
// A small constraint builder for placing a view relative to its superview or siblings:
//   view->makeConstraints([&](pf::ConstraintMaker& make) {
//       make.left.equalTo(superview).offset(15);
//       make.top.equalTo(pf::ViewAttribute::bottom(titleLabel)).offset(8);
//       make.height.equalTo(44);
//       make.left.right.equalTo(card);   // two attributes named in a row: both constrained
//       make.bottom.greaterThanOrEqualTo(pf::ViewAttribute::bottom(lastLabel)).offset(40);
//       make.width.equalTo(300).priorityLow();  // gives way to the required ones
//   });
// Constraints are resolved into frames when the superview lays out its subviews
// (layoutSubviews, reached through layoutIfNeeded). Each axis is solved on its own:
// size from width/height or from two opposite edges, else from sizeThatFits; position
// from an edge, else the centre, else the current frame. Where an attribute has several
// equalities the one of highest priority counts; where an axis is given more than it
// needs (both edges and a width), the one of lowest priority gives way. Inequalities
// then hold the result within their bounds, the required ones last so that they win:
// a bound on a length or on the free edge of a view pinned at one edge stretches or
// shrinks it, a bound on an edge of a view of fixed length moves it.
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace pf {

class View;

enum class LayoutAttribute { Left, Right, Top, Bottom, CenterX, CenterY, Width, Height };
enum class LayoutRelation { Equal, LessThanOrEqual, GreaterThanOrEqual };

namespace LayoutPriority {
constexpr double Required = 1000, High = 750, Medium = 500, Low = 250;
}

// One attribute of a view, as the target of a constraint.
struct ViewAttribute {
    std::shared_ptr<View> view;
    LayoutAttribute attribute;
    static ViewAttribute left(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Left}; }
    static ViewAttribute right(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Right}; }
    static ViewAttribute top(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Top}; }
    static ViewAttribute bottom(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Bottom}; }
    static ViewAttribute centerX(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::CenterX}; }
    static ViewAttribute centerY(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::CenterY}; }
    static ViewAttribute width(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Width}; }
    static ViewAttribute height(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Height}; }
};

struct LayoutConstraint {
    LayoutAttribute attribute;
    std::weak_ptr<View> target;       // none: a plain value
    bool hasTarget = false;
    LayoutAttribute targetAttribute;
    double multiplier = 1;
    double constant = 0;
    LayoutRelation relation = LayoutRelation::Equal;
    double priority = LayoutPriority::Required;
};

struct ViewConstraints {
    std::vector<LayoutConstraint> list;
};

class ConstraintMaker;

// The builder for one attribute or a group (edges, size, center, or a chain of two).
class ConstraintItem {
public:
    ConstraintItem(ConstraintMaker* maker, std::initializer_list<LayoutAttribute> attributes);
    // One attribute followed by a second (the same one twice counts once).
    ConstraintItem(ConstraintMaker* maker, LayoutAttribute first, LayoutAttribute second);
    // The same attribute(s) of another view.
    ConstraintItem& equalTo(const std::shared_ptr<View>& view);
    // A given attribute of another view.
    ConstraintItem& equalTo(const ViewAttribute& attribute);
    // A value: a width/height constant, or an offset from the superview's same edge/centre.
    ConstraintItem& equalTo(double value);
    // A size or a point for size/center groups.
    ConstraintItem& equalTo(Size size);
    // The same targets as bounds: the attribute stays at or above / at or below them.
    ConstraintItem& greaterThanOrEqualTo(const std::shared_ptr<View>& view);
    ConstraintItem& greaterThanOrEqualTo(const ViewAttribute& attribute);
    ConstraintItem& greaterThanOrEqualTo(double value);
    ConstraintItem& lessThanOrEqualTo(const std::shared_ptr<View>& view);
    ConstraintItem& lessThanOrEqualTo(const ViewAttribute& attribute);
    ConstraintItem& lessThanOrEqualTo(double value);
    // Priority from 1 to 1000 (required); lower ones give way to higher ones.
    ConstraintItem& priority(double p);
    ConstraintItem& priorityLow() { return priority(LayoutPriority::Low); }
    ConstraintItem& priorityMedium() { return priority(LayoutPriority::Medium); }
    ConstraintItem& priorityHigh() { return priority(LayoutPriority::High); }
    ConstraintItem& offset(double value);
    ConstraintItem& insets(EdgeInsets insets);
    ConstraintItem& multipliedBy(double m);
    ConstraintItem& dividedBy(double d) { return multipliedBy(1.0 / d); }

private:
    void add(LayoutAttribute a, const std::shared_ptr<View>& target, bool hasTarget, LayoutAttribute ta, double c);
    void begin(LayoutRelation relation);
    ConstraintItem& toView(LayoutRelation r, const std::shared_ptr<View>& view);
    ConstraintItem& toAttribute(LayoutRelation r, const ViewAttribute& attribute);
    ConstraintItem& toValue(LayoutRelation r, double value);
    LayoutRelation relation_ = LayoutRelation::Equal;
    ConstraintMaker* maker_;
    std::array<LayoutAttribute, 4> attributes_{};
    std::size_t attributeCount_ = 0;
    std::size_t first_ = 0, count_ = 0;  // the constraints the last equalTo added
};

// A single attribute, which may name a second one after it: make.left.right,
// make.width.height, make.top.bottom constrain both attributes to the same target.
class ConstraintAttribute : public ConstraintItem {
public:
    ConstraintAttribute(ConstraintMaker* maker, LayoutAttribute attribute);
    ConstraintItem left, right, top, bottom, leading, trailing, centerX, centerY, width, height;
};

class ConstraintMaker {
public:
    explicit ConstraintMaker(View& view);
    ConstraintAttribute left, right, top, bottom, leading, trailing, centerX, centerY, width, height;
    ConstraintItem edges, size, center;

    View& view() { return view_; }
    std::vector<LayoutConstraint>& added() { return added_; }

private:
    View& view_;
    std::vector<LayoutConstraint> added_;
};

// Places the constrained subviews of a view (what View::layoutSubviews calls).
void resolveConstraints(View& superview);

}  // namespace pf
