// Constraint inequalities and priorities, the layer's anchor point, a label's text
// shadow and shrink-to-fit, and the keyboard's frame-change notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Layer.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/Constraints.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/UiDriver.h"
#include "tests/support/PictureCompare.h"

using namespace pf;
using pf::test::colorsNear;

namespace {
class LayoutDetailsTest : public pf::test::UiTest {};

std::shared_ptr<View> box(Rect r = {}) { return std::make_shared<View>(r); }
// A view added to `parent`, to be placed by constraints.
std::shared_ptr<View> childOf(View& parent) {
    auto child = box();
    parent.addSubview(child);
    return child;
}

}  // namespace

TEST_F(LayoutDetailsTest, InequalitiesHoldTheSolvedFrameWithinTheirBounds) {
    // A content column: a container at least as high as its parent, reaching at least
    // 40 below its last text.
    auto parent = box(Rect(0, 0, 320, 480));
    auto container = childOf(*parent);
    auto text = childOf(*parent);
    text->makeConstraints([&](ConstraintMaker& make) {
        make.top.equalTo(100);
        make.left.right.equalTo(parent);
        make.height.equalTo(50);
    });
    container->makeConstraints([&](ConstraintMaker& make) {
        make.top.left.equalTo(parent);
        make.width.equalTo(parent);
        make.height.greaterThanOrEqualTo(parent);
        make.bottom.greaterThanOrEqualTo(ViewAttribute::bottom(text)).offset(40);
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(container->frame(), Rect(0, 0, 320, 480)) << "the parent's height is the larger bound";

    text->updateConstraints([](ConstraintMaker& make) { make.height.equalTo(600); });
    parent->setNeedsLayout();
    parent->layoutIfNeeded();
    EXPECT_EQ(container->frame(), Rect(0, 0, 320, 740)) << "stretched to 40 below the text, top kept";

    // A bound on an edge moves a view of fixed length; a bound on the length of a view
    // held by its right edge grows it leftwards; an upper bound caps a label's own width.
    auto badge = childOf(*parent);
    auto tail = childOf(*parent);
    auto label = std::make_shared<Label>();
    label->setText("一段比较长的说明文字，放不下");
    parent->addSubview(label);
    badge->makeConstraints([&](ConstraintMaker& make) {
        make.size.equalTo(Size{20, 20});
        make.left.equalTo(300);
        make.top.equalTo(10);
        make.right.lessThanOrEqualTo(parent).offset(-10);
    });
    tail->makeConstraints([&](ConstraintMaker& make) {
        make.right.equalTo(parent).offset(-10);
        make.top.equalTo(40);
        make.height.equalTo(10);
        make.width.equalTo(30);
        make.width.greaterThanOrEqualTo(80);
    });
    label->makeConstraints([&](ConstraintMaker& make) {
        make.left.equalTo(10);
        make.top.equalTo(60);
        make.width.lessThanOrEqualTo(120);
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(badge->frame(), Rect(290, 10, 20, 20));
    EXPECT_EQ(tail->frame(), Rect(230, 40, 80, 10));
    EXPECT_EQ(label->frame().x(), 10);
    EXPECT_EQ(label->frame().width(), 120);
}

TEST_F(LayoutDetailsTest, PrioritiesDecideBetweenConflictingConstraints) {
    auto parent = box(Rect(0, 0, 320, 480));
    auto card = childOf(*parent);
    auto tag = childOf(*parent);
    // Both edges and a width: the weaker width gives way to the edges.
    card->makeConstraints([&](ConstraintMaker& make) {
        make.left.equalTo(parent).offset(10);
        make.right.equalTo(parent).offset(-10);
        make.width.equalTo(100).priorityLow();
        make.top.equalTo(0);
        make.height.equalTo(44);
    });
    // Two equalities of one attribute: the stronger counts, whatever the order; a
    // required upper bound beats a preferred width.
    tag->makeConstraints([&](ConstraintMaker& make) {
        make.left.equalTo(5).priorityHigh();
        make.left.equalTo(50).priorityMedium();
        make.top.equalTo(60);
        make.height.equalTo(20);
        make.width.equalTo(400).priority(750);
        make.width.lessThanOrEqualTo(parent).offset(-20);
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(card->frame(), Rect(10, 0, 300, 44));
    EXPECT_EQ(tag->frame(), Rect(5, 60, 300, 20));

    // All required: the width still wins over the right edge as before.
    card->remakeConstraints([&](ConstraintMaker& make) {
        make.left.equalTo(parent).offset(10);
        make.right.equalTo(parent).offset(-10);
        make.width.equalTo(100);
        make.top.height.equalTo(44);
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(card->frame().width(), 100);
    EXPECT_EQ(card->frame().x(), 10);
}

TEST_F(LayoutDetailsTest, AnchorPointKeepsThePositionAndIsTheTransformsPivot) {
    // A pop-up placed half its width to the right of where it should end, then anchored
    // at its right edge's middle: its frame lands on the target, and scaling it down
    // shrinks it towards that edge.
    Rect target(40, 100, 200, 60);
    auto pop = box(Rect(target.x() + target.width() / 2, target.y(), target.width(), target.height()));
    pop->setBackgroundColor(Color::red());
    window().addSubview(pop);
    Point position = pop->center();
    pop->layer().setAnchorPoint(Point{1, 0.5});
    EXPECT_EQ(pop->center(), position);
    EXPECT_EQ(pop->frame(), target);

    pop->setTransform(AffineTransform::scale(0.1, 0.1));
    EXPECT_NEAR(pop->frame().maxX(), target.maxX(), 1e-9);
    EXPECT_NEAR(pop->frame().width(), 20, 1e-9);
    EXPECT_NEAR(pop->frame().midY(), target.midY(), 1e-9);
    auto snap = window().snapshotImage(1);
    EXPECT_TRUE(pf::test::regionShows(*snap, pf::test::around(double(235) / snap->scale(), double(130) / snap->scale()), Color::red()));
    EXPECT_FALSE(pf::test::regionShows(*snap, pf::test::around(double(200) / snap->scale(), double(130) / snap->scale()), Color::red()));

    pop->setTransform(AffineTransform{});
    pop->setFrame(Rect(0, 0, 100, 50));  // a frame set later places the anchor with it
    EXPECT_EQ(pop->center(), (Point{100, 25}));
    EXPECT_EQ(pop->frame(), Rect(0, 0, 100, 50));

    // A plain sublayer keeps its position too: its frame moves.
    auto sub = Layer::layer();
    sub->setFrame(Rect(10, 10, 40, 20));
    sub->setAnchorPoint(Point{0, 0});
    EXPECT_EQ(sub->frame(), Rect(30, 20, 40, 20));
}

TEST_F(LayoutDetailsTest, LabelDrawsAHardTextShadow) {
    auto label = std::make_shared<Label>(Rect(0, 0, 120, 40));
    label->setBackgroundColor(Color::whiteColor());
    label->setText("阴影");
    label->setFont(Font::boldSystemFont(30));
    label->setTextColor(Color::white(1));
    label->setShadowColor(Color::black());
    label->setShadowOffset(Size{4, 4});
    auto snap = label->snapshotImage(1);
    // White text on white: only the shadow shows, so dark pixels exist, all shifted.
    int dark = 0;
    double minX = 1e9;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (snap->pixelAt(x, y).r < 0.3) ++dark, minX = std::min(minX, double(x));
    EXPECT_GT(dark, 50);
    label->setShadowColor(std::nullopt);
    auto plain = label->snapshotImage(1);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_GT(plain->pixelAt(x, y).r, 0.9);
}

TEST_F(LayoutDetailsTest, ShrinkToFitPicksTheLargestFontThatFitsDownToTheMinimum) {
    auto label = std::make_shared<Label>(Rect(0, 0, 100, 30));
    label->setFont(Font::systemFont(18));
    label->setText("一二三四五六七八");  // about 144 points wide at 18
    EXPECT_EQ(label->fontForDrawing().pointSize(), 18) << "off: the font stays";
    label->setAdjustsFontSizeToFitWidth(true);
    double shrunk = label->fontForDrawing().pointSize();
    EXPECT_LT(shrunk, 18);
    EXPECT_LE(TextMeasure::sizeWithFont(label->text(), label->fontForDrawing()).width, 100);
    EXPECT_GT(TextMeasure::sizeWithFont(label->text(), Font::systemFont(shrunk + 0.5)).width, 100);

    struct Case {
        double minimumScale, width;
        double expected;  // 0: shrinks to fit
    } cases[] = {
        {0.9, 100, 18 * 0.9},  // the floor holds even though the text does not fit
        {1.0, 100, 18},        // 1 never shrinks
        {5.0, 100, 18},        // nor does a factor above 1
        {0.5, 300, 18},        // it fits: no change
    };
    for (auto& c : cases) {
        label->setMinimumScaleFactor(c.minimumScale);
        label->setFrame(Rect(0, 0, c.width, 30));
        EXPECT_NEAR(label->fontForDrawing().pointSize(), c.expected, 1e-9) << c.minimumScale << " " << c.width;
    }

    // Two lines: the title wraps first and only shrinks when two lines are not enough.
    auto title = std::make_shared<Label>(Rect(0, 0, 100, 60));
    title->setFont(Font::systemFont(18));
    title->setNumberOfLines(2);
    title->setAdjustsFontSizeToFitWidth(true);
    title->setText("一二三四五六七八");
    EXPECT_EQ(title->fontForDrawing().pointSize(), 18);
    title->setText("一二三四五六七八九十一二三四五六");
    EXPECT_LT(title->fontForDrawing().pointSize(), 18);
    EXPECT_LE(TextMeasure::lineCount(title->text(), title->fontForDrawing(), 100), 2);
}

TEST_F(LayoutDetailsTest, KeyboardAnnouncesEveryFrameChangeAroundShowAndHide) {
    auto a = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    auto b = std::make_shared<TextField>(Rect(10, 150, 200, 30));
    b->setInputAccessoryView(std::make_shared<View>(Rect(0, 0, 320, 44)));
    window().addSubview(a);
    window().addSubview(b);
    std::vector<std::string> log;
    std::vector<Rect> ends;
    for (const char* name : {"UIKeyboardWillChangeFrameNotification", "UIKeyboardDidChangeFrameNotification",
                             "UIKeyboardWillShowNotification", "UIKeyboardWillHideNotification"}) {
        NotificationCenter::defaultCenter().addObserver(this, name, [&, name](const Notification& n) {
            std::string s = name;
            log.push_back(s.substr(10, s.size() - 22));
            if (s == "UIKeyboardWillChangeFrameNotification") {
                ends.push_back(*Application::rectFromUserInfo(n.userInfo, "UIKeyboardFrameEndUserInfoKey"));
                EXPECT_EQ(n.userInfo.get("UIKeyboardAnimationDurationUserInfoKey")->doubleValue(),
                          Application::kKeyboardAnimationDuration);
            }
        });
    }
    test::tap(*a);
    test::tap(*b);  // taller with the accessory
    window().endEditing(true);
    NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(log, (std::vector<std::string>{"WillChangeFrame", "WillShow", "DidChangeFrame",
                                              "WillChangeFrame", "WillShow", "DidChangeFrame",
                                              "WillChangeFrame", "WillHide", "DidChangeFrame"}));
    // The top of the final frame: how far a screen moves up; off screen when it goes.
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0].minY(), 568 - 216);
    EXPECT_EQ(ends[1].minY(), 568 - 260);
    EXPECT_EQ(ends[2].minY(), 568);
}
