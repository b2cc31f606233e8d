/*
 * Turns a list of bar items into a row of views. setItems makes or adopts a view for each item,
 * leaving an empty slot for a space, and layoutSubviews places them from left to right, sharing
 * the spare width among the flexible spaces. items_ and itemViews_ match index by index, which
 * layout and viewForItem both rely on.
 */
#include "platform/ui/Toolbar.h"

#include <algorithm>

#include "platform/ui/Button.h"

namespace pf {

Toolbar::Toolbar() { setBackgroundColor(Color::rgb(247, 247, 247)); }

Toolbar::Toolbar(Rect frame) : Toolbar() { setFrame(frame); }

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    for (auto& v : itemViews_)
        if (v) v->removeFromSuperview();
    itemViews_.clear();
    items_ = std::move(items);
    for (auto& item : items_) {
        std::shared_ptr<View> v;
        if (item->customView()) {
            v = item->customView();
        } else if (!item->isFlexibleSpace() && !item->isFixedSpace()) {
            auto b = Button::buttonWithType(ButtonType::System);
            if (item->title()) b->setTitle(*item->title(), ControlState::Normal);
            if (item->image()) b->setImage(item->image(), ControlState::Normal);
            if (item->tintColor()) b->setTintColor(*item->tintColor());
            if (item->style() == BarButtonItemStyle::Done) b->titleLabel()->setFont(Font::boldSystemFont(17));
            else b->titleLabel()->setFont(Font::systemFont(17));
            b->setEnabled(item->isEnabled());
            b->setTag(item->tag());
            // The button's action holds the item weakly, so it does not keep the item alive; once
            // the item is gone a tap does nothing.
            std::weak_ptr<BarButtonItem> weak = item;
            b->addTarget(this, [weak](Control&) {
                if (auto i = weak.lock()) i->performAction();
            }, ControlEvents::TouchUpInside);
            b->sizeToFit();
            v = b;
        }
        if (v) addSubview(v);
        // Pushed even when null, as for a space, to keep the two lists aligned.
        itemViews_.push_back(v);
    }
    setNeedsLayout();
}

std::shared_ptr<View> Toolbar::viewForItem(const BarButtonItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return itemViews_[i];
    return nullptr;
}

void Toolbar::layoutSubviews() {
    View::layoutSubviews();
    constexpr double kMargin = 16, kGap = 8;
    Rect b = bounds();
    double used = 0;
    int flexible = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->isFlexibleSpace()) ++flexible;
        else if (items_[i]->isFixedSpace()) used += items_[i]->width();
        else if (itemViews_[i]) used += items_[i]->width() > 0 ? items_[i]->width() : itemViews_[i]->frame().width();
    }
    std::size_t gaps = items_.empty() ? 0 : items_.size() - 1;
    // Two buttons 40 wide around a flexible space in a bar of 320 leave 320 - 32 - 80 - 16 = 192.
    // The second button then starts at 264 and ends at 304, right at the margin. An overfull bar
    // gets 0, and its items run on past the right margin.
    double spare = std::max(0.0, b.width() - 2 * kMargin - used - kGap * double(gaps));
    double x = b.minX() + kMargin;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto& item = items_[i];
        if (item->isFlexibleSpace()) {
            // The count cannot be zero here, because the first pass counted this same item.
            x += spare / flexible;
        } else if (item->isFixedSpace()) {
            x += item->width();
        } else if (auto& v = itemViews_[i]) {
            double w = item->width() > 0 ? item->width() : v->frame().width();
            // A view taller than the bar is cut to the bar's height, then centred.
            double h = std::min(v->frame().height(), b.height());
            v->setFrame(Rect(x, b.midY() - h / 2, w, h));
            x += w;
        }
        x += kGap;
    }
}

}  // namespace pf
