#include "platform/ui/TextView.h"

#include <cmath>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/TextField.h"

namespace pf {

namespace {
constexpr double kLinePadding = 5;  // the text container's padding at each side of a line
}

TextView::TextView() { setBackgroundColor(Color::whiteColor()); }

TextView::TextView(Rect frame) : TextView() { setFrame(frame); }

void TextView::setEditable(bool e) {
    editable_ = e;
    if (!e && isFirstResponder()) resignFirstResponder();
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = weak_from_this().lock();
    if (delegate_ && !delegate_->textViewShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    editing_ = true;
    if (delegate_) delegate_->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().post("UITextViewTextDidBeginEditingNotification", this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = weak_from_this().lock();
    if (delegate_ && !delegate_->textViewShouldEndEditing(*this)) return false;
    View::resignFirstResponder();
    editing_ = false;
    if (delegate_) delegate_->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().post("UITextViewTextDidEndEditingNotification", this);
    return true;
}

bool TextView::replaceCharacters(TextRange range, const std::string& replacement) {
    auto self = weak_from_this().lock();
    if (!TextField::stringByReplacingCharacters(text_, range, replacement)) return false;
    if (delegate_ && !delegate_->shouldChangeTextInRange(*this, range, replacement)) return false;
    auto now = TextField::stringByReplacingCharacters(text_, range, replacement);
    if (!now) return false;
    text_ = *now;
    setNeedsDisplay();
    if (delegate_) delegate_->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post("UITextViewTextDidChangeNotification", this);
    return true;
}

bool TextView::insertText(const std::string& text) {
    return replaceCharacters(TextRange{Text::utf16Length(text_), 0}, text);
}

bool TextView::deleteBackward() {
    auto range = TextField::lastCharacterRange(text_);
    return range && replaceCharacters(*range, "");
}

Size TextView::sizeThatFits(Size size) const {
    double w = size.width > 0 ? size.width : bounds().width();
    double inner = std::max(0.0, w - inset_.left - inset_.right - 2 * kLinePadding);
    Size t = TextMeasure::boundingRect(text_.empty() ? " " : text_, font_, Size{inner, 1e6});
    return Size{w, std::ceil(t.height + inset_.top + inset_.bottom)};
}

void TextView::touchesEnded(const Touches& touches) {
    if (editable_ && bounds().contains(touches.front().locationInView(this))) becomeFirstResponder();
    else View::touchesEnded(touches);
}

void TextView::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    if (text_.empty()) return;
    Rect r = inset_.apply(bounds()).insetBy(kLinePadding, 0);
    r.size.width = std::max(0.0, r.width());
    ctx.drawText(text_, r, font_, textColor_, alignment_, LineBreakMode::WordWrap, 0);
}

}  // namespace pf
