/*
 * Shows one table row in three columns, name, index and detail, and serves both as the table's
 * title row and as a disease row. The subviews are created once; layoutSubviews then places them
 * and applies the look that isTitle_ and riskType_ ask for. The setters of both values request a
 * new layout, so a reused cell changes its look without being rebuilt. A tap on the detail column
 * goes to the delegate with the button's tag.
 */
#include "reports/clinical/gene/ResultOverallCell.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "reports/clinical/gene/GeneTheme.h"

namespace {

using namespace gene_theme;

const pf::Color kTitleText = pf::Color::rgb(95, 184, 238);
const pf::Color kNameText = pf::Color::rgb(116, 102, 102);
// Indexed by riskType_, so the order must stay that of the tabs.
const pf::Color kRiskColours[] = {pf::Color::rgb(240, 78, 87), pf::Color::rgb(100, 183, 126),
                                  pf::Color::rgb(73, 162, 241), pf::Color::rgb(116, 102, 102)};

}  // namespace

ResultOverallCell::ResultOverallCell(pf::TableViewCellStyle style, const std::string& reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier) {
    loadSubView();
}

void ResultOverallCell::loadSubView() {
    leftLine_ = line();
    rightLine_ = line();
    horiLine_ = line();
    line1_ = line();
    line2_ = line();
    nameLabel_ = columnLabel();
    riskLabel_ = columnLabel();
    detailLabel_ = columnLabel();
    // This colour is set once, because the detail text is shown on title rows only.
    detailLabel_->setTextColor(kTitleText);
    detailBtn_ = std::make_shared<pf::Button>();
    detailBtn_->setBackgroundColor(pf::Color::clear());
    detailBtn_->addTarget(this, [this](pf::Control& c) { detailBtnAction(static_cast<pf::Button&>(c)); },
                          pf::ControlEvents::TouchUpInside);
    arrowImg_ = std::make_shared<pf::ImageView>();
    arrowImg_->setImage(pf::Image::imageNamed("结果总览2.png"));
    // The order is back to front: the button comes last so that it lies over the arrow and
    // receives the tap.
    for (const std::shared_ptr<pf::View>& v :
         {leftLine_, rightLine_, std::static_pointer_cast<pf::View>(nameLabel_), horiLine_, line1_,
          std::static_pointer_cast<pf::View>(riskLabel_), line2_, std::static_pointer_cast<pf::View>(detailLabel_),
          std::static_pointer_cast<pf::View>(arrowImg_), std::static_pointer_cast<pf::View>(detailBtn_)})
        contentView()->addSubview(v);
}

void ResultOverallCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const double W = pf::Screen::main().size().width;
    // The 45 is what ResultOverallView leaves beside its table. On a 320-point screen u is 55, so
    // the name and index columns are 108 wide and the detail column 54.
    const double u = (W - 45) / 5, h = kRowHeight;
    nameLabel_->setFrame(pf::Rect(1, 0, 2 * u - 2, h));
    line1_->setFrame(pf::Rect(nameLabel_->frame().maxX(), 0, 1, h));
    riskLabel_->setFrame(pf::Rect(line1_->frame().maxX(), 0, 2 * u - 2, h));
    line2_->setFrame(pf::Rect(riskLabel_->frame().maxX(), 0, 1, h));
    detailLabel_->setFrame(pf::Rect(line2_->frame().maxX(), 0, u - 1, h));
    detailBtn_->setFrame(detailLabel_->frame());
    arrowImg_->setFrame(pf::Rect(line2_->frame().maxX() + (detailLabel_->frame().width() - 25) / 2, 10, 26, 16));

    horiLine_->setHidden(!isTitle_);
    detailLabel_->setHidden(!isTitle_);
    detailBtn_->setHidden(isTitle_);
    arrowImg_->setHidden(isTitle_);
    if (isTitle_) {
        nameLabel_->setTextColor(kTitleText);
        riskLabel_->setTextColor(kTitleText);
        // This replaces the row shade the table's owner set; a disease row keeps that shade.
        setBackgroundColor(pf::Color::whiteColor());
        return;
    }
    nameLabel_->setTextColor(kNameText);
    // A riskType_ outside 0 to 3 would index past the colours, so the label then keeps the colour
    // it had.
    if (riskType_ >= 0 && riskType_ < 4) riskLabel_->setTextColor(kRiskColours[riskType_]);
}

void ResultOverallCell::detailBtnAction(pf::Button& button) {
    if (auto* d = detailDelegate_.get()) d->turnToResultOveralDetailViewControllerFromBtnTag(button.tag());
}
