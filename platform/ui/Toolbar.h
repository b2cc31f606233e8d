#pragma once
// A bar of items (44 points high): titled and image items become buttons that call the
// item's action, custom views are placed as they are, flexible spaces share what is left.
#include <memory>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace pf {

enum class BarStyle { Default, Black };

class Toolbar : public View {
public:
    Toolbar();
    explicit Toolbar(Rect frame);
    std::string className() const override { return "Toolbar"; }
    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle s) { barStyle_ = s; }
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c) { barTint_ = c; setBackgroundColor(c); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }
    // The view standing for an item (its button or custom view).
    std::shared_ptr<View> viewForItem(const BarButtonItem* item) const;

    Size sizeThatFits(Size size) const override { return Size{size.width, 44}; }
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<std::shared_ptr<View>> itemViews_;  // null for spaces
    BarStyle barStyle_ = BarStyle::Default;
    std::optional<Color> barTint_;
    bool translucent_ = true;
};

}  // namespace pf
