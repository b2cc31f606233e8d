/*
 * Creates two labels once and places them again on every layout pass, so a row follows the width
 * of its table; texts and colours are left to the code that fills the cell.
 */
#include "encyclopedia/browse/JYBKTableViewCell.h"

namespace {
constexpr double kInset = 15, kNumberWidth = 30, kNumberFont = 17, kTitleFont = 15;
}  // namespace

JYBKTableViewCell::JYBKTableViewCell(std::string reuseIdentifier)
    : pf::TableViewCell(pf::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    leftLabel_ = std::make_shared<pf::Label>();
    leftLabel_->setFont(pf::Font::boldSystemFont(kNumberFont));
    rightLabel_ = std::make_shared<pf::Label>();
    rightLabel_->setFont(pf::Font::systemFont(kTitleFont));
    contentView()->addSubview(leftLabel_);
    contentView()->addSubview(rightLabel_);
}

void JYBKTableViewCell::layoutSubviews() {
    // Run first, so that the content view's bounds are settled before they are read.
    pf::TableViewCell::layoutSubviews();
    const pf::Rect area = contentView()->bounds();
    leftLabel_->setFrame(pf::Rect(kInset, 0, kNumberWidth, area.height()));
    const double left = leftLabel_->frame().maxX() + 10;
    // At a width of 320 the title starts at 15 + 30 + 10 = 55 and gets 320 - 55 - 15 = 250 points;
    // below 70 the width stays at zero instead of turning negative.
    rightLabel_->setFrame(pf::Rect(left, 0, std::max(0.0, area.width() - left - kInset), area.height()));
}
