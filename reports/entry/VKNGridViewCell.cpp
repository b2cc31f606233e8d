/*
 * Builds a picture cell, lays it out again when its size changes and paints its status strip in
 * two styles. The picture is added first, so the delete button and the strip lie over it. A grid
 * must go through setUpGrid before it dequeues cells, since that registers the class under
 * kIdentifier.
 */
#include "reports/entry/VKNGridViewCell.h"

#include "platform/core/Text.h"
#include "platform/gfx/Screen.h"

VKNGridViewCell::VKNGridViewCell() {
    const pf::Size size = itemSize(pf::Screen::main().size().width);
    setFrame(pf::Rect(0, 0, size.width, size.height));
    contentView()->setBackgroundColor(pf::Color::clear());
    imageView_ = std::make_shared<pf::ImageView>(contentView()->bounds());
    imageView_->setContentMode(pf::ContentMode::AspectFill);
    imageView_->setClipsToBounds(true);
    contentView()->addSubview(imageView_);
    deleteBtn_ = std::make_shared<pf::Button>(pf::Rect(size.width - 20, 0, 20, 20));
    deleteBtn_->setImage(pf::Image::imageNamed("delete_image_new"), pf::ControlState::Normal);
    // The block is looked up at the tap, so a reused cell calls the one set last, and a cell
    // without a block ignores the tap.
    deleteBtn_->addTarget(this, [this](pf::Control&) {
        if (deleteCellBlock_) deleteCellBlock_(*this);
    }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(deleteBtn_);
    d_error_label_show();
}

// On a 320-point screen a cell is (320 − 55) / 3 ≈ 88.3 wide. Three cells, two gaps of 10 and
// insets of 10 take 305 points, which leaves no room for a fourth.
void VKNGridViewCell::setUpGrid(pf::CollectionView& grid, double screenWidth) {
    auto& layout = grid.collectionViewLayout();
    layout.itemSize = itemSize(screenWidth);
    layout.minimumInteritemSpacing = 10;
    layout.minimumLineSpacing = 10;
    layout.sectionInset = {10, 10, 10, 10};
    layout.centresLines = false;
    grid.registerClass<VKNGridViewCell>(kIdentifier);
}

void VKNGridViewCell::d_error_label_show() {
    errorLabel_ = std::make_shared<pf::Label>(pf::Rect(0, kHeight - kStripHeight, frame().width(), kStripHeight));
    errorLabel_->setFont(pf::Font::systemFont(13));
    errorLabel_->setTextColor(pf::Color::whiteColor());
    errorLabel_->setTextAlignment(pf::TextAlignment::Center);
    // showState hides the strip for empty text, so it has to be shown again afterwards.
    showState(std::string());
    errorLabel_->setHidden(false);
    contentView()->addSubview(errorLabel_);
}

// Shows the strip whatever the text, unlike showState.
void VKNGridViewCell::showResult(const std::string& text) {
    errorLabel_->setBackgroundColor(pf::Color::rgb(0, 0, 0, 0.5));
    errorLabel_->setText(text);
    errorLabel_->setHidden(false);
}

void VKNGridViewCell::showState(const std::optional<std::string>& text) {
    errorLabel_->setBackgroundColor(pf::Color::white(0.1, 0.2));
    errorLabel_->setText(text.value_or(""));
    // Length is counted in UTF-16 units: "待上传" has 3 and shows, a single space hides the strip.
    errorLabel_->setHidden(!text || pf::Text::utf16Length(*text) <= 1);
}

void VKNGridViewCell::layoutSubviews() {
    pf::CollectionViewCell::layoutSubviews();
    const pf::Rect b = contentView()->bounds();
    imageView_->setFrame(b);
    deleteBtn_->setFrame(pf::Rect(b.width() - 20, 0, 20, 20));
    // The strip's place comes from kHeight, not from the bounds: it starts at 110 − 20 = 90.
    errorLabel_->setFrame(pf::Rect(0, kHeight - kStripHeight, b.width(), kStripHeight));
}
