/*
 * Builds bar items through factories that each fill only the fields their kind needs and leave the
 * rest at the header's defaults, and runs an item's action on a tap. The factories hand out shared
 * pointers, which performAction() uses to hold the item during the call.
 */
#include "platform/ui/BarButtonItem.h"

namespace pf {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style, Action action) {
    auto i = std::make_shared<BarButtonItem>();
    i->title_ = std::move(title);
    i->style_ = style;
    i->action_ = std::move(action);
    return i;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                        Action action) {
    auto i = std::make_shared<BarButtonItem>();
    i->image_ = std::move(image);
    i->style_ = style;
    i->action_ = std::move(action);
    return i;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem item, Action action) {
    auto i = std::make_shared<BarButtonItem>();
    i->systemItem_ = item;
    std::string t = systemItemTitle(item);
    // Spaces and icon items such as Add have no text, so their title stays unset instead of
    // becoming an empty string.
    if (!t.empty()) i->title_ = t;
    if (item == BarButtonSystemItem::Done) i->style_ = BarButtonItemStyle::Done;
    i->action_ = std::move(action);
    return i;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto i = std::make_shared<BarButtonItem>();
    i->customView_ = std::move(view);
    return i;
}

void BarButtonItem::performAction() {
    if (!enabled_ || !action_) return;
    // The action may release the last owner of this item or replace action_ through setAction();
    // the lock and the copy keep both alive until the call returns.
    auto keep = weak_from_this().lock();
    auto a = action_;
    a(*this);
}

std::string BarButtonItem::systemItemTitle(BarButtonSystemItem item) {
    // The device runs in Simplified Chinese.
    switch (item) {
        case BarButtonSystemItem::Done: return "完成";
        case BarButtonSystemItem::Cancel: return "取消";
        case BarButtonSystemItem::Edit: return "编辑";
        case BarButtonSystemItem::Save: return "存储";
        case BarButtonSystemItem::Undo: return "撤销";
        case BarButtonSystemItem::Redo: return "重做";
        default: return "";
    }
}

}  // namespace pf
