#pragma once
// The row of the sport encyclopedia's lists (65 points): the picture at the leading edge and
// the name beside it, with the disclosure indicator.
#include <memory>
#include <optional>
#include <vector>

#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/core/Value.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class YDBKTableViewCell : public pf::TableViewCell {
public:
    static constexpr double kRowHeight = 65;
    static constexpr const char* kIdentifier = "cell_id";

    YDBKTableViewCell();
    std::string className() const override { return "YDBKTableViewCell"; }
    pf::ImageView* zdy_imageView() const { return picture_.get(); }
    pf::Label* zdy_label() const { return name_.get(); }

    // Shows a row (MC, TPLJ), the placeholder picture under a loading one when given.
    void show(const YDBKItemModel& row, const char* placeholder, const pf::Color& textColour);
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> picture_;
    std::shared_ptr<pf::Label> name_;
};
