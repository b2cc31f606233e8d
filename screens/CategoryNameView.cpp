/*
 * Draws a name as a bordered chip and passes taps to its owner. The label's text colour is itself
 * the marked state: setMarked writes it and isMarked reads it back, so recolouring the label
 * elsewhere changes the answer.
 */
#include "screens/CategoryNameView.h"

#include "platform/ui/GestureRecognizer.h"

CategoryNameView::CategoryNameView() {
    setBackgroundColor(pf::Color::whiteColor());
    layer().setCornerRadius(4);
    layer().setBorderWidth(0.5);
    layer().setBorderColor(pf::Color::rgb(205, 205, 205));
    label_ = std::make_shared<pf::Label>();
    label_->setTextAlignment(pf::TextAlignment::Center);
    label_->setFont(pf::Font::systemFont(kFontSize));
    label_->setTextColor(textGrey());
    label_->setAdjustsFontSizeToFitWidth(true);
    // A long name shrinks to 0.7 of the font size at the least, 13 to 9.1 points.
    label_->setMinimumScaleFactor(0.7);
    addSubview(label_);
    auto tap = std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        // Looked up at the moment of the tap, so an owner may set or replace onTap later.
        if (onTap) onTap(*this);
    });
    addGestureRecognizer(tap);
}

std::shared_ptr<CategoryNameView> CategoryNameView::chipFor(const std::string& name, std::function<void()> tapped) {
    auto chip = std::make_shared<CategoryNameView>();
    chip->showName(name);
    if (tapped) chip->onTap = [tapped = std::move(tapped)](CategoryNameView&) { tapped(); };
    return chip;
}

void CategoryNameView::setMarked(bool marked) { label_->setTextColor(marked ? pf::Color::red() : textGrey()); }

bool CategoryNameView::isMarked() const { return label_->textColor() == pf::Color::red(); }

void CategoryNameView::showName(const std::string& name) {
    label_->setText(name);
    setNeedsLayout();
}

void CategoryNameView::layoutSubviews() {
    View::layoutSubviews();
    const pf::Rect b = bounds();
    // A chip of 82 × 28 leaves the label 72 × 18; under 10 points the size stops at 0.
    label_->setFrame(pf::Rect(kInset, kInset, std::max(0.0, b.width() - 2 * kInset), std::max(0.0, b.height() - 2 * kInset)));
}
