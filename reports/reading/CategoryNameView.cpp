/*
 * A bordered white box with one centred label that shrinks to fit, passing taps on to onTap if
 * that is set.
 */
#include "reports/reading/CategoryNameView.h"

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
    label_->setMinimumScaleFactor(0.7);
    addSubview(label_);
    auto tap = std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        if (onTap) onTap(*this);
    });
    addGestureRecognizer(tap);
}

// Without an FLMC text the label is emptied, so an earlier name does not stay.
void CategoryNameView::createNameViewWithDict(const pf::Value& dict) {
    label_->setText(dict.text("FLMC").value_or(""));
    setNeedsLayout();
}

void CategoryNameView::layoutSubviews() {
    View::layoutSubviews();
    const pf::Rect b = bounds();
    // A box narrower than both insets together gets a label of width 0, not a negative one.
    label_->setFrame(pf::Rect(kInset, kInset, std::max(0.0, b.width() - 2 * kInset), std::max(0.0, b.height() - 2 * kInset)));
}
