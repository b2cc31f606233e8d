/*
 * Builds a two-line card that reports taps through onTap and grows when a link text is set. The
 * constructor makes both labels with bare captions and a hidden separator; the setters fill them
 * in, and layoutSubviews places them at fixed offsets.
 */
#include "reports/clinical/EMRItemView.h"

#include "platform/ui/GestureRecognizer.h"

namespace {

constexpr double kLeft = 20, kTop = 5, kLabelHeight = 17, kFontSize = 12;
constexpr double kSeparatorGap = 5.7, kSeparatorHeight = 0.3;
constexpr const char* kTypeCaption = "病历类型：";
constexpr const char* kMainSuitCaption = "主       诉：";

}  // namespace

EMRItemView::EMRItemView() {
    setBackgroundColor(pf::Color::whiteColor());
    typeLabel_ = std::make_shared<pf::Label>();
    typeLabel_->setFont(pf::Font::systemFont(kFontSize));
    typeLabel_->setTextColor(pf::Color::rgb(52, 158, 231));
    typeLabel_->setText(kTypeCaption);
    addSubview(typeLabel_);
    mainSuitLabel_ = std::make_shared<pf::Label>();
    mainSuitLabel_->setFont(pf::Font::systemFont(kFontSize));
    mainSuitLabel_->setTextColor(pf::Color::black());
    mainSuitLabel_->setText(kMainSuitCaption);
    addSubview(mainSuitLabel_);
    separator_ = std::make_shared<pf::View>();
    separator_->setBackgroundColor(pf::Color::rgb(234, 235, 240));
    separator_->setHidden(true);
    addSubview(separator_);
    addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        // A card without an onTap ignores the tap. The handler gets the card itself, so one
        // handler can serve many cards.
        if (onTap) onTap(*this);
    }));
}

void EMRItemView::setMedicalRecordType(const std::string& type) { typeLabel_->setText(kTypeCaption + type); }

void EMRItemView::setMainSuit(const std::string& mainSuit) { mainSuitLabel_->setText(kMainSuitCaption + mainSuit); }

void EMRItemView::setRecipeStrURL(const std::string& url) {
    recipeStrURL_ = url;
    separator_->setHidden(url.empty());
    pf::Rect f = frame();
    // Only the height changes here, so the place and width must be set before this call; a later
    // setFrame with its own height would undo it.
    setFrame(pf::Rect(f.x(), f.y(), f.width(), preferredHeight()));
}

void EMRItemView::layoutSubviews() {
    View::layoutSubviews();
    const double width = std::max(0.0, bounds().width() - kLeft);
    typeLabel_->setFrame(pf::Rect(kLeft, kTop, width, kLabelHeight));
    mainSuitLabel_->setFrame(pf::Rect(kLeft, kTop + kLabelHeight, width, kLabelHeight));
    // 5 + 17 + 17 + 5.7 puts the separator at 44.7, just past the 44 points of a card without a
    // link, where it is hidden.
    separator_->setFrame(pf::Rect(0, mainSuitLabel_->frame().maxY() + kSeparatorGap, bounds().width(), kSeparatorHeight));
}
