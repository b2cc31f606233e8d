/*
 * Finds a picture by name, or paints it from a table of recipes that pair a size in points with a
 * drawing function. A request tries the application's resources first, then the table, then a
 * cache of finished drawings, and only paints on a cache miss. The drawing functions keep no state
 * and work from the size they are given, in coordinates where y grows downwards, so angles from
 * 180 to 360 form the upper half circle.
 */
#include "monitoring/MonitoringArtwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Screen.h"

namespace {

constexpr double kMonitoringArtworkPi = 3.14159265358979323846;
double rad(double degrees) { return degrees * kMonitoringArtworkPi / 180; }

using pf::Color;
using pf::GraphicsContext;

// A ring sector between two radii, angles in degrees on screen (clockwise from the right).
void fillRingSector(GraphicsContext& g, double cx, double cy, double inner, double outer, double from, double to) {
    // The outer arc runs forwards and the inner one back, which makes a single outline; closePath
    // adds the last straight edge. With both arcs in one direction the joining edges would cross
    // the ring.
    g.beginPath();
    g.addArc(cx, cy, outer, rad(from), rad(to), false);
    g.addArc(cx, cy, inner, rad(to), rad(from), true);
    g.closePath();
    g.fillPath();
}

// Linear blend: t = 0 gives a, t = 1 gives b. The result is opaque whatever the alpha of the
// inputs, and t is not clamped here.
Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The gauge band, 348 x 196 points: the ring is drawn in thin slices so that the colours
// blend where the bands meet.
void drawSugarBand(GraphicsContext& g, pf::Size s) {
    // Both coordinates use the width: at 348 x 196 the centre is (174, 174), which leaves 22
    // points below it for the ends that run past the horizontal.
    const double cx = s.width / 2, cy = s.width / 2;
    const double outer = s.width * 0.495, inner = s.width * 0.395;
    const Color low = theme::kLevelLow, normal = theme::kLevelNormal,
                high = theme::kLevelHigh;
    // Each blend is 12 degrees wide and centred on a band limit: at 30, t is (30 - 24) / 12 = 0.5,
    // an even mix of low and normal; 150 does the same for normal and high.
    auto colourAt = [&](double a) {  // a: gauge angle, 0 at the left end
        if (a < 24) return low;
        if (a < 36) return mix(low, normal, (a - 24) / 12);
        if (a < 144) return normal;
        if (a < 156) return mix(normal, high, (a - 144) / 12);
        return high;
    };
    for (double a = -12; a < 192; a += 1) {  // past both ends, under the arc's round caps
        // The clamp gives the extra slices beyond 0 and 180 the plain end colours.
        g.setFillColor(colourAt(std::clamp(a, 0.0, 180.0)));
        // Each slice is 1.2 degrees wide for a step of 1, so neighbours overlap by 0.2 and no
        // hairline shows between them.
        fillRingSector(g, cx, cy, inner, outer, 180 + a, 180 + a + 1.2);
    }
}

void drawSugarOverlay(GraphicsContext& g, pf::Size s) {
    g.setFillColor(Color::whiteColor());
    // Slightly larger than the colour band on all sides: radii 0.39 to 0.5 against 0.395 to 0.495,
    // and 165 to 375 degrees against 168 to 372.2. Shrinking it would let colour show at the
    // edges.
    fillRingSector(g, s.width / 2, s.width / 2, s.width * 0.39, s.width * 0.5, 165, 375);
}

// A drop standing on its round end, in a 7:9 frame.
void drawLevel(GraphicsContext& g, pf::Size s, Color c) {
    // In a 70 x 90 frame r is 32.2 and cy is 55, so the round end stops 2.8 points above the
    // bottom edge, enough for half of the 2.5 point outline.
    const double r = s.width * 0.46, cx = s.width / 2, cy = s.height - r - s.width * 0.04;
    // From the tip down the right side, round the bottom, and up the left side with mirrored
    // control points. It is called again before the stroke, so the outline does not depend on the
    // path surviving the fill.
    auto drop = [&] {
        g.beginPath();
        g.moveTo(cx, s.height * 0.03);
        g.addCurveTo(cx + r * 0.35, cy - r * 1.05, cx + r, cy - r * 0.55, cx + r, cy);
        g.addArc(cx, cy, r, 0, kMonitoringArtworkPi, false);
        g.addCurveTo(cx - r, cy - r * 0.55, cx - r * 0.35, cy - r * 1.05, cx, s.height * 0.03);
        g.closePath();
    };
    g.setFillColor({c.r, c.g, c.b, 0.12});
    drop();
    g.fillPath();
    g.setStrokeColor(c);
    g.setLineWidth(2.5);
    drop();
    g.strokePath();
}

// The dial, 300 x 150 points: grade segments with white gaps, a thin inner scale.
void drawDial(GraphicsContext& g, pf::Size s) {
    const double cx = s.width / 2, cy = s.height - s.width / 60;
    const double outer = s.width * 0.48, inner = s.width * 0.39;
    // Segment limits in degrees from the left end, seven limits for six grades. The segments are
    // not equally wide, so a change here has to keep step with the arrow angles.
    const double bounds[] = {0, 38.5, 79, 114, 140, 160, 180};
    for (int i = 0; i < 6; ++i) {
        g.setFillColor(theme::gradeColor(i + 1));
        // Each inner limit loses 0.8 degrees on both sides, a gap of 1.6; the two outer ends are
        // not trimmed. The second segment runs from 180 + 39.3 to 180 + 78.2.
        fillRingSector(g, cx, cy, inner, outer, 180 + bounds[i] + (i ? 0.8 : 0), 180 + bounds[i + 1] - (i < 5 ? 0.8 : 0));
    }
    g.setStrokeColor(theme::hex(0xD6D6D6));
    g.setLineWidth(1);
    g.beginPath();
    g.addArc(cx, cy, inner - 6, rad(180), rad(360), false);
    g.strokePath();
    for (int a = 0; a <= 180; a += 10) {
        // A tick every 10 degrees, 4 points long, and 8 points long at multiples of 30.
        const double r1 = inner - 6, r2 = inner - (a % 30 == 0 ? 14 : 10);
        g.beginPath();
        g.moveTo(cx + r1 * std::cos(rad(180 + a)), cy + r1 * std::sin(rad(180 + a)));
        g.lineTo(cx + r2 * std::cos(rad(180 + a)), cy + r2 * std::sin(rad(180 + a)));
        g.strokePath();
    }
}

// Points left: the tip on the left edge, a round hub on the right.
void drawArrow(GraphicsContext& g, pf::Size s) {
    const Color c = theme::kBodyText;
    g.setFillColor(c);
    g.beginPath();
    g.moveTo(1, s.height / 2);
    // At 40 x 40 the tip is at (1, 20) and the base at x = 32, which is also the centre of the
    // hub, so the hub covers the base's middle and ends at x = 39.
    g.lineTo(s.width * 0.8, s.height / 2 - 6);
    g.lineTo(s.width * 0.8, s.height / 2 + 6);
    g.closePath();
    g.fillPath();
    g.fillEllipse(pf::Rect(s.width * 0.8 - 7, s.height / 2 - 7, 14, 14));
    g.setFillColor(Color::whiteColor());
    g.fillEllipse(pf::Rect(s.width * 0.8 - 3, s.height / 2 - 3, 6, 6));
}

void drawQuestion(GraphicsContext& g, pf::Size s, bool pressed) {
    const Color blue = theme::kAccent;
    // The inset of 1.5 keeps the 2 point stroke, half of which falls outside the circle, within
    // the frame.
    const pf::Rect circle(1.5, 1.5, s.width - 3, s.height - 3);
    if (pressed) {
        g.setFillColor(blue);
        g.fillEllipse(circle);
    }
    g.setStrokeColor(blue);
    g.setLineWidth(2);
    g.strokeEllipse(circle);
    const pf::Font font = pf::Font::boldSystemFont(s.height * 0.6);
    g.drawText("?", pf::Rect(0, s.height * 0.12, s.width, s.height), font, pressed ? Color::whiteColor() : blue,
               pf::TextAlignment::Center);
}

struct Recipe {
    pf::Size size;
    std::function<void(GraphicsContext&, pf::Size)> draw;
};

// Built on the first call and kept. The lambdas fix the colour or pressed state, so every entry
// fits the same signature.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"bloodsugar_clor_circle", {{348, 196}, drawSugarBand}},
        {"bloodsugar_half_white", {{348, 196}, drawSugarOverlay}},
        {"bloodsugar_low_state", {{70, 90}, [](auto& g, auto s) { drawLevel(g, s, theme::kLevelLow); }}},
        {"bloodsugar_state_nomal", {{70, 90}, [](auto& g, auto s) { drawLevel(g, s, theme::kLevelNormal); }}},
        {"bloodsugar_state_high", {{70, 90}, [](auto& g, auto s) { drawLevel(g, s, theme::kLevelHigh); }}},
        {"circleRound_bloodPressure", {{300, 150}, drawDial}},
        {"arrow_bloodPressure", {{40, 40}, drawArrow}},
        {"new_quetion_for_blood", {{30, 30}, [](auto& g, auto s) { drawQuestion(g, s, false); }}},
        {"sense-click_bloodPressur", {{30, 30}, [](auto& g, auto s) { drawQuestion(g, s, true); }}},
    };
    return table;
}

}  // namespace

