/*
 * Exercises the view tree: hit testing, subview order, the responder chain, animation callbacks,
 * constraint frames and layout passes. Tests build small trees with box(), attach them to window()
 * where the window matters, and read the outcome back through the views' accessors. The animation
 * tests move time with advance() and compare completion logs at exact instants. Frames set by
 * constraints are read after layoutIfNeeded(), which resolves them. RecordingResponder and
 * CountingView are probes that count the touches and layouts reaching them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/gfx/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Constraints.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"

using namespace pf;

namespace {
class ViewTest : public pf::test::UiTest {};

// The default tag 0 keeps untagged views apart from the numbered boxes, which start at 1.
std::shared_ptr<View> box(Rect r, int tag = 0) {
    auto v = std::make_shared<View>(r);
    v->setTag(tag);
    return v;
}

struct RecordingResponder : Responder {
    Responder* next = nullptr;
    int began = 0;
    Responder* nextResponder() override { return next; }
    // Counts the touch without passing it on, so the walk along the chain ends here.
    void touchesBegan(const Touches&) override { ++began; }
};
}  // namespace

TEST_F(ViewTest, HitTestingFollowsTransformsClippingAndVisibility) {
    auto outer = box(Rect(100, 100, 100, 100), 1);
    outer->setClipsToBounds(true);
    window().addSubview(outer);
    // A child that sticks out of its clipping parent: the part outside is not hit.
    auto child = box(Rect(50, 50, 100, 100), 2);
    outer->addSubview(child);
    // A view scaled 2x about its centre covers (140..160) -> (130..170) in outer.
    auto scaled = box(Rect(10, 10, 20, 20), 3);
    scaled->setTransform(AffineTransform::scale(2, 2));
    outer->addSubview(scaled);

    struct Case { Point p; int tag; };
    // Less outer's origin of 100, (175, 175) is (75, 75), inside child. (131, 131) is (31, 31),
    // outside scaled's untransformed 10..30 but inside its enlarged box. (142, 118) is (42, 18),
    // just past scaled and short of child, so outer takes it. Points outside outer fall to the
    // window, tag 0.
    for (Case c : {Case{{175, 175}, 2}, Case{{260, 260}, 0}, Case{{105, 105}, 3}, Case{{131, 131}, 3},
                   Case{{142, 118}, 1}, Case{{50, 50}, 0}}) {
        View* hit = window().hitTest(c.p);
        ASSERT_NE(hit, nullptr) << c.p.x << "," << c.p.y;
        EXPECT_EQ(hit->tag(), c.tag) << c.p.x << "," << c.p.y;
    }
    // The centre (20, 20) stays put while the half-width grows from 10 to 20, so the frame covers
    // 0..40 of outer on both axes.
    EXPECT_EQ(scaled->frame(), Rect(0, 0, 40, 40));
    EXPECT_EQ(scaled->convertPoint_toView(Point{0, 0}, nullptr), (Point{100, 100}));
    // Back through the transform: 120 - 100 = 20 in outer, halved by the 2x scale to 10, the
    // view's own centre.
    EXPECT_EQ(window().convertPoint_toView(Point{120, 120}, scaled.get()), (Point{10, 10}));

    child->setHidden(true);
    EXPECT_EQ(window().hitTest(Point{175, 175})->tag(), 1);
    // Takes outer itself out of the search, so the point falls to the window although outer still
    // covers it.
    outer->setUserInteractionEnabled(false);
    EXPECT_EQ(window().hitTest(Point{175, 175}), &window());
}

TEST_F(ViewTest, HierarchyOrderTagsAndWindowMoves) {
    auto root = box(Rect(0, 0, 100, 100));
    auto a = box({}, 1), b = box({}, 2), c = box({}, 3);
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubview(c, 0);
    // Reads the list afresh at each call, from the rearmost view to the frontmost.
    auto tags = [&] {
        std::vector<int> t;
        for (auto& s : root->subviews()) t.push_back(s->tag());
        return t;
    };
    EXPECT_EQ(tags(), (std::vector<int>{3, 1, 2}));
    root->bringSubviewToFront(c.get());
    EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3}));
    root->sendSubviewToBack(b.get());
    EXPECT_EQ(tags(), (std::vector<int>{2, 1, 3}));
    root->insertSubviewAbove(box({}, 4), a.get());
    EXPECT_EQ(tags(), (std::vector<int>{2, 1, 4, 3}));
    // Adding a view to another parent moves it.
    b->addSubview(c);
    EXPECT_EQ(tags(), (std::vector<int>{2, 1, 4}));
    EXPECT_EQ(c->superview(), b.get());
    // c now sits under b, so the lookup has to go deeper than root's direct subviews.
    EXPECT_EQ(root->viewWithTag(3), c.get());
    EXPECT_EQ(root->viewWithTag(99), nullptr);

    // The window is found through the ancestors: c has none until root, two levels up, is
    // attached, and loses it when root is removed.
    EXPECT_EQ(c->window(), nullptr);
    window().addSubview(root);
    EXPECT_EQ(c->window(), &window());
    root->removeFromSuperview();
    EXPECT_EQ(c->window(), nullptr);
    // A view cannot become its own descendant.
    c->addSubview(root);
    // root is already above c, through b, so accepting it would close a loop. It keeps the null
    // superview that removeFromSuperview() left.
    EXPECT_EQ(root->superview(), nullptr);
}

TEST_F(ViewTest, ResponderChainRunsThroughControllerSuperviewWindowApplication) {
    auto root = box(window().bounds());
    auto leaf = box(Rect(0, 0, 10, 10));
    root->addSubview(leaf);
    window().addSubview(root);
    RecordingResponder controller;
    // Has to follow window().addSubview(root): before that root has no superview, and the chain
    // would end at the controller.
    controller.next = root->superview();
    root->setViewDelegate(&controller);

    EXPECT_EQ(leaf->nextResponder(), root.get());
    EXPECT_EQ(root->nextResponder(), &controller);
    EXPECT_EQ(controller.nextResponder(), &window());
    EXPECT_EQ(window().nextResponder(), &Application::shared());

    // An unhandled touch walks up to the controller.
    test::tapAt(window(), Point{5, 5});
    EXPECT_EQ(controller.began, 1);
}

TEST_F(ViewTest, AnimationAppliesAtOnceAndCompletesOnTheClock) {
    auto v = box(Rect(0, 0, 10, 10));
    std::vector<std::string> log;
    // The blocks run during the call, so alpha and centre read back their final values at once and
    // only the completions wait. Outer ends at 0.25 + 0.25 = 0.5 s; inner ends at 0.125 s,
    // unaffected by the outer times.
    View::animate(0.25, 0.25, AnimationOption::None, [&] {
        v->setAlpha(0.5);
        View::animate(0.125, [&] { v->setCenter(Point{50, 50}); }, [&](bool f) { log.push_back(f ? "inner" : "x"); });
    }, [&](bool f) { log.push_back(f ? "outer" : "x"); });
    EXPECT_EQ(v->alpha(), 0.5);
    EXPECT_EQ(v->center(), (Point{50, 50}));
    EXPECT_TRUE(log.empty());
    advance(0.125);
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    // The clock now stands at 0.375 s, short of outer's 0.5 s, which the last advance reaches
    // exactly.
    advance(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    advance(0.125);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(ViewTest, LayerAnimationsEndOnTheClockOrWhenRemoved) {
    auto v = box(Rect(0, 0, 10, 10));
    std::vector<std::string> log;
    auto spin = LayerAnimation::animationWithKeyPath("transform.rotation");
    spin->toValue = 2 * M_PI;
    spin->duration = 1;
    // With no end of its own, spin stops only by removal, which reports false; stroke runs out
    // after 2 s and reports true.
    spin->repeatCount = INFINITY;
    spin->didStop = [&](bool f) { log.push_back(f ? "spin done" : "spin removed"); };
    auto stroke = LayerAnimation::animationWithKeyPath("strokeEnd");
    stroke->fromValue = 0.0;
    stroke->toValue = 1.0;
    stroke->duration = 2;
    stroke->didStop = [&](bool f) { log.push_back(f ? "stroke done" : "stroke removed"); };
    v->layer().addAnimation(spin, "spin");
    v->layer().addAnimation(stroke, "stroke");
    EXPECT_EQ(v->layer().animationKeys(), (std::vector<std::string>{"spin", "stroke"}));
    advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"stroke done"}));
    EXPECT_EQ(v->layer().animationKeys(), (std::vector<std::string>{"spin"}));
    v->layer().removeAllAnimations();
    EXPECT_EQ(log, (std::vector<std::string>{"stroke done", "spin removed"}));
    EXPECT_TRUE(v->layer().animationKeys().empty());
}

TEST_F(ViewTest, ConstraintsResolveToFramesOnLayout) {
    auto parent = box(Rect(0, 0, 320, 480));
    auto header = box({});
    auto body = box({});
    auto badge = box({});
    auto label = std::make_shared<Label>();
    label->setText("标题");
    // The cast gives the list one element type, without which the loop could not deduce it.
    for (auto& v : {header, body, badge, std::static_pointer_cast<View>(label)}) parent->addSubview(v);
    // Declared before the view it is placed against.
    body->makeConstraints([&](ConstraintMaker& make) {
        make.top.equalTo(ViewAttribute::bottom(header)).offset(10);
        make.left.equalTo(parent);
        make.right.equalTo(parent);
        make.bottom.equalTo(parent).offset(-20);
    });
    header->makeConstraints([&](ConstraintMaker& make) {
        make.top.equalTo(20);
        make.left.equalTo(parent).offset(15);
        make.right.equalTo(parent).offset(-15);
        make.height.equalTo(44);
    });
    badge->makeConstraints([&](ConstraintMaker& make) {
        make.size.equalTo(Size{20, 20});
        make.center.equalTo(header);
    });
    label->makeConstraints([&](ConstraintMaker& make) {
        make.edges.equalTo(header).insets(EdgeInsets{5, 8, 5, 0});
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(header->frame(), Rect(15, 20, 290, 44));
    // Top is header's bottom, 20 + 44, plus 10; the bottom edge is 480 - 20 = 460, which leaves a
    // height of 386.
    EXPECT_EQ(body->frame(), Rect(0, 74, 320, 386));
    // Header's centre is (15 + 145, 20 + 22) = (160, 42), less half of 20 each way.
    EXPECT_EQ(badge->frame(), Rect(150, 32, 20, 20));
    // The insets run top, left, bottom, right: x 15 + 8, y 20 + 5, width 290 - 8, height 44 - 10.
    EXPECT_EQ(label->frame(), Rect(23, 25, 282, 34));

    // Replaces the height and keeps header's other constraints: its bottom moves to 80, and body
    // follows to 90.
    header->updateConstraints([](ConstraintMaker& make) { make.height.equalTo(60); });
    parent->layoutIfNeeded();
    EXPECT_EQ(body->frame().y(), 90);

    // Attributes named in a row share one target: an underline inside a label.
    auto underline = box({});
    label->addSubview(underline);
    underline->makeConstraints([&](ConstraintMaker& make) {
        make.left.right.equalTo(label);
        make.bottom.equalTo(label);
        make.height.equalTo(4);
    });
    auto dot = box({});
    parent->addSubview(dot);
    dot->makeConstraints([&](ConstraintMaker& make) {
        make.width.height.equalTo(8);
        make.top.left.equalTo(header).offset(2);
    });
    parent->setNeedsLayout();
    parent->layoutIfNeeded();
    // Comes after the parent's layout, which settles the label's size that underline depends on.
    label->layoutIfNeeded();
    EXPECT_EQ(underline->frame(), Rect(0, label->bounds().height() - 4, label->bounds().width(), 4));
    EXPECT_EQ(dot->frame(), Rect(17, 22, 8, 8));
}

namespace {
// Counts its layouts; `during` runs inside each.
struct CountingView : View {
    int layouts = 0;
    // Runs after the base layout and the count, while the pass is still under way.
    std::function<void()> during;
    void layoutSubviews() override {
        View::layoutSubviews();
        ++layouts;
        if (during) during();
    }
};
}  // namespace

// A layout pass reaches every view marked, wherever it stands and however it was marked: in
// place, before being added, moved while marked, or by another view's layout.
TEST_F(ViewTest, LayoutPassReachesEveryMarkedView) {
    auto root = std::make_shared<CountingView>();
    auto mid = std::make_shared<CountingView>();
    auto other = std::make_shared<CountingView>();
    auto leaf = std::make_shared<CountingView>();
    auto clean = std::make_shared<CountingView>();
    root->addSubview(mid);
    root->addSubview(other);
    mid->addSubview(leaf);
    mid->addSubview(clean);
    root->layoutIfNeeded();
    for (auto* v : {root.get(), mid.get(), other.get(), leaf.get(), clean.get()}) EXPECT_EQ(v->layouts, 1);
    const auto counts = [&] {
        return std::vector<int>{root->layouts, mid->layouts, other->layouts, leaf->layouts, clean->layouts};
    };

    leaf->setNeedsLayout();
    // The pass goes through root and mid to reach leaf without laying them out again.
    root->layoutIfNeeded();
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 2, 1}));

    // A new view (marked from the start) under a clean one, then moved while marked.
    auto late = std::make_shared<CountingView>();
    clean->addSubview(late);
    clean->layoutIfNeeded();  // the new view's parent is not marked itself
    EXPECT_EQ(late->layouts, 1);
    late->setNeedsLayout();
    other->addSubview(late);
    root->layoutIfNeeded();
    EXPECT_EQ(late->layouts, 2);
    // other and clean: a subview came and went.
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 2, 2, 3}));

    // Marked by its parent's layout: laid out in the same pass. Marked by a sibling laid out
    // after it: in the next pass.
    mid->during = [&] { leaf->setNeedsLayout(); };
    clean->during = [&] { leaf->setNeedsLayout(); };
    mid->setNeedsLayout();
    clean->setNeedsLayout();
    // mid marks leaf, which is then laid out for the third time. clean, added to mid after leaf,
    // has its turn later, so its mark waits for the next pass.
    root->layoutIfNeeded();
    EXPECT_EQ(leaf->layouts, 3);
    mid->during = nullptr;
    clean->during = nullptr;
    root->layoutIfNeeded();
    EXPECT_EQ(leaf->layouts, 4);
    // No mark is left, so this pass must change no counter.
    root->layoutIfNeeded();
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 2, 4, 4}));
}
