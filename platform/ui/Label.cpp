#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/GraphicsContext.h"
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
    attributed_.reset();
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    attributed_ = std::move(text);
    text_ = attributed_ ? attributed_->string() : std::string();
    setNeedsDisplay();
}

Size Label::sizeThatFits(Size size) const {
    if (text_.empty()) return Size{0, 0};
    Size s;
    if (numberOfLines_ == 1) {
        s = attributed_ ? TextMeasure::sizeWithAttributes(*attributed_, font_) : TextMeasure::sizeWithFont(text_, font_);
    } else {
        double w = size.width > 0 ? size.width : (preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 1e6);
        double maxH = numberOfLines_ > 0 ? numberOfLines_ * font_.lineHeight() + 0.5 : 1e6;
        s = attributed_ ? TextMeasure::boundingRect(*attributed_, font_, Size{w, maxH}, LineBreakMode::WordWrap)
                        : TextMeasure::boundingRect(text_, font_, Size{w, maxH}, LineBreakMode::WordWrap);
    }
    return Size{std::ceil(s.width), std::ceil(s.height)};
}

Rect Label::textRectForBounds(Rect b) const {
    Size fit = sizeThatFits(Size{b.width(), 0});
    double h = std::min(fit.height, b.height());
    return Rect(b.x(), b.y() + (b.height() - h) / 2, b.width(), h);
}

std::optional<std::size_t> Label::characterIndexAtPoint(Point p) const {
    if (text_.empty()) return std::nullopt;
    Rect r = textRectForBounds(bounds());
    TextLayout::Options o;
    o.width = r.width();
    o.height = r.height();
    o.numberOfLines = std::max(0, numberOfLines_);
    o.mode = lineBreakMode_;
    o.alignment = alignment_;
    TextLayout layout(nullptr, attributed_ ? *attributed_ : AttributedString(text_), font_, o);
    auto lines = layout.lines();
    Point q{p.x - r.x(), p.y - r.y()};
    if (numberOfLines_ > 0 && int(lines.size()) > numberOfLines_ &&
        q.y >= lines[std::size_t(numberOfLines_)].frame.minY())
        return std::nullopt;
    return layout.characterIndexAtPoint(q);
}

void Label::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    if (text_.empty()) return;
    Rect r = textRectForBounds(bounds());
    Color color = enabled_ ? (highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_)
                           : Color::gray();
    if (attributed_) ctx.drawAttributedText(*attributed_, r, font_, color, alignment_, lineBreakMode_, numberOfLines_);
    else ctx.drawText(text_, r, font_, color, alignment_, lineBreakMode_, numberOfLines_);
}

}  // namespace pf