std::shared_ptr<pf::Image> MonitoringArtwork::named(const std::string& name) {
    // A placeholder image does not count as a resource, so a name with a recipe is still drawn.
    if (auto image = pf::Image::imageNamed(name); image && !image->isPlaceholder()) return image;
    auto recipe = recipes().find(name);
    if (recipe == recipes().end()) return nullptr;
    static std::mutex mutex;
    // Keyed by scale as well as name, so a change of screen scale draws a new picture instead of
    // stretching the old one. Entries stay for the life of the program.
    static std::map<std::pair<std::string, double>, std::shared_ptr<pf::Image>> drawn;
    const double scale = pf::Screen::main().scale();
    // Held while drawing too, so two threads asking for one picture do not both paint it. A recipe
    // must therefore not call named(): the mutex is not recursive.
    std::lock_guard lock(mutex);
    // A new key starts as a null pointer, which is what triggers the drawing below.
    auto& image = drawn[{name, scale}];
    if (!image) {
        pf::ImageContext context(recipe->second.size, false, scale);
        recipe->second.draw(context.context(), recipe->second.size);
        image = context.image();
    }
    return image;
}

// The text must match exactly; an empty or unknown level also gets the high colour.
pf::Color MonitoringArtwork::bloodSugarLevelColor(const std::string& level) {
    if (level == "偏低") return theme::kLevelLow;
    if (level == "正常") return theme::kLevelNormal;
    return theme::kLevelHigh;
}
