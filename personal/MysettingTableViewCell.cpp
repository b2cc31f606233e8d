/*
 * Builds a settings row with a title, an arrow and a size text, and decides per row which of the
 * last two is seen. layoutSubviews gives the arrow and the size text the same right edge, so they
 * overlap and loadDataToView has to hide one of them.
 */
#include "personal/MysettingTableViewCell.h"

#include "platform/gfx/Image.h"
#include "screens/Theme.h"

namespace {
constexpr double kMysettingCellSide = 10;
constexpr double kTitleWidth = 200;
constexpr double kSizeWidth = 100;
constexpr double kMysettingCellArrowSide = 9;
}  // namespace

MysettingTableViewCell::MysettingTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    title_ = std::make_shared<pf::Label>();
    title_->setTextColor(theme::kBodyText);
    title_->setFont(pf::Font::systemFont(14));
    contentView()->addSubview(title_);
    arrow_ = std::make_shared<pf::ImageView>();
    arrow_->setImage(pf::Image::imageNamed("right_jb"));
    contentView()->addSubview(arrow_);
    cach_ = std::make_shared<pf::Label>();
    cach_->setTextColor(theme::kBodyText);
    cach_->setFont(pf::Font::systemFont(14));
    cach_->setTextAlignment(pf::TextAlignment::Right);
    contentView()->addSubview(cach_);
}

// At a width of 320 the title spans 10 to 210, the size text 210 to 310 and the arrow 301 to 310.
void MysettingTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    title_->setFrame(pf::Rect(kMysettingCellSide, 0, kTitleWidth, b.height()));
    arrow_->setFrame(pf::Rect(b.width() - kMysettingCellSide - kMysettingCellArrowSide, b.height() / 2 - kMysettingCellArrowSide / 2, kMysettingCellArrowSide, kMysettingCellArrowSide));
    cach_->setFrame(pf::Rect(b.width() - kMysettingCellSide - kSizeWidth, 0, kSizeWidth, b.height()));
}

void MysettingTableViewCell::loadDataToView(const std::string& title, const std::string& sizeText,
                                            const pf::IndexPath& path) {
    title_->setText(title);
    // Both hidden flags and the text are set on each load, because a reused cell still carries the
    // state of its former row.
    const bool cacheRow = path.section == 0 && path.row == 1;
    cach_->setText(cacheRow ? sizeText : "");
    cach_->setHidden(!cacheRow);
    arrow_->setHidden(cacheRow);
}
