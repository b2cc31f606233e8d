/*
 * Shows a category's name in one label and paints the chosen state from the flag passed to
 * loadDataToView.
 */
#include "community/circles/QDCircleCategoryTableViewCell.h"
#include "screens/Theme.h"

namespace {
constexpr double kInset = 5;
const pf::Color kCircleCategoryCellBlue = theme::kAccent;
const pf::Color kCircleCategoryCellGrey = theme::kBodyText;
}  // namespace

QDCircleCategoryTableViewCell::QDCircleCategoryTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    // The table's own highlight is off because the label's colours already show the choice.
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    label_ = std::make_shared<pf::Label>();
    label_->setFont(pf::Font::systemFont(14));
    label_->setTextAlignment(pf::TextAlignment::Center);
    // A four-character name is wider than the narrow column: it shrinks rather than cuts.
    label_->setAdjustsFontSizeToFitWidth(true);
    label_->layer().setCornerRadius(8);
    label_->layer().setMasksToBounds(true);
    contentView()->addSubview(label_);
}

void QDCircleCategoryTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    // A content area of 60 × 40 gives a label of 50 × 30 at (5, 5).
    label_->setFrame(contentView()->bounds().insetBy(kInset, kInset));
}

// Sets both colours in either case, since a reused cell may still carry those of the other state.
void QDCircleCategoryTableViewCell::loadDataToView(const CommunityCirclModel& category, bool selected) {
    label_->setText(category.circleName());
    label_->setBackgroundColor(selected ? kCircleCategoryCellBlue : pf::Color::whiteColor());
    label_->setTextColor(selected ? pf::Color::whiteColor() : kCircleCategoryCellGrey);
}
