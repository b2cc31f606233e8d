#pragma once
// A category chip: the category's name in a label inset 5
// points from each edge, centred, system font 13, grey (101, 101, 101), on a white chip
// with a thin grey rounded border. Owners place chips 82 × 28 and mark a category holding
// changes red (`setMarked`); `onTap` (when set) hears a tap on the chip. The report reading
// shows the chips of a typed-in report's categories, the report entry those of its template.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "screens/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class CategoryNameView : public pf::View {
public:
    static constexpr double kInset = 5;
    static constexpr double kFontSize = 13;
    static pf::Color textGrey() { return theme::kBodyText; }

    CategoryNameView();
    // A chip showing the category's name; `tapped` (when given) hears a tap.
    static std::shared_ptr<CategoryNameView> chipFor(const std::string& name, std::function<void()> tapped);
    std::string className() const override { return "CategoryNameView"; }

    // Shows the category's name.
    void showName(const std::string& name);
    pf::Label* label() const { return label_.get(); }
    // Red (a category holding changes) or grey.
    void setMarked(bool marked);
    bool isMarked() const;

    std::function<void(CategoryNameView&)> onTap;

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> label_;
};
