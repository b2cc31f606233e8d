/*
 * Shows one day name with an optional check mark; the constructor creates both subviews once,
 * layoutSubviews places them by the row's current size, and loadDataToViewWithTitle fills them.
 */
#include "plans/QDChooseDaysTableViewCell.h"

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {
constexpr double kChooseDaysCellInset = 10, kChooseDaysCellTitleWidth = 60, kMarkSide = 20, kTitleFont = 15;
}  // namespace

QDChooseDaysTableViewCell::QDChooseDaysTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(kTitleFont));
    titleLabel_->setTextColor(theme::kBodyText);
    contentView()->addSubview(titleLabel_);
    selectImageView_ = std::make_shared<pf::ImageView>();
    contentView()->addSubview(selectImageView_);
}

void QDChooseDaysTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    titleLabel_->setFrame(pf::Rect(kChooseDaysCellInset, 0, kChooseDaysCellTitleWidth, b.height()));
    // The mark is held to the right edge and centred in height: in a row 320 wide and 44 high it
    // stands at x 290, y 12.
    selectImageView_->setFrame(
        pf::Rect(b.width() - kChooseDaysCellInset - kMarkSide, (b.height() - kMarkSide) / 2, kMarkSide, kMarkSide));
}

void QDChooseDaysTableViewCell::loadDataToViewWithTitle(const std::string& title, bool select) {
    titleLabel_->setText(title);
    // The image is set in both cases, since a reused row would otherwise keep the mark of the day
    // it showed before.
    selectImageView_->setImage(select ? pf::Image::imageNamed("selete_image_correct") : nullptr);
}
