#pragma once
// Measuring drawn text. Measuring and drawing share one layout setup (see TextLayout
// below), so a label sized by these numbers holds exactly what GraphicsContext draws.
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

typedef struct _PangoLayout PangoLayout;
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
};

// The one place where a pango layout is set up from our text model. Owns the layout.
class TextLayout {
public:
    struct Options {
        double width = -1;          // wrap/truncate width in points; <= 0: none
        double height = -1;         // height limit in points; <= 0: none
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

private:
    void build(cairo_t* cr, const AttributedString& text, const Font& defaultFont, const Options& options);
    PangoLayout* layout_ = nullptr;
};

}  // namespace pf
