#pragma once
// One header row of an encyclopedia page's openable sections: white, 37 points high, the
// section title at the left in 16-point grey (at most two lines), the arrow at the right
// ("black_arrow_Open.png" while the section is open, "black_arrow_Close.png" while closed),
// a thin line along the top and the bottom edge. A tap anywhere on the row calls onTap.
// The disease and medicine pages use the same row in their own measures (Look).
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// A row's measures: title font, arrow size and the hairlines (0 for none).
struct EncySectionRowLook {
    double titleFont = 16;
    double arrowWidth = 9, arrowHeight = 9;
    double topLine = 0.5, bottomLine = 0.5;
};

class ZZBKDetailCell : public pf::View {
public:
    static constexpr double kHeight = 37;
    using Look = EncySectionRowLook;

    ZZBKDetailCell(const std::string& title, int tag, Look look = Look());
    std::string className() const override { return "ZZBKDetailCell"; }

    void setOpen(bool open);
    bool isOpen() const { return open_; }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::ImageView* iconImageView() const { return iconImageView_.get(); }
    std::function<void()> onTap;
    void layoutSubviews() override;

private:
    Look look_;
    bool open_ = false;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::ImageView> iconImageView_, topLine_, bottomLine_;
    std::shared_ptr<pf::Control> control_;
};
