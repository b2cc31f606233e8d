/*
 * Draws into bitmap contexts and reads pixels back to check shapes, clipping, dashes, layers, text
 * and image files. Most tests follow the same path: set state, draw, take an image with
 * makeImage(), then look at chosen pixels. Drawing is in points while pixelAt() takes pixels, so
 * coordinates double in a context of scale 2. The test of the current context uses ImageContext
 * instead, which is current for as long as it lives.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"
#include "tests/support/AppTest.h"

using namespace pf;

namespace {

::testing::AssertionResult colorNear(Color got, Color want, double tol = 0.02) {
    // The tolerance is inclusive and applies to each channel, alpha too, so a clear pixel does not
    // pass for opaque black. On failure both colours are printed.
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol &&
        std::fabs(got.a - want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << ","
                                         << want.a << ")";
}

// Pixels in [x0,x1)x[y0,y1) that are not fully transparent.
int inkedPixels(const Image& img, int x0, int y0, int x1, int y1) {
    // Even a faint edge pixel counts, which makes the checks for zero ink strict.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.pixelAt(x, y).a > 0 ? 1 : 0;
    return n;
}

}  // namespace

TEST(Graphics, RoundedRectWithBorderAtDeviceScale) {
    GraphicsContext ctx({100, 100}, false, 2.0);
    ctx.beginPath();
    ctx.addRoundedRect(Rect(10, 10, 80, 80), 20);
    ctx.setFillColor(Color::red());
    ctx.fillPath();
    ctx.beginPath();
    ctx.addRoundedRect(Rect(10, 10, 80, 80), 20);
    ctx.setStrokeColor(Color{0, 0, 1, 1});
    // The stroke is centred on the edge: 4 points wide at y = 10, it covers 8 to 12. The pixel
    // (100, 20) tested below is the point (50, 10), in the middle of it.
    ctx.setLineWidth(4);
    ctx.strokePath();
    auto img = ctx.makeImage();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelWidth(), 200);
    EXPECT_EQ(img->size(), (Size{100, 100}));
    EXPECT_EQ(img->scale(), 2.0);
    EXPECT_TRUE(colorNear(img->pixelAt(100, 100), Color::red()));          // inside
    EXPECT_TRUE(colorNear(img->pixelAt(100, 20), Color{0, 0, 1, 1}));      // on the top border
    // The pixel is the point (12, 12). The corner's arc has its centre at (30, 30), about 25.5
    // points away, which is beyond the radius of 20 plus half the stroke, 22.
    EXPECT_TRUE(colorNear(img->pixelAt(24, 24), Color::clear()));          // cut-off corner
    EXPECT_TRUE(colorNear(img->pixelAt(5, 100), Color::clear()));          // outside
}

TEST(Graphics, ClipAndStateRestore) {
    GraphicsContext ctx({20, 20});
    ctx.saveGState();
    ctx.clipToRect(Rect(0, 0, 10, 20));
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 20, 20));
    ctx.restoreGState();
    // Colour and clip both came back.
    ctx.fillRect(Rect(0, 15, 20, 5));
    auto img = ctx.makeImage();
    // The red fill asked for the full width, but the clip ended at x = 10, so x = 15 stays clear.
    // The black pixel further down lies to the right of that old clip and has the colour from
    // before the save.
    EXPECT_TRUE(colorNear(img->pixelAt(5, 5), Color::red()));
    EXPECT_TRUE(colorNear(img->pixelAt(15, 5), Color::clear()));
    EXPECT_TRUE(colorNear(img->pixelAt(15, 17), Color::black()));
}

TEST(Graphics, DashedLineAlternates) {
    GraphicsContext ctx({40, 4});
    ctx.setLineWidth(2);
    // Four on and four off from phase 0 paints 0 to 4, skips 4 to 8 and paints 8 to 12. The
    // samples at 2, 6 and 10 fall in the middle of each stretch.
    ctx.setLineDash(0, {4, 4});
    ctx.moveTo(0, 2);
    ctx.lineTo(40, 2);
    ctx.strokePath();
    auto img = ctx.makeImage();
    EXPECT_GT(img->pixelAt(2, 2).a, 0.9);
    EXPECT_LT(img->pixelAt(6, 2).a, 0.1);
    EXPECT_GT(img->pixelAt(10, 2).a, 0.9);
}

TEST(Graphics, TransparencyLayerCompositesOnce) {
    GraphicsContext ctx({30, 10});
    // Set before the layer begins, so it applies to the finished layer. Applied to each fill
    // separately, the overlap from 10 to 20 would reach 0.5 + 0.5 * 0.5 = 0.75.
    ctx.setAlpha(0.5);
    ctx.beginTransparencyLayer();
    ctx.setFillColor(Color::black());
    ctx.fillRect(Rect(0, 0, 20, 10));
    ctx.fillRect(Rect(10, 0, 20, 10));
    ctx.endTransparencyLayer();
    auto img = ctx.makeImage();
    // The overlap is no darker than the rest: the layer is blended as a whole.
    EXPECT_NEAR(img->pixelAt(5, 5).a, 0.5, 0.02);
    EXPECT_NEAR(img->pixelAt(15, 5).a, 0.5, 0.02);
}

TEST(Graphics, TransparencyLayerPaintsWhatWasDrawnInIt) {
    GraphicsContext ctx({30, 10});
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 30, 10));
    ctx.beginTransparencyLayer();
    ctx.setFillColor(Color{0, 0, 1, 1});
    ctx.fillRect(Rect(0, 0, 10, 10));
    ctx.setBlendMode(BlendMode::XOR);  // a blend inside the layer stays inside it
    // The first blue covers 0 to 10 and this one 5 to 15. Where both are opaque, from 5 to 10, XOR
    // leaves nothing, so the red under the layer shows there; from 10 to 15 only the second blue
    // remains.
    ctx.fillRect(Rect(5, 0, 10, 10));
    ctx.endTransparencyLayer();
    auto img = ctx.makeImage();
    EXPECT_TRUE(colorNear(img->pixelAt(2, 5), Color{0, 0, 1, 1}));
    EXPECT_TRUE(colorNear(img->pixelAt(7, 5), Color::red()));  // blue XOR blue left the layer clear there
    EXPECT_TRUE(colorNear(img->pixelAt(12, 5), Color{0, 0, 1, 1}));
    EXPECT_TRUE(colorNear(img->pixelAt(25, 5), Color::red()));
}

TEST(Graphics, OpaqueContextAndPngFile) {
    GraphicsContext ctx({3, 2}, true, 1.0);
    ctx.setFillColor(Color::whiteColor());
    ctx.fillRect(Rect(0, 0, 1, 1));
    auto img = ctx.makeImage();
    EXPECT_TRUE(colorNear(img->pixelAt(0, 0), Color::whiteColor()));
    EXPECT_TRUE(colorNear(img->pixelAt(2, 1), Color::black()));  // untouched opaque pixel
    std::string path = ::testing::TempDir() + "/graphics_opaque.png";
    ASSERT_TRUE(ctx.writePng(path));
    // Reading the file back shows that the size and the untouched black pixel survive the PNG.
    auto back = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 3);
    EXPECT_TRUE(colorNear(back->pixelAt(2, 1), Color::black()));
    // A folder that does not exist makes the write return false.
    EXPECT_FALSE(ctx.writePng("/nonexistent-dir/x.png"));
}

TEST(Graphics, ChineseTextInksItsBoxAndMatchesMeasure) {
    GraphicsContext ctx({200, 60}, false, 2.0);
    Font font = Font::systemFont(17);
    Size drawn = ctx.drawText("中文测试", Rect(0, 0, 200, 30), font, Color::black());
    auto img = ctx.makeImage();
    Size measured = TextMeasure::boundingRect("中文测试", font, {200, 30});
    // Drawing and measuring must give the same size for the same text, font and box, since callers
    // may reserve space from the measurement.
    EXPECT_DOUBLE_EQ(drawn.width, measured.width);
    EXPECT_DOUBLE_EQ(drawn.height, measured.height);
    // Points are doubled to pixels and rounded up. The two extra pixels allowed below leave room
    // for soft edges, and 400 by 120 is the whole bitmap.
    int w = int(std::ceil(measured.width * 2)), h = int(std::ceil(measured.height * 2));
    EXPECT_GT(inkedPixels(*img, 0, 0, w, h), 200);
    EXPECT_EQ(inkedPixels(*img, w + 2, 0, 400, 120), 0);  // nothing right of the text
    EXPECT_EQ(inkedPixels(*img, 0, h + 2, 400, 120), 0);  // nor below it
}

TEST(Graphics, TextKeepsToLinesThatFitAndAlignment) {
    Font font = Font::systemFont(14);
    // Thirty characters at 14 points fit about four to a line in a width of 60, so the text needs
    // more than the two lines allowed below.
    std::string text = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    {
        GraphicsContext ctx({60, 200});
        Size two = ctx.drawText(text, Rect(0, 0, 60, 200), font, Color::black(), TextAlignment::Left,
                                LineBreakMode::WordWrap, 2);
        EXPECT_NEAR(two.height, 2 * font.lineHeight(), 0.5);
        auto img = ctx.makeImage();
        EXPECT_EQ(inkedPixels(*img, 0, int(std::ceil(two.height)) + 1, 60, 200), 0);
    }
    {
        // A box one and a half lines high shows one whole line.
        GraphicsContext ctx({60, 200});
        // The half line left over is not drawn as a cut-off line, and the returned height counts
        // only the whole one.
        Size one = ctx.drawText(text, Rect(0, 0, 60, font.lineHeight() * 1.5), font, Color::black());
        EXPECT_NEAR(one.height, font.lineHeight(), 0.5);
    }
    {
        GraphicsContext ctx({100, 30});
        // A 14-point character set to the right of a box 100 wide lies at about 86 to 100, so the
        // first 70 columns must be empty.
        ctx.drawText("中", Rect(0, 0, 100, 30), font, Color::black(), TextAlignment::Right);
        auto img = ctx.makeImage();
        EXPECT_EQ(inkedPixels(*img, 0, 0, 70, 30), 0);
        EXPECT_GT(inkedPixels(*img, 80, 0, 100, 30), 0);
    }
}

TEST(Graphics, AttributedColourRuns) {
    AttributedString s("红黑");
    // Only the first character gets a colour of its own. The second has none and takes the black
    // passed to drawAttributedText.
    s.addForegroundColor(Color::red(), {0, 1});
    GraphicsContext ctx({60, 30});
    Size size = ctx.drawAttributedText(s, Rect(0, 0, 60, 30), Font::systemFont(20), Color::black());
    auto img = ctx.makeImage();
    bool sawRed = false, sawBlack = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < int(size.width); ++x) {
            Color c = img->pixelAt(x, y);
            // Only nearly opaque pixels are judged, so pale edge pixels cannot settle either
            // colour.
            if (c.a > 0.9 && c.r > 0.9 && c.g < 0.1) sawRed = true;
            if (c.a > 0.9 && c.r < 0.1 && c.g < 0.1) sawBlack = true;
        }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawBlack);
}

TEST(Graphics, CurrentContextStack) {
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    {
        // Each ImageContext becomes current when it is made and gives way to the one before when
        // its block ends. They must therefore end in reverse order, as nested scopes make sure.
        ImageContext outer({10, 10}, false, 1);
        EXPECT_EQ(GraphicsContext::current(), &outer.context());
        {
            ImageContext inner({5, 5}, false, 2);
            EXPECT_EQ(GraphicsContext::current(), &inner.context());
            // Five points at scale 2 make 10 pixels, although the outer context has scale 1.
            EXPECT_EQ(inner.image()->pixelWidth(), 10);
        }
        EXPECT_EQ(GraphicsContext::current(), &outer.context());
    }
    EXPECT_EQ(GraphicsContext::current(), nullptr);
}

TEST(Graphics, TangentArcRoundsACorner) {
    GraphicsContext ctx({40, 40});
    ctx.moveTo(0, 0);
    // The arc touches both the top edge and the right edge. With a radius of 20 it begins at (20,
    // 0), ends at (40, 20) and has its centre at (20, 20). The pixel (38, 1) is about 26 away from
    // that centre, so it lies outside the shape.
    ctx.addArcToPoint(40, 0, 40, 40, 20);
    ctx.lineTo(40, 40);
    ctx.lineTo(0, 40);
    ctx.closePath();
    ctx.fillPath();
    auto img = ctx.makeImage();
    EXPECT_LT(img->pixelAt(38, 1).a, 0.1);   // the corner is cut by the arc
    EXPECT_GT(img->pixelAt(20, 2).a, 0.9);   // before the arc starts
    EXPECT_GT(img->pixelAt(30, 20).a, 0.9);
}
