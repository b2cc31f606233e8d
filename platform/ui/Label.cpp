/*
 * Measures and draws a text that is either plain or styled. text_ holds the characters in both
 * cases, so the checks for an empty text look at it alone, while attributed_, when set, decides
 * which measuring and drawing calls are used. Drawing takes its font from fontForDrawing, which
 * may shrink it, and its place from textRectForBounds, which measures in that same font, so the
 * rectangle and the glyphs agree.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextBox.h"
#include "platform/gfx/TextMeasure.h"

namespace pf {

Label::Label() {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

Label::Label(Rect frame) : Label() { setFrame(frame); }

std::vector<std::string> Label::displayedTexts() const { return {text_}; }

void Label::setText(std::string text) {
    text_ = std::move(text);
    // Drops the styled text, which would otherwise still be the one measured and drawn.
    attributed_.reset();
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    attributed_ = std::move(text);
    // Keeps the plain characters in step with the styled text; clearing it leaves the label empty
    // rather than bringing back an earlier plain text.
    text_ = attributed_ ? attributed_->string() : std::string();
    setNeedsDisplay();
}

Size Label::sizeThatFits(Size size) const { return sizeThatFits(size, font_); }

Size Label::sizeThatFits(Size size, const Font& font) const {
    if (text_.empty()) return Size{0, 0};
    Size s;
    // A single line is measured unwrapped, so the offered width has no effect on it.
    if (numberOfLines_ == 1) {
        s = attributed_ ? TextMeasure::sizeWithAttributes(*attributed_, font) : TextMeasure::sizeWithFont(text_, font);
    } else {
        double w = size.width > 0 ? size.width : (preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 1e6);
        // A plain text's lines are all one font's height; a styled text's are as high as
        // their own fonts and pictures make them.
        double maxH = 1e6;
        // Turns the line limit into a height limit: 2 lines of a 20-point line height give 40.5,
        // the half point being slack.
        if (numberOfLines_ > 0)
            maxH = (attributed_ ? TextMeasure::wrappedLines(*attributed_, font, w, numberOfLines_).height
                                : numberOfLines_ * font.lineHeight()) +
                   0.5;
        s = attributed_ ? TextMeasure::boundingRect(*attributed_, font, Size{w, maxH}, LineBreakMode::WordWrap)
                        : TextMeasure::boundingRect(text_, font, Size{w, maxH}, LineBreakMode::WordWrap);
    }
    return Size{std::ceil(s.width), std::ceil(s.height)};
}

namespace {
// Whether the text, wrapped at the width, needs no more than the lines and the height.
bool fitsIn(const Label& label, const Font& font, Rect b) {
    // For one line only the width counts; its height is not checked.
    if (label.numberOfLines() == 1)
        return (label.attributedText() ? TextMeasure::sizeWithAttributes(*label.attributedText(), font)
                                       : TextMeasure::sizeWithFont(label.text(), font))
                   .width <= b.width() + 0.01;
    int lines = 0;
    double height = 0;
    if (label.attributedText()) {
        const auto wrapped = TextMeasure::wrappedLines(*label.attributedText(), font, b.width());
        lines = wrapped.count;
        height = wrapped.height;
    } else {
        lines = TextMeasure::lineCount(label.text(), font, b.width());
        height = lines * font.lineHeight();
    }
    bool withinLines = label.numberOfLines() <= 0 || lines <= label.numberOfLines();
    return withinLines && height <= b.height() + 0.5;
}
}  // namespace

Font Label::fontForDrawing() const {
    Rect b = bounds();
    if (!adjustsFontSize_ || text_.empty() || b.width() <= 0 || minimumScaleFactor_ >= 1) return font_;
    if (fitsIn(*this, font_, b)) return font_;
    double size = font_.pointSize();
    // With 17 points and a factor of 0.5 the loop tries 16.5, 16 and so on down to 9, then 8.5 is
    // returned without a test, so the text may still not fit. A factor of 0 stops at 1 point.
    double smallest = std::max(1.0, size * std::max(0.0, minimumScaleFactor_));
    // Half-point steps down to the smallest allowed size.
    for (double s = std::floor(size * 2 - 1) / 2; s > smallest; s -= 0.5)
        if (fitsIn(*this, font_.withSize(s), b)) return font_.withSize(s);
    return font_.withSize(smallest);
}

// A text 20 high in bounds 50 high at y 0 gets y 15; one taller than the bounds is cut to their
// height and starts at their top. The full width is kept so that the alignment has room to work
// in.
Rect Label::textRectForBounds(Rect b) const {
    Size fit = sizeThatFits(Size{b.width(), 0}, fontForDrawing());
    double h = std::min(fit.height, b.height());
    return Rect(b.x(), b.y() + (b.height() - h) / 2, b.width(), h);
}

std::optional<std::size_t> Label::characterIndexAtPoint(Point p) const {
    if (text_.empty()) return std::nullopt;
    Rect r = textRectForBounds(bounds());
    TextLayout layout(nullptr, attributed_ ? *attributed_ : AttributedString(text_), font_,
                      textBoxOptions(r, alignment_, lineBreakMode_, numberOfLines_));
    auto lines = layout.lines();
    Point q{p.x - r.x(), p.y - r.y()};
    // A point at or below the top of the first line past the limit finds nothing; with a limit of
    // 2 that line is lines[2].
    if (numberOfLines_ > 0 && int(lines.size()) > numberOfLines_ &&
        q.y >= lines[std::size_t(numberOfLines_)].frame.minY())
        return std::nullopt;
    return layout.characterIndexAtPoint(q);
}

void Label::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    if (text_.empty()) return;
    Rect r = textRectForBounds(bounds());
    // The gray of a disabled label wins over the highlight, which itself needs a
    // highlightedTextColor.
    Color color = enabled_ ? (highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_)
                           : Color::gray();
    Font font = fontForDrawing();
    if (shadowColor_) {
        // The same glyphs, all in the shadow colour.
        Rect at = r.offsetBy(shadowOffset_.width, shadowOffset_.height);
        if (attributed_) {
            AttributedString shadow = *attributed_;
            shadow.addForegroundColor(*shadowColor_, TextRange{0, shadow.length()});
            ctx.drawAttributedText(shadow, at, font, *shadowColor_, alignment_, lineBreakMode_, numberOfLines_);
        } else {
            ctx.drawText(text_, at, font, *shadowColor_, alignment_, lineBreakMode_, numberOfLines_);
        }
    }
    if (attributed_) ctx.drawAttributedText(*attributed_, r, font, color, alignment_, lineBreakMode_, numberOfLines_);
    else ctx.drawText(text_, r, font, color, alignment_, lineBreakMode_, numberOfLines_);
}

}  // namespace pf
