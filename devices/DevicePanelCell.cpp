/*
 * Creates the panel and picture once in the constructor and sizes the panel on every layout pass.
 * The picture gets no frame here, so a derived cell has to place it.
 */
#include "devices/DevicePanelCell.h"

#include "screens/Theme.h"

DevicePanelCell::DevicePanelCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(theme::kScreenBackground);
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    panel_ = std::make_shared<pf::View>();
    panel_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(panel_);
    headImageView_ = std::make_shared<pf::ImageView>();
    headImageView_->setContentMode(pf::ContentMode::AspectFit);
    panel_->addSubview(headImageView_);
}

void DevicePanelCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect content = contentView()->bounds();
    // A content view 100 high gives a panel of 95.
    panel_->setFrame(pf::Rect(0, 0, content.width(), content.height() - 5));
}
