/*
 * Shows one pushed message as a title, a text and a time above a thin line. The constructor builds
 * the views once with their fixed looks, layoutSubviews places them from the cell's current size,
 * and QRBHealthPushTableViewCellModel fills them for a row. Cells are reused, so each fill sets
 * all three texts and both changing colours again.
 */
#include "news/messages/QRBHealthPushTableViewCell.h"

#include "platform/core/Value.h"
#include "screens/Theme.h"

namespace {
constexpr double kHealthPushCellInset = 5, kTitleHeight = 20, kInfoGap = 3, kInfoHeight = 40, kTimeHeight = 20;
const pf::Color kHealthPushCellLine = pf::Color::rgb(220, 219, 219);
}  // namespace

QRBHealthPushTableViewCell::QRBHealthPushTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(theme::kScreenBackground);
    contentView()->setBackgroundColor(theme::kScreenBackground);
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    title_ = std::make_shared<pf::Label>();
    info_ = std::make_shared<pf::Label>();
    info_->setFont(pf::Font::systemFont(13));
    info_->setTextColor(pf::Color::gray());
    info_->setNumberOfLines(0);
    time_ = std::make_shared<pf::Label>();
    time_->setFont(pf::Font::systemFont(13));
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(kHealthPushCellLine);
    // The labels are cast to View because a braced list needs a single element type.
    for (const auto& v : {std::static_pointer_cast<pf::View>(title_), std::static_pointer_cast<pf::View>(info_),
                          std::static_pointer_cast<pf::View>(time_), line_})
        contentView()->addSubview(v);
}

void QRBHealthPushTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    const double w = b.width() - 2 * kHealthPushCellInset;
    title_->setFrame(pf::Rect(kHealthPushCellInset, kHealthPushCellInset, w, kTitleHeight));
    info_->setFrame(pf::Rect(kHealthPushCellInset, title_->frame().maxY() + kInfoGap, w, kInfoHeight));
    // Measured from the bottom edge: in a row 90 high it starts at 90 - 5 - 20 = 65.
    time_->setFrame(pf::Rect(kHealthPushCellInset, b.height() - kHealthPushCellInset - kTimeHeight, w, kTimeHeight));
    line_->setFrame(pf::Rect(0, b.height() - 0.5, b.width(), 0.5));
}

void QRBHealthPushTableViewCell::QRBHealthPushTableViewCellModel(const QRBHistoryObject& item) {
    title_->setText(item.otitlestr.value_or(""));
    info_->setText(item.oInfostr.value_or(""));
    time_->setText(item.otimestr.value_or(""));
    // The flag is kept as text and compared as a number; a missing flag or any number but 1 counts
    // as unread.
    const bool read = item.oisread && pf::Value(*item.oisread).intValue() == 1;
    const pf::Color colour = read ? pf::Color::gray() : theme::kDarkText;
    title_->setTextColor(colour);
    time_->setTextColor(colour);
}
