/*
 * Builds the two stacked labels of the signature row and hands out reused or new rows already
 * filled with a signature.
 */
#include "community/members/QDsignNameCell.h"

#include "platform/gfx/Screen.h"

QDsignNameCell::QDsignNameCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    // half is 30; at a screen width of 320 the text is 300 wide, leaving 10 free on each side.
    const double half = kRowHeight / 2, width = pf::Screen::main().size().width - 20;
    titleLabel_ = std::make_shared<pf::Label>(pf::Rect(10, 10, 200, half));
    titleLabel_->setText("个性签名:");
    contentView()->addSubview(titleLabel_);
    signContentLabel_ = std::make_shared<pf::Label>(pf::Rect(10, titleLabel_->frame().maxY(), width, half));
    contentView()->addSubview(signContentLabel_);
}

std::shared_ptr<QDsignNameCell> QDsignNameCell::dequeue(pf::TableView& table, const std::string& signature) {
    // The cast gives null both when the table has no row to reuse and when the row is of another
    // class; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<QDsignNameCell>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) cell = std::make_shared<QDsignNameCell>(pf::TableViewCellStyle::Default, kReuseIdentifier);
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    cell->signContentLabel()->setText(signature);
    cell->signContentLabel()->setTextColor(pf::Color::rgb(98, 98, 98));
    cell->signContentLabel()->setFont(pf::Font::systemFont(15));
    return cell;
}
