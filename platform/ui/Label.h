#pragma once
// A read-only text: one or more lines in a font and colour, vertically centred in its
// bounds, measured and drawn with the real text metrics.
#include <optional>
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/ui/View.h"

namespace pf {

class Label : public View {
public:
    Label();
    explicit Label(Rect frame);
    std::string className() const override { return "Label"; }
    std::vector<std::string> displayedTexts() const override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; setNeedsDisplay(); }
    Color textColor() const { return textColor_; }
    void setTextColor(Color c) { textColor_ = c; setNeedsDisplay(); }
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> c) { highlightedTextColor_ = c; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; setNeedsDisplay(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; setNeedsDisplay(); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; setNeedsDisplay(); }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int n) { numberOfLines_ = n; setNeedsDisplay(); }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode m) { lineBreakMode_ = m; setNeedsDisplay(); }
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double w) { preferredMaxLayoutWidth_ = w; }

    // A hard shadow: the text drawn again in this colour, offset, under the text.
    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> c) { shadowColor_ = c; setNeedsDisplay(); }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s; setNeedsDisplay(); }

    // Shrink-to-fit: when on, text too wide for the bounds (or, with several lines, too
    // long for the lines and the height) is drawn in a smaller font, down to
    // font size x minimumScaleFactor. A factor of 0 allows any size; one of 1 or more
    // never shrinks.
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFontSize_ = a; setNeedsDisplay(); }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double f) { minimumScaleFactor_ = f; setNeedsDisplay(); }
    // The font the text is drawn in within the current bounds (the font, or the shrunk one).
    Font fontForDrawing() const;

    // The size of the text within size.width (for more than one line), limited to the
    // number of lines; whole points.
    Size sizeThatFits(Size size) const override;
    // The same for a given font.
    Size sizeThatFits(Size size, const Font& font) const;
    // The rectangle the text takes within bounds (vertically centred).
    Rect textRectForBounds(Rect bounds) const;
    // The UTF-16 index of the character drawn under a point of the label, or nothing
    // (between lines, past a line's end, outside the text). Lines past numberOfLines
    // are not drawn and find nothing.
    std::optional<std::size_t> characterIndexAtPoint(Point p) const;

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    double preferredMaxLayoutWidth_ = 0;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
};

}  // namespace pf
