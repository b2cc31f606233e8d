/*
 * Draws a row of equal-width titled segments and turns taps into a selection. Titles and enabled
 * flags sit in two vectors with one entry per segment, so inserting and removing change both and
 * move the selected index along with its segment. A tap passes the hit test and the segment's flag
 * before ValueChanged goes out; the setters only ask for a redraw.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"

namespace pf {

// items_ is declared before enabled_, so it is already filled when its size sets the number of
// flags.
SegmentedControl::SegmentedControl(std::vector<std::string> items)
    : items_(std::move(items)), enabled_(items_.size(), true) {
    setOpaque(false);
    sizeToFit();
}

// An index past the end appends. Inserting at or before the selected segment moves the selection
// up: with 2 selected, an insert at 1 makes it 3.
void SegmentedControl::insertSegmentWithTitle(std::string title, std::size_t index) {
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + std::ptrdiff_t(index), std::move(title));
    enabled_.insert(enabled_.begin() + std::ptrdiff_t(index), true);
    if (selected_ >= int(index)) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeSegmentAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    items_.erase(items_.begin() + std::ptrdiff_t(index));
    enabled_.erase(enabled_.begin() + std::ptrdiff_t(index));
    // Removing an earlier segment shifts the selection down, so 2 becomes 1 when segment 0 goes.
    if (selected_ == int(index)) selected_ = -1;
    else if (selected_ > int(index)) --selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
    items_.clear();
    enabled_.clear();
    selected_ = -1;
    setNeedsDisplay();
}

void SegmentedControl::setTitle(std::string title, std::size_t segment) {
    if (segment < items_.size()) items_[segment] = std::move(title);
    setNeedsDisplay();
}

std::string SegmentedControl::titleForSegmentAtIndex(std::size_t segment) const {
    return segment < items_.size() ? items_[segment] : std::string();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    selected_ = index >= 0 && std::size_t(index) < items_.size() ? index : -1;
    setNeedsDisplay();
}

int SegmentedControl::segmentAtPoint(Point p) const {
    if (items_.empty() || !bounds().contains(p)) return -1;
    double w = bounds().width() / double(items_.size());
    // The clamp keeps rounding at the right edge from giving an index equal to the count. Three
    // segments over 300 points are 100 wide each, so an offset of 250 gives 2.
    return std::clamp(int((p.x - bounds().minX()) / w), 0, int(items_.size()) - 1);
}

void SegmentedControl::setEnabled(bool enabled, std::size_t segment) {
    if (segment >= enabled_.size()) return;
    enabled_[segment] = enabled;
    setNeedsDisplay();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(std::size_t segment) const {
    return segment < enabled_.size() && enabled_[segment];
}

void SegmentedControl::setTitleTextAttributes(const SegmentTitleAttributes& attributes, ControlState state) {
    titleAttributes_[state] = attributes;
    setNeedsDisplay();
}

std::optional<SegmentTitleAttributes> SegmentedControl::titleTextAttributesForState(ControlState state) const {
    auto it = titleAttributes_.find(state);
    if (it == titleAttributes_.end()) return std::nullopt;
    return it->second;
}

// Layers the control's own look, the Normal attributes and, when selected, the Selected ones. Font
// and text colour are set from the start, so callers may dereference both.
SegmentTitleAttributes SegmentedControl::lookFor(bool selected) const {
    SegmentTitleAttributes look;
    look.font = font_;
    look.textColor = selected ? Color::whiteColor() : tintColor();
    auto merge = [&](ControlState state) {
        auto it = titleAttributes_.find(state);
        if (it == titleAttributes_.end()) return;
        if (it->second.textColor) look.textColor = it->second.textColor;
        if (it->second.font) look.font = it->second.font;
        if (it->second.shadowColor) {
            look.shadowColor = it->second.shadowColor;
            look.shadowOffset = it->second.shadowOffset;
        }
    };
    merge(ControlState::Normal);
    if (selected) {
        // Drops a text colour taken from Normal, while its font and shadow carry over.
        look.textColor = Color::whiteColor();
        merge(ControlState::Selected);
    }
    return look;
}

// Measures both looks, so titles still fit when the selection moves. Three segments whose widest
// title is 40 need (40 + 16) * 3 = 168 points.
Size SegmentedControl::sizeThatFits(Size) const {
    double widest = 0;
    for (bool sel : {false, true})
        for (auto& t : items_) widest = std::max(widest, TextMeasure::sizeWithFont(t, *lookFor(sel).font).width);
    return Size{std::ceil((widest + 16) * double(items_.size())), 29};
}

void SegmentedControl::didTapInside(Point location) {
    int s = segmentAtPoint(location);
    if (s < 0 || !enabled_[std::size_t(s)]) return;
    if (s != selected_ || momentary_) {
        selected_ = momentary_ ? -1 : s;
        setNeedsDisplay();
        sendActionsForControlEvents(ControlEvents::ValueChanged);
    }
}

void SegmentedControl::drawContent(GraphicsContext& ctx) {
    Control::drawContent(ctx);
    if (items_.empty()) return;
    // Half a point of inset keeps the one-point border, which is stroked centred on its path,
    // inside the bounds.
    Rect b = bounds().insetBy(0.5, 0.5);
    Color tint = tintColor();
    double w = b.width() / double(items_.size());
    ctx.saveGState();
    if (selected_ >= 0) {
        // The clip gives the fill of an end segment the border's round corners. It has its own
        // saved state because the border drawn next would otherwise lose its outer half to the
        // clip.
        ctx.saveGState();
        ctx.beginPath();
        ctx.addRoundedRect(b, 4);
        ctx.clip();
        ctx.setFillColor(tint);
        ctx.fillRect(Rect(b.x() + w * selected_, b.y(), w, b.height()));
        ctx.restoreGState();
    }
    ctx.setStrokeColor(tint);
    ctx.setLineWidth(1);
    ctx.beginPath();
    ctx.addRoundedRect(b, 4);
    ctx.strokePath();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) {
            ctx.beginPath();
            ctx.moveTo(b.x() + w * double(i), b.minY());
            ctx.lineTo(b.x() + w * double(i), b.maxY());
            ctx.strokePath();
        }
        SegmentTitleAttributes look = lookFor(int(i) == selected_);
        const Font& font = *look.font;
        double lh = font.lineHeight();
        Rect cell(b.x() + w * double(i), b.midY() - lh / 2, w, lh + 1);
        Color color = *look.textColor;
        bool off = !enabled_[i] || !isEnabled();
        if (off) color = color.withAlpha(color.a * 0.35);
        if (look.shadowColor) {
            Color shadow = off ? look.shadowColor->withAlpha(look.shadowColor->a * 0.35) : *look.shadowColor;
            ctx.drawText(items_[i], cell.offsetBy(look.shadowOffset.width, look.shadowOffset.height), font, shadow,
                         TextAlignment::Center, LineBreakMode::TruncateTail, 1);
        }
        ctx.drawText(items_[i], cell, font, color, TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    }
    ctx.restoreGState();
}

}  // namespace pf
