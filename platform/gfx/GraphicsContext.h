#pragma once
// A bitmap drawing context over cairo, in points with a device scale, top-left origin.
// Text goes through TextLayout, the same setup TextMeasure measures with.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace pf {

enum class BlendMode {
    Normal, Multiply, Screen, Overlay, Darken, Lighten, ColorDodge, ColorBurn, SoftLight, HardLight,
    Difference, Exclusion, Hue, Saturation, Color, Luminosity,
    Clear, Copy, SourceIn, SourceOut, SourceAtop, DestinationOver, DestinationIn, DestinationOut,
    DestinationAtop, XOR, PlusLighter
};
enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

class GraphicsContext {
public:
    // A bitmap of ceil(size * scale) pixels. A non-opaque context starts clear, an
    // opaque one black (as the platform's opaque bitmap contexts do).
    GraphicsContext(Size sizeInPoints, bool opaque = false, double scale = 1.0);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    cairo_t* cairo() const { return cr_; }
    Size size() const { return size_; }
    double scale() const { return scale_; }
    bool isOpaque() const { return opaque_; }

    // Graphics state: transform, clip, colours, alpha, line settings, blend mode.
    void saveGState();
    void restoreGState();

    void translate(double tx, double ty);
    void scale(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& t);
    AffineTransform ctm() const;  // in points, excluding the device scale

    void setFillColor(Color c);
    void setStrokeColor(Color c);
    void setAlpha(double alpha);
    void setLineWidth(double width);
    void setLineDash(double phase, const std::vector<double>& lengths);  // empty: solid
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setBlendMode(BlendMode mode);

    void beginPath();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Arc around a centre from one angle to another (radians, measured from +x towards
    // +y as drawn). As with the platform's context function, whose y axis points up,
    // clockwise = true runs towards decreasing angles, which looks anticlockwise here.
    void addArc(double cx, double cy, double radius, double startAngle, double endAngle, bool clockwise);
    // The tangent arc of radius r between the current point, (x1,y1) and (x2,y2).
    void addArcToPoint(double x1, double y1, double x2, double y2, double radius);
    void addCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y);
    void addQuadCurveTo(double cpx, double cpy, double x, double y);
    void addRect(Rect r);
    void addRoundedRect(Rect r, double cornerRadius);
    void addEllipse(Rect r);
    void closePath();
    bool isPathEmpty() const;

    void fillPath();              // non-zero winding; clears the path
    void eoFillPath();            // even-odd; clears the path
    void strokePath();            // clears the path
    void fillRect(Rect r);
    void strokeRect(Rect r);
    void fillEllipse(Rect r);
    void strokeEllipse(Rect r);
    void clearRect(Rect r);       // to transparent (black for an opaque context)

    void clip();                  // intersects with the current path; clears it
    void clipToRect(Rect r);

    void beginTransparencyLayer();
    void endTransparencyLayer();

    // Draws the image into the rect; a resizable image keeps its caps at their own size
    // and stretches or tiles the middle. Honours the image's orientation.
    void drawImage(const Image& image, Rect r);

    // Text in a box, top-aligned; numberOfLines 0 is unlimited; lines that do not fit
    // the box are not drawn. Returns the size of the drawn text.
    Size drawText(const std::string& text, Rect r, const Font& font, Color color,
                  TextAlignment alignment = TextAlignment::Left, LineBreakMode mode = LineBreakMode::WordWrap,
                  int numberOfLines = 0);
    Size drawAttributedText(const AttributedString& text, Rect r, const Font& defaultFont, Color defaultColor,
                            TextAlignment alignment = TextAlignment::Left,
                            LineBreakMode mode = LineBreakMode::WordWrap, int numberOfLines = 0);
    // One line with its top-left at a point, no limit.
    Size drawTextAtPoint(const std::string& text, Point p, const Font& font, Color color);

    // A snapshot of the pixels so far (scale of the context).
    std::shared_ptr<Image> makeImage() const;
    bool writePng(const std::string& path) const;

    // The current-context stack: what drawing code reaches while a view draws and while
    // an image context is open.
    static GraphicsContext* current();
    static void push(GraphicsContext* context);
    static void pop();

private:
    void applyFill();
    void applyStroke();
    // What cairo does not keep itself (the blend mode is cairo's operator).
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        double alpha = 1;
    };
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    Size size_;
    double scale_ = 1;
    bool opaque_ = false;
    State state_;
    std::vector<State> saved_;
    int layers_ = 0;
};

// A scoped image context, as the platform's begin/end image context pair: pushes a new
// bitmap context on construction and pops it on destruction.
class ImageContext {
public:
    ImageContext(Size size, bool opaque, double scale);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;
    GraphicsContext& context() { return ctx_; }
    std::shared_ptr<Image> image() const { return ctx_.makeImage(); }

private:
    GraphicsContext ctx_;
};

}  // namespace pf
