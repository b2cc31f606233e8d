/*
 * Holds an editable line of text and carries it through focus, input filtering, delegate approval
 * and drawing. Typing and deleting both go through replaceCharacters, which filters the input,
 * asks the delegate, stores the result and lets textDidChange announce it. Gaining or losing first
 * responder status flips editing_, which together with the view modes decides whether the side
 * views and the clear button show; textRectForBounds then takes their room from the text. Ranges
 * count UTF-16 units although the strings hold UTF-8 bytes, so offsets must pass through the Text
 * helpers.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"

namespace pf {

namespace {
// What a secure field shows for its text: one dot per character.
std::string dotsFor(const std::string& text) {
    std::string dots;
    // The count is in UTF-16 units, so a character stored as a surrogate pair yields two dots.
    for (std::size_t i = 0, n = Text::utf16Length(text); i < n; ++i) dots += "\u2022";
    return dots;
}
}  // namespace

TextField::TextField() { setOpaque(false); }

TextField::TextField(Rect frame) : TextField() { setFrame(frame); }

TextField::~TextField() = default;

// The placeholder is listed even while text hides it on screen, after the text. The attributed one
// is used only when the plain string is empty, so the same words are not listed twice.
std::vector<std::string> TextField::displayedTexts() const {
    std::vector<std::string> t;
    // A secure field shows (and so describes) one dot per character, never the secret.
    if (!text_.empty()) t.push_back(secure_ ? dotsFor(text_) : text_);
    if (!placeholder_.empty()) t.push_back(placeholder_);
    else if (attributedPlaceholder_) t.push_back(attributedPlaceholder_->string());
    return t;
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> p) {
    attributedPlaceholder_ = std::move(p);
    // The plain copy lets sizeThatFits and displayedTexts work from one string. Passing nullopt
    // drops the attributed form but leaves this copy in place.
    if (attributedPlaceholder_) placeholder_ = attributedPlaceholder_->string();
    setNeedsDisplay();
}

bool TextField::visibleFor(TextFieldViewMode m, bool editing) {
    switch (m) {
        case TextFieldViewMode::Never: return false;
        case TextFieldViewMode::Always: return true;
        case TextFieldViewMode::WhileEditing: return editing;
        case TextFieldViewMode::UnlessEditing: return !editing;
    }
    return false;
}

// Depends on the text as well as the mode: an empty field has no clear button even with Always.
bool TextField::isClearButtonVisible() const { return !text_.empty() && visibleFor(clearButtonMode_, editing_); }

void TextField::setLeftView(std::shared_ptr<View> v) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(v);
    if (leftView_) addSubview(leftView_);
    updateSideViews();
}

void TextField::setRightView(std::shared_ptr<View> v) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(v);
    if (rightView_) addSubview(rightView_);
    updateSideViews();
}

// Hidden state is stored on the views and read back by textRectForBounds, so this has to run after
// each change of editing_ or of a side view. It asks for both layout and redraw, since the text's
// room may have changed.
void TextField::updateSideViews() {
    if (leftView_) leftView_->setHidden(!visibleFor(leftViewMode_, editing_));
    if (rightView_) rightView_->setHidden(!visibleFor(rightViewMode_, editing_));
    setNeedsLayout();
    setNeedsDisplay();
}

// Side views keep their own size and are pinned to the edges, centred vertically: a 20 by 20 right
// view in a 200 by 30 field lands at x = 180, y = 5.
void TextField::layoutSubviews() {
    Control::layoutSubviews();
    Rect b = bounds();
    if (leftView_) {
        Rect f = leftView_->frame();
        leftView_->setFrame(Rect(b.minX(), b.midY() - f.height() / 2, f.width(), f.height()));
    }
    if (rightView_) {
        Rect f = rightView_->frame();
        rightView_->setFrame(Rect(b.maxX() - f.width(), b.midY() - f.height() / 2, f.width(), f.height()));
    }
}

// Each side takes the largest claim, not the sum. In a rounded field 200 wide with a 30 point left
// view and a visible clear button, left is 30, right is max(7, 25) = 25, and the text gets 145
// points.
Rect TextField::textRectForBounds(Rect b) const {
    double left = borderStyle_ == TextBorderStyle::RoundedRect ? 7 : (borderStyle_ == TextBorderStyle::None ? 0 : 2);
    double right = left;
    if (leftView_ && !leftView_->isHidden()) left = std::max(left, leftView_->frame().width());
    if (rightView_ && !rightView_->isHidden()) right = std::max(right, rightView_->frame().width());
    if (isClearButtonVisible()) right = std::max(right, 25.0);
    return Rect(b.x() + left, b.y(), std::max(0.0, b.width() - left - right), b.height());
}

// Ignores the offered size. The rounded style adds 14 points, the 7 on each side that
// textRectForBounds takes; a text 50.3 wide gives ceil(64.3) = 65. An empty field is sized for its
// placeholder.
Size TextField::sizeThatFits(Size) const {
    Size t = TextMeasure::sizeWithFont(text_.empty() ? placeholder_ : text_, font_);
    double pad = borderStyle_ == TextBorderStyle::RoundedRect ? 14 : 0;
    return Size{std::ceil(t.width + pad), std::ceil(font_.lineHeight() + (borderStyle_ == TextBorderStyle::RoundedRect ? 12 : 0))};
}

// ---- editing ----

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // The delegate, actions and observers called below may release the last outside reference;
    // this one keeps the field alive until the method returns.
    auto self = weak_from_this().lock();
    if (delegate_ && !delegate_->textFieldShouldBeginEditing(*this)) return false;
    if (!Control::becomeFirstResponder()) return false;
    // The flag is set before updateSideViews, which reads it, and before the callbacks, so they
    // see a field that is already editing. Clearing the text here does not go through
    // textDidChange, so no change event is sent for it.
    editing_ = true;
    if (clearsOnBeginEditing_) text_.clear();
    updateSideViews();
    if (delegate_) delegate_->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidBegin);
    NotificationCenter::defaultCenter().post("UITextFieldTextDidBeginEditingNotification", this);
    return true;
}

// Mirrors becomeFirstResponder: the delegate may refuse first, then the state changes, then
// delegate, control actions and notification hear of it in that order. A field that is not first
// responder returns true without calling anyone.
bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = weak_from_this().lock();
    if (delegate_ && !delegate_->textFieldShouldEndEditing(*this)) return false;
    Control::resignFirstResponder();
    editing_ = false;
    updateSideViews();
    if (delegate_) delegate_->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidEnd);
    NotificationCenter::defaultCenter().post("UITextFieldTextDidEndEditingNotification", this);
    return true;
}

std::optional<std::string> TextField::stringByReplacingCharacters(const std::string& text, TextRange range,
                                                                  const std::string& replacement) {
    std::size_t len = Text::utf16Length(text);
    // The order of the tests matters: once location is known to fit, len - location cannot wrap,
    // and comparing length with it avoids a sum that could overflow. For 5 units, location 3 with
    // length 2 passes and length 3 gives nullopt.
    if (range.location > len || range.length > len - range.location) return std::nullopt;
    return Text::utf16SubstringTo(text, range.location) + replacement + Text::utf16SubstringFrom(text, range.end());
}

// Runs after text_ holds its new value, so listeners read the changed text. The control event goes
// out before the notification.
void TextField::textDidChange() {
    setNeedsDisplay();
    updateSideViews();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
    NotificationCenter::defaultCenter().post("UITextFieldTextDidChangeNotification", this);
}

std::string TextField::acceptedInput(const std::string& text, std::optional<KeyboardType> keyboard) {
    // The pads' keys are all ASCII: a pad takes nothing longer than one byte.
    auto allowedByKeyboard = [&](char c) {
        const bool digit = c >= '0' && c <= '9';
        switch (keyboard.value_or(KeyboardType::Default)) {
            case KeyboardType::NumberPad: return digit;
            case KeyboardType::DecimalPad: return digit || c == '.';
            // The zero byte is ruled out first because strchr also matches the string's terminator
            // and would let it through.
            case KeyboardType::PhonePad: return digit || (c != '\0' && std::strchr("+*#,;", c) != nullptr);
            default: return true;
        }
    };
    // A missing keyboard compares unequal to all three pads, so nothing is filtered by key then.
    const bool pad = keyboard == KeyboardType::NumberPad || keyboard == KeyboardType::DecimalPad ||
                     keyboard == KeyboardType::PhonePad;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A stray byte or a character XML cannot carry is dropped.
        const std::size_t len = Text::xmlCharLengthAt(text, i);
        if (len == 0) {
            ++i;
            continue;
        }
        // A number pad turns "1a2" into "12" and "1.5" into "15", while a decimal pad keeps "1.5".
        // Characters are judged one by one, so a bad one does not reject the rest of a paste.
        if (!pad || (len == 1 && allowedByKeyboard(text[i]))) out.append(text, i, len);
        i += len;
    }
    return out;
}

// Filters by keyboard first, so the limit sees only characters that could be entered. The limit is
// given the text on both sides of the range, not the part being replaced. An empty result skips
// the limit, which lets deletions through.
std::string TextField::admittedInput(const std::string& text, TextRange range, const std::string& typed,
                                     std::optional<KeyboardType> keyboard, const std::optional<TextLimit>& limit) {
    std::string accepted = acceptedInput(typed, keyboard);
    if (!limit || accepted.empty()) return accepted;
    const std::size_t len = Text::utf16Length(text);
    if (range.location > len || range.length > len - range.location) return {};
    return limit->fitting(Text::utf16SubstringTo(text, range.location), accepted, Text::utf16SubstringFrom(text, range.end()));
}

bool TextField::replaceCharacters(TextRange range, const std::string& typed) {
    const std::string replacement = admittedInput(text_, range, typed, keyboardType_, limit_);
    // Empty input means a deletion and goes on; input that was filtered down to nothing is
    // refused. Typing "abc" on a number pad over a selection therefore leaves the selection alone
    // and does not reach the delegate.
    if (replacement.empty() && !typed.empty()) return false;
    auto self = weak_from_this().lock();
    // Here the result serves only to check the range, so the delegate is not asked about an
    // impossible edit.
    auto next = stringByReplacingCharacters(text_, range, replacement);
    if (!next) return false;
    if (delegate_ && !delegate_->shouldChangeCharactersInRange(*this, range, replacement)) return false;
    // The delegate may have changed the text itself: apply to what is there now.
    auto now = stringByReplacingCharacters(text_, range, replacement);
    // The range may no longer fit if the delegate shortened the text; the edit is then dropped.
    if (!now) return false;
    text_ = *now;
    textDidChange();
    return true;
}

bool TextField::insertText(const std::string& text) {
    // An empty range at the end appends: for "abc" it is location 3, length 0.
    return replaceCharacters(TextRange{Text::utf16Length(text_), 0}, text);
}

std::optional<TextRange> TextField::lastCharacterRange(const std::string& text) {
    std::size_t len = Text::utf16Length(text);
    if (len == 0) return std::nullopt;
    // The last character may be a surrogate pair (two units).
    std::string last = Text::utf16SubstringFrom(text, len - 1);
    // Cutting at the last unit may land inside a pair; an empty piece or a four-byte UTF-8 lead is
    // taken as the sign of that. A letter followed by a pair has 3 units and gives location 1,
    // length 2; "ab" gives location 1, length 1. A combining accent counts as a character of its
    // own.
    std::size_t n = (last.empty() || static_cast<unsigned char>(last[0]) >= 0xF0) && len >= 2 ? 2 : 1;
    return TextRange{len - n, n};
}

bool TextField::deleteBackward() {
    auto range = lastCharacterRange(text_);
    // Returns false on an empty field without asking the delegate. Otherwise the delegate sees the
    // deletion as a replacement with an empty string.
    return range && replaceCharacters(*range, "");
}

void TextField::pressReturn() {
    auto self = weak_from_this().lock();
    if (delegate_ && !delegate_->textFieldShouldReturn(*this)) return;
    // Read before sending, as an action may add or remove targets. Without a listener for this
    // event, Return leaves the field in editing.
    bool listens = hasActions(ControlEvents::EditingDidEndOnExit);
    sendActionsForControlEvents(ControlEvents::EditingDidEndOnExit);
    if (listens) resignFirstResponder();
}

bool TextField::clearText() {
    if (delegate_ && !delegate_->textFieldShouldClear(*this)) return false;
    // An already empty field counts as cleared, but no change is announced.
    if (text_.empty()) return true;
    text_.clear();
    textDidChange();
    return true;
}

void TextField::touchesEnded(const Touches& touches) {
    // Read before the base class handles the end of the touch, which may reset it.
    bool wasTracking = isTracking();
    Control::touchesEnded(touches);
    if (!wasTracking || !isEnabled()) return;
    Point p = touches.front().locationInView(this);
    if (!bounds().contains(p)) return;
    // The touch zone is the 25 points that textRectForBounds reserves, over the full height: x
    // from 175 in a field 200 wide. It works only while the field has focus; otherwise the tap
    // starts editing and the text stays.
    if (isFirstResponder() && isClearButtonVisible() && p.x >= bounds().maxX() - 25) {
        clearText();
        return;
    }
    becomeFirstResponder();
}

void TextField::drawContent(GraphicsContext& ctx) {
    Rect b = bounds();
    ctx.saveGState();
    switch (borderStyle_) {
        case TextBorderStyle::RoundedRect:
            ctx.setFillColor(Color::whiteColor());
            ctx.beginPath();
            // Half a point of inset keeps the 1 point stroke, centred on its path, wholly inside
            // the bounds.
            ctx.addRoundedRect(b.insetBy(0.5, 0.5), 5);
            ctx.fillPath();
            ctx.setStrokeColor(Color::white(0.8));
            ctx.setLineWidth(1);
            ctx.beginPath();
            ctx.addRoundedRect(b.insetBy(0.5, 0.5), 5);
            ctx.strokePath();
            break;
        case TextBorderStyle::Line:
        case TextBorderStyle::Bezel:
            ctx.setStrokeColor(borderStyle_ == TextBorderStyle::Line ? Color::black() : Color::gray());
            ctx.setLineWidth(1);
            ctx.strokeRect(b.insetBy(0.5, 0.5));
            break;
        case TextBorderStyle::None:
            break;
    }
    ctx.restoreGState();
    Control::drawContent(ctx);
    Rect r = textRectForBounds(b);
    double lh = font_.lineHeight();
    Rect line(r.x(), r.midY() - lh / 2, r.width(), lh + 1);
    if (!text_.empty()) {
        const std::string shown = secure_ ? dotsFor(text_) : text_;
        const double width = TextMeasure::sizeWithFont(shown, font_).width;
        // In a rounded field 200 wide the text area runs from 7 to 193. A text 250 wide is drawn
        // from 193 - 250 = -57, so its end meets the right edge and the clip hides the start. When
        // not editing, the normal alignment applies and the end is cut.
        if (editing_ && width > r.width()) {
            // Longer than the field while typed: the end, where the caret is, shows whole.
            ctx.saveGState();
            ctx.clipToRect(r);
            ctx.drawText(shown, Rect(r.maxX() - width, line.y(), width, line.height()), font_, textColor_,
                         TextAlignment::Left, LineBreakMode::Clip, 1);
            ctx.restoreGState();
        } else {
            ctx.drawText(shown, line, font_, textColor_, alignment_, LineBreakMode::Clip, 1);
        }
    } else if (attributedPlaceholder_) {
        ctx.drawAttributedText(*attributedPlaceholder_, line, font_, Color::white(0.7), alignment_, LineBreakMode::TruncateTail, 1);
    } else if (!placeholder_.empty()) {
        ctx.drawText(placeholder_, line, font_, Color::white(0.7), alignment_, LineBreakMode::TruncateTail, 1);
    }
    if (isClearButtonVisible()) {
        ctx.saveGState();
        ctx.setFillColor(Color::white(0.7));
        // In a field 200 wide the circle spans 179 to 193, inside the zone that touchesEnded
        // tests.
        ctx.fillEllipse(Rect(b.maxX() - 21, b.midY() - 7, 14, 14));
        ctx.restoreGState();
    }
}

}  // namespace pf
