/*
 * Keeps a text, its optional attributed form, a UTF-16 selection and the scrollable content size
 * in step. A new text, font or inset, and each accepted edit, ends in textChanged, which measures
 * again and asks for a redraw. Typing runs from insertText or deleteBackward into
 * replaceCharacters, which filters the input, asks the delegate, edits and then reports. Drawing
 * and hit testing share displayText and the container box, so positions match the lines on screen;
 * layouts are built for each query and not kept.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"

namespace pf {

TextView::TextView() {
    setBackgroundColor(Color::whiteColor());
    setShowsHorizontalScrollIndicator(false);
}

TextView::TextView(Rect frame) : TextView() {
    setFrame(frame);
    updateContentSize();
}

TextView::~TextView() = default;

void TextView::setText(std::string t) {
    text_ = std::move(t);
    attributed_.reset();
    // Assigned directly, not through setSelectedRange, so setting the text does not report a
    // selection change to the delegate.
    selected_ = {Text::utf16Length(text_), 0};
    textChanged();
}

void TextView::setAttributedText(std::optional<AttributedString> text) {
    attributed_ = std::move(text);
    // text_ mirrors the attributed string, so one set of UTF-16 offsets serves both. Passing
    // nothing empties the text too.
    text_ = attributed_ ? attributed_->string() : std::string();
    selected_ = {Text::utf16Length(text_), 0};
    textChanged();
}

void TextView::setFont(const Font& f) {
    font_ = f;
    textChanged();
}

void TextView::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    setNeedsDisplay();
}

void TextView::setTextContainerInset(EdgeInsets e) {
    inset_ = e;
    textChanged();
}

void TextView::setEditable(bool e) {
    editable_ = e;
    if (!e && isFirstResponder()) resignFirstResponder();
    setNeedsDisplay();
}

void TextView::setDelegate(TextViewDelegate* d) {
    delegate_ = d;
    ScrollView::setDelegate(d);
}

void TextView::setSelectedRange(TextRange r) {
    std::size_t n = Text::utf16Length(text_);
    // The location is cut first so that n - r.location cannot wrap below zero. In a text of 5
    // units {3, 10} becomes {3, 2}, and {9, 4} becomes {5, 0}.
    r.location = std::min(r.location, n);
    r.length = std::min(r.length, n - r.location);
    if (r == selected_) return;
    selected_ = r;
    if (delegate_) delegate_->textViewDidChangeSelection(*this);
}

std::vector<DataDetectorMatch> TextView::detectedData() const {
    // The detectors run afresh on each call, so the matches belong to the current text and nothing
    // has to be invalidated when it changes.
    if (editable_ || detectorTypes_ == DataDetectorTypes::None) return {};
    return DataDetector(detectorTypes_).matches(text_);
}

AttributedString TextView::displayText() const {
    AttributedString s = attributed_ ? *attributed_ : AttributedString(text_);
    // Links without a colour of their own, and detected data, take the link colour.
    Color link = linkColor_.value_or(tintColor());
    for (const auto& [range, url] : s.links()) {
        (void)url;
        for (const auto& run : s.attributedSubstring(range)->runs())
            if (!run.attributes.foregroundColor) {
                // Runs of the substring count from its own start, so they are shifted back: a run
                // {3, 4} inside a link that starts at 10 colours {13, 4}.
                TextRange r{range.location + run.range.location, run.range.length};
                s.addForegroundColor(link, r);
                s.addUnderline(r);
            }
    }
    for (const auto& m : detectedData()) {
        s.addForegroundColor(link, m.range);
        s.addUnderline(m.range);
    }
    return s;
}

Rect TextView::textContainerRect() const {
    // With the default inset a view 320 wide leaves 310 for the lines. The height below comes from
    // the content size, not the bounds, so the box also covers text that is scrolled out of sight.
    double w = std::max(0.0, bounds().width() - inset_.left - inset_.right - 2 * kLinePadding);
    return Rect(inset_.left + kLinePadding, inset_.top, w, std::max(0.0, contentSize().height - inset_.top - inset_.bottom));
}

std::unique_ptr<TextLayout> TextView::makeLayout(double width) const {
    TextLayout::Options o;
    o.width = width;
    o.alignment = alignment_;
    o.mode = LineBreakMode::WordWrap;
    return std::make_unique<TextLayout>(nullptr, displayText(), font_, o);
}

void TextView::updateContentSize() {
    Size s = sizeThatFits(bounds().size);
    setContentSize(Size{bounds().width(), s.height});
    // A text grown shorter (cleared after a send) is not left scrolled past its end.
    const double bottom = std::max(0.0, s.height - bounds().height());
    // With 300 of content in a view 100 high, bottom is 200, and an offset of 250 is pulled back
    // to it. Text shorter than the view gives 0.
    if (contentOffset().y > bottom) setContentOffset(Point{contentOffset().x, bottom});
}

void TextView::textChanged() {
    updateContentSize();
    setNeedsDisplay();
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // updateContentSize makes the content as wide as the bounds, so a difference means the width
    // has changed and the lines must be broken anew. A change of height alone skips the measuring.
    if (contentSize().width != bounds().width()) updateContentSize();
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Holds the view alive until the method returns, since a delegate call may drop the last
    // outside reference to it.
    auto self = weak_from_this().lock();
    if (delegate_ && !delegate_->textViewShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    // Set only once the delegate and the base class have both agreed, and before
    // textViewDidBeginEditing, so the delegate already sees isEditing as true.
    editing_ = true;
    setNeedsDisplay();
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
    setNeedsDisplay();
    if (delegate_) delegate_->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().post("UITextViewTextDidEndEditingNotification", this);
    return true;
}

bool TextView::replaceCharacters(TextRange range, const std::string& typed) {
    // No keyboard kind is passed, so only the XML character rule and the limit filter the input,
    // and line feeds get through.
    const std::string replacement = TextField::admittedInput(text_, range, typed, std::nullopt, limit_);
    // An empty result is a refusal only if something was typed; an empty typed string is a
    // deletion and goes on.
    if (replacement.empty() && !typed.empty()) return false;
    auto self = weak_from_this().lock();
    // Rejects a range outside the text before the delegate is asked about it.
    if (!TextField::stringByReplacingCharacters(text_, range, replacement)) return false;
    if (delegate_ && !delegate_->shouldChangeTextInRange(*this, range, replacement)) return false;
    // Worked out again because the delegate may have changed the text while answering, and the
    // range may no longer fit.
    auto now = TextField::stringByReplacingCharacters(text_, range, replacement);
    if (!now) return false;
    if (attributed_) {
        // Typed text takes the attributes before it (a link or picture does not spread).
        TextAttributes typing = attributed_->attributesAt(range.location > 0 ? range.location - 1 : 0);
        typing.link.reset();
        typing.attachment.reset();
        attributed_->replaceCharacters(range, AttributedString(replacement, typing));
        // Copied back from the edited attributed string so that the two forms cannot drift apart.
        text_ = attributed_->string();
    } else {
        text_ = *now;
    }
    // The caret lands after the new text: replacing {3, 2} with "abc" gives {6, 0}. This is set
    // before the delegate and observers are told, so they see text and caret agree.
    selected_ = {range.location + Text::utf16Length(replacement), 0};
    textChanged();
    if (delegate_) delegate_->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post("UITextViewTextDidChangeNotification", this);
    return true;
}

bool TextView::insertText(const std::string& text) {
    setSelectedRange(selected_);
    return replaceCharacters(selected_, text);
}

bool TextView::deleteBackward() {
    if (selected_.length > 0) return replaceCharacters(selected_, "");
    if (selected_.location == 0) return false;
    // Looking only at the text up to the caret finds the character before it. The substring starts
    // at 0, so its range holds in the whole text: with the caret at 4, after "ab" and a surrogate
    // pair, it is {2, 2}.
    auto range = TextField::lastCharacterRange(Text::utf16SubstringTo(text_, selected_.location));
    return range && replaceCharacters(*range, "");
}

Rect TextView::caretRectForPosition(std::size_t position) const {
    Rect box = textContainerRect();
    Rect caret = makeLayout(box.width())->caretRect(position);
    // The layout counts from the corner of the container box, so its results are moved by the box
    // origin; points going in are moved the other way.
    return caret.offsetBy(box.x(), box.y());
}

std::optional<std::size_t> TextView::characterIndexAtPoint(Point p) const {
    Rect box = textContainerRect();
    return makeLayout(box.width())->characterIndexAtPoint({p.x - box.x(), p.y - box.y()});
}

void TextView::scrollRangeToVisible(TextRange range) {
    Rect box = textContainerRect();
    auto layout = makeLayout(box.width());
    Rect r = layout->boundingRectForRange(range).offsetBy(box.x(), box.y());
    // A range whose box has no height is given one line's height, so there is still an area to
    // scroll to.
    if (r.height() <= 0) r.size.height = font_.lineHeight();
    scrollRectToVisible(r, false);
}

Size TextView::sizeThatFits(Size size) const {
    // Without a usable width the current one is taken, since the height depends on where lines
    // wrap.
    double w = size.width > 0 ? size.width : bounds().width();
    double inner = std::max(0.0, w - inset_.left - inset_.right - 2 * kLinePadding);
    Size t;
    // A space stands in for an empty text so that the view keeps the height of one line.
    if (text_.empty()) t = TextMeasure::boundingRect(" ", font_, Size{inner, 1e6});
    else t = TextMeasure::boundingRect(displayText(), font_, Size{inner, 1e6});
    // Rounded up so the last line is not cut: 14.3 of text with the default insets gives 31.
    return Size{w, std::ceil(t.height + inset_.top + inset_.bottom)};
}

std::optional<std::pair<std::string, TextRange>> TextView::linkAt(Point p) const {
    auto index = characterIndexAtPoint(p);
    if (!index) return std::nullopt;
    // The text's own links are tried first and win where detected data overlaps them.
    if (attributed_)
        for (const auto& [range, url] : attributed_->links())
            if (*index >= range.location && *index < range.end()) return std::make_pair(url, range);
    for (const auto& m : detectedData())
        if (*index >= m.range.location && *index < m.range.end()) return std::make_pair(m.url, m.range);
    return std::nullopt;
}

void TextView::touchesEnded(const Touches& touches) {
    Point p = touches.front().locationInView(this);
    if (!bounds().contains(p)) return ScrollView::touchesEnded(touches);
    if (!editable_ && selectable_) {
        if (auto link = linkAt(p)) {
            // The link is a copy, so it stays valid if the delegate changes the text. The tap is
            // used up here even when the delegate declines to open the address.
            auto self = weak_from_this().lock();
            if (!delegate_ || delegate_->shouldInteractWithURL(*this, link->first, link->second))
                Application::shared().openURL(link->first);
            return;
        }
    }
    if (editable_) {
        // Also true when the view is already first responder, so a later tap just moves the caret.
        // If editing is refused, the selection stays as it was.
        if (becomeFirstResponder()) {
            Rect box = textContainerRect();
            setSelectedRange({makeLayout(box.width())->closestPositionToPoint({p.x - box.x(), p.y - box.y()}), 0});
        }
        return;
    }
    ScrollView::touchesEnded(touches);
}

void TextView::drawContent(GraphicsContext& ctx) {
    ScrollView::drawContent(ctx);
    if (text_.empty()) return;
    Rect box = textContainerRect();
    ctx.drawAttributedText(displayText(), Rect(box.x(), box.y(), box.width(), 0), font_, textColor_, alignment_,
                           LineBreakMode::WordWrap, 0);
}

}  // namespace pf
