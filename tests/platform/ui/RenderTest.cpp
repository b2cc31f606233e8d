#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Layer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewDescription.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriver.h"
#include "tests/support/PictureCompare.h"

using namespace pf;

namespace {
class RenderTest : public pf::test::UiTest {};

std::shared_ptr<Image> twoColourImage() {
    // Left half blue, right half green, 20x10 points.
    ImageContext ic(Size{20, 10}, false, 1);
    ic.context().setFillColor(Color{0, 0, 1, 1});
    ic.context().fillRect(Rect(0, 0, 10, 10));
    ic.context().setFillColor(Color{0, 1, 0, 1});
    ic.context().fillRect(Rect(10, 0, 10, 10));
    return ic.image();
}
}  // namespace

TEST_F(RenderTest, WindowRendersLabelsRoundedBordersImagesAndHiddenViews) {
    // A rounded, bordered, clipping box at (20,20) 100x100 with a red child filling it.
    auto card = std::make_shared<View>(Rect(20, 20, 100, 100));
    card->setBackgroundColor(Color::whiteColor());
    card->layer().setCornerRadius(20);
    card->layer().setBorderWidth(4);
    card->layer().setBorderColor(Color{0, 0, 1, 1});
    card->setClipsToBounds(true);
    auto fill = std::make_shared<View>(Rect(0, 0, 100, 100));
    fill->setBackgroundColor(Color::red());
    card->addSubview(fill);
    window().addSubview(card);

    auto label = std::make_shared<Label>(Rect(20, 150, 280, 40));
    label->setText("健康档案");
    label->setFont(Font::systemFont(30));
    label->setTextColor(Color::black());
    window().addSubview(label);

    // An aspect-fit image in a wide view: centred, bands left and right stay white.
    auto imageView = std::make_shared<ImageView>(Rect(20, 220, 200, 50));
    imageView->setImage(twoColourImage());
    imageView->setContentMode(ContentMode::AspectFit);
    window().addSubview(imageView);

    auto hidden = std::make_shared<View>(Rect(200, 20, 50, 50));
    hidden->setBackgroundColor(Color::black());
    hidden->setHidden(true);
    window().addSubview(hidden);

    auto faded = std::make_shared<View>(Rect(260, 20, 50, 50));
    faded->setBackgroundColor(Color::black());
    faded->setAlpha(0.5);
    window().addSubview(faded);

    auto path = (home() / "shot.png").string();
    ASSERT_TRUE(test::screenshot(window(), path));
    auto img = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(img);
    // Device pixels: the default screen at 2x. Read back from a plain file name, the picture
    // counts those pixels as points (scale 1), so a point of the window lies at twice its place.
    ASSERT_EQ(img->size().width * img->scale(), 640);
    ASSERT_EQ(img->size().height * img->scale(), 1136);
    const double k = img->size().width / window().bounds().size.width;
    ASSERT_EQ(k, 2);
    auto px = [&](double x, double y) { return img->pixelAt(int(x * k * img->scale()), int(y * k * img->scale())); };
    auto shows = [&](double x, double y, Color c) { return test::regionShows(*img, test::around(x * k, y * k, 2 * k), c, {0.06}); };

    EXPECT_TRUE(shows(70, 70, Color::red()));                  // child inside the card
    EXPECT_TRUE(shows(21, 21, Color::whiteColor()));           // corner clipped away
    EXPECT_TRUE(shows(70, 21, Color{0, 0, 1, 1}));             // border on top of the child
    EXPECT_TRUE(shows(225, 45, Color::whiteColor()));          // hidden view not drawn
    EXPECT_TRUE(shows(285, 45, Color::white(0.5)));            // half-transparent black on white
    EXPECT_TRUE(shows(30, 245, Color::whiteColor()));          // aspect-fit band
    EXPECT_TRUE(shows(80, 245, Color{0, 0, 1, 1}));            // image: 100x50 centred at 70..170
    EXPECT_TRUE(shows(160, 245, Color{0, 1, 0, 1}));

    // The Chinese text left dark pixels within the label's text area, none beyond it.
    int dark = 0, darkBeyond = 0;
    Size textSize = label->sizeThatFits(Size{});
    EXPECT_GT(textSize.width, 100);
    for (int x = 20; x < 300; ++x)
        for (int y = 150; y < 190; ++y) {
            Color c = px(x + 0.25, y + 0.25);
            if (c.r < 0.3) (x < 20 + textSize.width ? dark : darkBeyond)++;
        }
    EXPECT_GT(dark, 100);
    EXPECT_EQ(darkBeyond, 0);
}

