/*
 * Builds the labelled button in two steps: construction makes the parts, and one of the two create
 * methods fills in texts and fonts, adds the views it needs and records the layout. That record
 * decides how layoutSubviews places the parts on each pass; until a create method has run, no part
 * is attached or placed.
 */
#include "monitoring/QDPickerButton.h"

#include "screens/Theme.h"

QDPickerButton::QDPickerButton() : pf::Button(pf::ButtonType::Custom) {
    imageV_ = std::make_shared<pf::ImageView>();
    imageV_->setContentMode(pf::ContentMode::AspectFit);
    nameLabel_ = std::make_shared<pf::Label>();
    inputLabel_ = std::make_shared<pf::Label>();
}

void QDPickerButton::createSelectedView(const std::string& name, const std::string& input) {
    layout_ = Layout::Row;
    nameLabel_->setText(name);
    nameLabel_->setTextColor(theme::kBodyText);
    nameLabel_->setFont(pf::Font::systemFont(18));
    inputLabel_->setText(input);
    inputLabel_->setTextColor(pf::Color::lightGray());
    inputLabel_->setFont(pf::Font::systemFont(15));
    inputLabel_->setTextAlignment(pf::TextAlignment::Center);
    addSubview(nameLabel_);
    addSubview(inputLabel_);
    setNeedsLayout();
}

void QDPickerButton::createSwitchStomachButtonWithTitle(const std::string& title) {
    layout_ = Layout::Switch;
    nameLabel_->setText(title);
    nameLabel_->setFont(pf::Font::systemFont(15));
    addSubview(imageV_);
    addSubview(nameLabel_);
    setNeedsLayout();
}

void QDPickerButton::layoutSubviews() {
    pf::Button::layoutSubviews();
    const double w = bounds().width(), h = bounds().height();
    if (layout_ == Layout::Row) {
        nameLabel_->setFrame(pf::Rect(10, 0, w / 2 - 10, h));
        // At a width of 300 the name spans 10 to 150 and the value starts at 150.
        inputLabel_->setFrame(pf::Rect(w / 2, 0, w / 2 + 10, h));
    } else if (layout_ == Layout::Switch) {
        imageV_->setFrame(pf::Rect(0, (h - 13) / 2, 13, 13));
        // The title width stops at 0 when the button is narrower than the 18 points kept for the
        // mark.
        nameLabel_->setFrame(pf::Rect(18, 0, std::max(0.0, w - 18), h));
    }
}
