/*
 * Draws a white card holding an icon, a title, a text and a fold arrow, and keeps one open flag
 * for it. The views are made once in the constructor and placed again on each layout from the
 * row's current height. Folding doesn't resize anything here: a tap flips the flag and reports it,
 * and the owner has to give the row its new height.
 */
#include "consultation/ExpertHospitalTableViewCell.h"

#include <algorithm>

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "screens/Theme.h"

namespace {
constexpr double kGap = 8, kExpertHospitalCellIconSide = 16, kControlSide = 30, kArrowSide = 10;
}

ExpertHospitalTableViewCell::ExpertHospitalTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(theme::kScreenBackground);
    card_ = std::make_shared<pf::View>();
    card_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(card_);
    leftImageView_ = std::make_shared<pf::ImageView>();
    card_->addSubview(leftImageView_);
    topLabel_ = std::make_shared<pf::Label>();
    topLabel_->setTextColor(theme::hex(0x262626));
    topLabel_->setFont(pf::Font::systemFont(15));
    card_->addSubview(topLabel_);
    detailLabel_ = std::make_shared<pf::Label>();
    detailLabel_->setTextColor(theme::hex(0x656565));
    detailLabel_->setFont(pf::Font::systemFont(14));
    // Zero lifts the line limit, so the text wraps and the label's height decides how much of it
    // shows.
    detailLabel_->setNumberOfLines(0);
    card_->addSubview(detailLabel_);
    foldOrOpenButton_ = pf::Button::buttonWithType(pf::ButtonType::System);
    foldOrOpenButton_->setTintColor(pf::Color::clear());
    foldOrOpenButton_->addTarget(this, [this](pf::Control&) { btnClick(); }, pf::ControlEvents::TouchUpInside);
    card_->addSubview(foldOrOpenButton_);
    rightImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("bottom_jb"));
    rightImageView_->setUserInteractionEnabled(true);
    // The arrow sits on top of the button and takes touches itself, so it needs its own
    // recognizer; both routes end in btnClick.
    rightImageView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { btnClick(); }));
    foldOrOpenButton_->addSubview(rightImageView_);
}

void ExpertHospitalTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    // The card stops 8 points short of the row, and the screen's background shows there as the gap
    // between rows.
    const double W = b.width(), card = b.height() - kGap;
    card_->setFrame(pf::Rect(0, 0, W, card));
    leftImageView_->setFrame(pf::Rect(13.5, 8, kExpertHospitalCellIconSide, kExpertHospitalCellIconSide));
    const double titleX = 13.5 + kExpertHospitalCellIconSide + 5;
    topLabel_->setFrame(pf::Rect(titleX, 2, W - 20 - titleX, 30));
    foldOrOpenButton_->setFrame(pf::Rect(W - 5 - kControlSide, 0, kControlSide, kControlSide));
    rightImageView_->setFrame(pf::Rect((kControlSide - kArrowSide) / 2, (kControlSide - kArrowSide) / 2, kArrowSide, kArrowSide));
    const double top = 2 + 30;
    // In a row 100 high the card is 92 and the text gets 92 - 5 - 32 = 55. Below a row height of
    // 45 the result would be negative, so it is held at 0.
    detailLabel_->setFrame(pf::Rect(20, top, W - 40, std::max(0.0, card - 5 - top)));
}

void ExpertHospitalTableViewCell::loadDetailText(const std::string& text, const pf::IndexPath& indexPath) {
    // Sets only icon, title and text. The fold state is left as it was, so a reused row also needs
    // showOpenState.
    const bool speciality = indexPath.section == 2;
    leftImageView_->setImage(pf::Image::imageNamed(speciality ? "doctor_shangchang" : "doctor_jianjie"));
    topLabel_->setText(speciality ? "擅长" : "简介");
    detailLabel_->setText(text);
}

void ExpertHospitalTableViewCell::showOpenState(bool open) {
    // Doesn't call the block, so an owner can restore a state while filling a row without it being
    // taken for a tap.
    isOpen_ = open;
    foldOrOpenButton_->setSelected(isOpen_);
    rightImageView_->setImage(pf::Image::imageNamed(isOpen_ ? "top_jb" : "bottom_jb"));
}

void ExpertHospitalTableViewCell::btnClick() {
    showOpenState(!isOpen_);
    // Runs after the flip, so the block receives the new state. The check matters because calling
    // an empty std::function throws.
    if (block_) block_(isOpen_);
}
