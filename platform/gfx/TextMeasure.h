#pragma once
// Measuring drawn text. Measuring and drawing share one layout setup (see TextLayout
// below), so a label sized by these numbers holds exactly what GraphicsContext draws.
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoRectangle PangoRectangle;
typedef struct _cairo cairo_t;

namespace pf {

class TextMeasure {
public:
    // One line, no width limit; width and height rounded up to whole points as the
    // platform's single-line measure does. Height is at least one line for "".
    static Size sizeWithFont(const std::string& text, const Font& font);
    static Size sizeWithAttributes(const AttributedString& text, const Font& defaultFont);

    // The bounding size of the text laid out within maxSize (fractional points).
    // With usesLineFragmentOrigin the text wraps at maxSize.width and the height is
    // that of all lines that fit in maxSize.height (at least one); without it the text
    // is measured as one line. Non-wrapping modes (Clip, Truncate*) keep one line per
    // paragraph. truncatesLastVisibleLine cuts the last line that fits with "…".
    static Size boundingRect(const std::string& text, const Font& font, Size maxSize,
                             LineBreakMode mode = LineBreakMode::WordWrap, bool usesLineFragmentOrigin = true,
                             bool truncatesLastVisibleLine = false);
    static Size boundingRect(const AttributedString& text, const Font& defaultFont, Size maxSize,
                             LineBreakMode mode = LineBreakMode::WordWrap, bool usesLineFragmentOrigin = true,
                             bool truncatesLastVisibleLine = false);

    // Number of lines the text takes within a width (0 width: unlimited).
    static int lineCount(const std::string& text, const Font& font, double width,
                         LineBreakMode mode = LineBreakMode::WordWrap);

    // A text wrapped at a width: how many lines it takes, and the height of its first lines
    // (of all with 0), each line as high as the runs and pictures on it make it.
    struct WrappedLines {
        int count = 0;
        double height = 0;
    };
    static WrappedLines wrappedLines(const AttributedString& text, const Font& defaultFont, double width,
                                     int firstLines = 0);
};

// The one place where a pango layout is set up from our text model. Owns the layout.
class TextLayout {
public:
    struct Options {
        double width = -1;          // wrap/truncate width in points; <= 0: none
        double height = -1;         // height limit in points of a layout that truncates; <= 0: none
        int numberOfLines = 0;      // 0: unlimited
        LineBreakMode mode = LineBreakMode::WordWrap;
        TextAlignment alignment = TextAlignment::Left;
        bool truncateLastLine = false;
    };

    // cr may be null: a private measuring context is used.
    TextLayout(cairo_t* cr, const AttributedString& text, const Font& defaultFont, const Options& options);
    TextLayout(cairo_t* cr, const std::string& text, const Font& defaultFont, const Options& options);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Logical size of the laid-out text in points (fractional).
    Size size() const;
    int lineCount() const;
    PangoLayout* pango() const { return layout_; }
    // What the text is laid out with: the options, or the paragraph style of the text's
    // first character where it sets them.
    TextAlignment alignment() const { return alignment_; }
    LineBreakMode lineBreakMode() const { return mode_; }

    // ---- positions, in the layout's coordinates (top-left of the first line at 0,0;
    // lines aligned within the options' width) ----
    struct Line {
        TextRange range;  // UTF-16 units of the text
        Rect frame;       // the line's logical box
        double baseline = 0;
    };
    std::vector<Line> lines() const;
    // The UTF-16 index of the character under a point, or nothing when the point lies
    // outside every line's box (between lines, past a line's end, below the text).
    std::optional<std::size_t> characterIndexAtPoint(Point p) const;
    // The nearest position between characters to a point (for placing a caret).
    std::size_t closestPositionToPoint(Point p) const;
    // The caret at a position (UTF-16, cut to the text): a box one point wide, a line high.
    Rect caretRect(std::size_t position) const;
    // The union of the boxes of the characters in a range.
    Rect boundingRectForRange(TextRange range) const;

private:
    void build(cairo_t* cr, const AttributedString& text, const Font& defaultFont, const Options& options);
    double lineX(const PangoRectangle& logical) const;
    double shiftAt(double y) const;
    std::size_t closestCharacter(Point p) const;
    std::size_t utf16Index(int byteIndex) const;
    int byteIndex(std::size_t utf16) const;
    PangoLayout* layout_ = nullptr;
    std::string text_;
    double width_ = -1;
    TextAlignment alignment_ = TextAlignment::Left;
    LineBreakMode mode_ = LineBreakMode::WordWrap;
};

}  // namespace pf