TEST_F(RenderTest, ShapeLayerStrokesOnlyUpToStrokeEndAndDescribeListsTheTree) {
    auto v = std::make_shared<View>(Rect(0, 0, 200, 20));
    auto line = ShapeLayer::layer();
    auto path = BezierPath::bezierPath();
    path->moveToPoint(Point{0, 10});
    path->addLineToPoint(Point{200, 10});
    line->setPath(path);
    line->setStrokeColor(Color::red());
    line->setFillColor(std::nullopt);
    line->setLineWidth(6);
    line->setStrokeEnd(0.5);
    v->layer().addSublayer(line);
    auto snap = v->snapshotImage(1);
    EXPECT_TRUE(pf::test::regionShows(*snap, pf::test::around(double(50) / snap->scale(), double(10) / snap->scale()), Color::red()));
    EXPECT_EQ(snap->pixelAt(150, 10).a, 0);

    auto label = std::make_shared<Label>(Rect(0, 0, 50, 20));
    label->setText("名称");
    label->setHidden(true);
    v->addSubview(label);
    EXPECT_EQ(describeView(*v), "View (0,0,200,20)\n  Label (0,0,50,20) \"名称\" hidden\n");
    // A view moved off its origin (a list scrolled, a pager on its second page) says where to.
    v->setBounds(Rect(200, 0, 200, 20));
    EXPECT_EQ(describeView(*v), "View (0,0,200,20) scrolled to (200,0)\n  Label (0,0,50,20) \"名称\" hidden\n");
}

TEST_F(RenderTest, ShadowsAreBlurredAndTakeTheShapeOfPathBackgroundOrContent) {
    auto canvas = std::make_shared<View>(Rect(0, 0, 200, 100));
    canvas->setBackgroundColor(Color::whiteColor());
    auto shadowed = [&](Rect frame) {
        auto v = std::make_shared<View>(frame);
        v->setBackgroundColor(std::nullopt);
        v->layer().setShadowColor(Color::black());
        v->layer().setShadowOpacity(1);
        v->layer().setShadowOffset(Size{0, 10});
        v->layer().setShadowRadius(3);
        canvas->addSubview(v);
        return v;
    };
    // A filled box: the shadow of its bounds, under the box itself.
    shadowed(Rect(10, 10, 40, 40))->setBackgroundColor(Color::red());
    // No background: the shadow of what it draws (a red child in its left half only).
    auto child = std::make_shared<View>(Rect(0, 0, 20, 40));
    child->setBackgroundColor(Color::red());
    shadowed(Rect(70, 10, 40, 40))->addSubview(child);
    // A shadow path (the right half) wins over the background.
    auto pathed = shadowed(Rect(130, 10, 40, 40));
    pathed->setBackgroundColor(Color{0, 1, 0, 1});
    pathed->layer().setShadowPath(BezierPath::bezierPathWithRect(Rect(20, 0, 20, 40)));

    // The blur works in device pixels: the same look at both scales.
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        auto snap = canvas->snapshotImage(scale);
        auto grey = [&](double x, double y) { return snap->pixelAt(int(x * scale), int(y * scale)).r; };
        EXPECT_TRUE(pf::test::regionShows(*snap, pf::test::around(30, 45), Color::red()));  // box over its shadow
        EXPECT_LT(grey(30, 55), 0.3);  // well inside the shifted shape
        EXPECT_GT(grey(30, 60), 0.3);  // soft at the shape's edge...
        EXPECT_LT(grey(30, 60), 0.75);
        EXPECT_EQ(grey(30, 75), 1);    // ...and gone a few radii out
        EXPECT_LT(grey(80, 55), 0.3);
        EXPECT_GT(grey(100, 55), 0.95);
        EXPECT_GT(grey(135, 55), 0.95);
        EXPECT_LT(grey(160, 55), 0.3);
    }

    // Opacity 0: no shadow at all.
    for (auto& v : canvas->subviews()) v->layer().setShadowOpacity(0);
    EXPECT_EQ(canvas->snapshotImage(1)->pixelAt(30, 55), Color::whiteColor());
}
