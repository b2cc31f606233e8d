/*
 * Shows one plan record in a reusable list row. The constructor creates the picture and three
 * labels once, loadDataToViewWithModel replaces their contents for each plan, and layoutSubviews
 * places them again from the row's current size.
 */
#include "plans/QRBHealthySelfTestCellTableViewCell.h"

#include "screens/Theme.h"

namespace {
constexpr double kSelfTestCellTextGap = 6;       // from the picture's right edge
constexpr double kCountWidth = 35, kCountHeight = 25, kCountFromRight = 25;
}  // namespace

QRBHealthySelfTestCellTableViewCell::QRBHealthySelfTestCellTableViewCell(pf::TableViewCellStyle style,
                                                                         std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    imgView_ = std::make_shared<pf::ImageView>();
    titleLbl_ = std::make_shared<pf::Label>();
    titleLbl_->setFont(pf::Font::systemFont(13));
    titleLbl_->setTextColor(theme::kDarkText);
    infoLbl_ = std::make_shared<pf::Label>();
    infoLbl_->setFont(pf::Font::systemFont(11));
    infoLbl_->setTextColor(pf::Color::darkGray());
    numLbl_ = std::make_shared<pf::Label>();
    numLbl_->setFont(pf::Font::systemFont(13));
    numLbl_->setTextAlignment(pf::TextAlignment::Center);
    numLbl_->setTextColor(theme::kBrand);
    for (auto* label : {titleLbl_.get(), infoLbl_.get(), numLbl_.get()}) label->setBackgroundColor(pf::Color::clear());
    contentView()->addSubview(imgView_);
    contentView()->addSubview(titleLbl_);
    contentView()->addSubview(infoLbl_);
    // The count goes on the cell itself, unlike the other views, because its frame is worked out
    // from the cell's bounds and not from the content view's.
    addSubview(numLbl_);
}

// All four views are overwritten, so a reused row keeps nothing of the plan it showed before.
void QRBHealthySelfTestCellTableViewCell::loadDataToViewWithModel(const QRBHealthySelfTestModle& model) {
    imgView_->setImage(pf::Image::imageNamed(model.himgUrl));
    titleLbl_->setText(model.hplanTitle);
    infoLbl_->setText(model.hplanInfo);
    numLbl_->setText(model.hplanNum);
}

void QRBHealthySelfTestCellTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    imgView_->setFrame(pf::Rect(0, 0, kHeight, kHeight));
    const double left = imgView_->frame().maxX() + kSelfTestCellTextGap;
    titleLbl_->setFrame(pf::Rect(left, 10, 200, 20));
    infoLbl_->setFrame(pf::Rect(left, titleLbl_->frame().maxY() + 3, 200, 20));
    // In a row 320 wide and 60 high the count starts at 320 - 25 - 35 = 260 and at 17.5 from the
    // top.
    numLbl_->setFrame(pf::Rect(bounds().width() - kCountFromRight - kCountWidth, (bounds().height() - kCountHeight) / 2,
                               kCountWidth, kCountHeight));
    // The content view is a sibling of the count and could cover it, so the count is raised after
    // every layout.
    bringSubviewToFront(numLbl_.get());
}
