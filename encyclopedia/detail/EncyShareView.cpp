/*
 * Builds the bar's two buttons and passes their taps to the delegate. The constructor makes each
 * button through makeButton, which also hands back its icon so that the collect picture can be
 * changed later. Horizontal places are set in layoutSubviews from the current width, so the
 * buttons follow a resize. The bar does not change the collected flag on a tap; its owner calls
 * changeCollectImage.
 */
#include "encyclopedia/detail/EncyShareView.h"

#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace {
const pf::Color kBarColour = pf::Color::rgb(232, 232, 232);
constexpr double kButtonWidth = 60, kIconSide = 20, kLabelSide = 40, kLabelFont = 13;
}  // namespace

EncyShareView::EncyShareView(std::int64_t isCollect) : pf::View(pf::Rect(0, 0, 320, kHeight)) {
    setBackgroundColor(kBarColour);
    // No picture is named here because the flag decides it. makeButton must run before
    // changeCollectImage, which uses the icon it creates.
    collectButton_ = makeButton("收藏", "", collectIcon_);
    changeCollectImage(isCollect);
    shareButton_ = makeButton("分享", "news_share", shareIcon_);
    collectButton_->addTarget(this, [this](pf::Control&) {
        // The delegate is looked up at each tap, so a tap after it is gone does nothing.
        if (auto* d = delegate_.get()) d->encyClickCollectButton();
    }, pf::ControlEvents::TouchUpInside);
    shareButton_->addTarget(this, [this](pf::Control&) {
        if (auto* d = delegate_.get()) d->encyClickShareButton();
    }, pf::ControlEvents::TouchUpInside);
}

std::shared_ptr<pf::Button> EncyShareView::makeButton(const std::string& title, const std::string& image,
                                                      std::shared_ptr<pf::ImageView>& icon) {
    auto button = std::make_shared<pf::Button>(pf::Rect(0, 0, kButtonWidth, kHeight));
    // Centred in the height: (44 - 20) / 2 puts the icon's top at 12. The label below starts at 60
    // - 40 = 20, just where the icon ends.
    icon = std::make_shared<pf::ImageView>(pf::Rect(0, (kHeight - kIconSide) / 2, kIconSide, kIconSide));
    if (!image.empty()) icon->setImage(pf::Image::imageNamed(image));
    // Icon and label take no touches themselves, so a tap on either reaches the button under them.
    icon->setUserInteractionEnabled(false);
    button->addSubview(icon);
    auto label = std::make_shared<pf::Label>(
        pf::Rect(kButtonWidth - kLabelSide, (kHeight - kLabelSide) / 2, kLabelSide, kLabelSide));
    label->setText(title);
    label->setTextAlignment(pf::TextAlignment::Center);
    label->setFont(pf::Font::systemFont(kLabelFont));
    label->setTextColor(theme::kBodyText);
    label->setUserInteractionEnabled(false);
    button->addSubview(label);
    addSubview(button);
    return button;
}

void EncyShareView::changeCollectImage(std::int64_t isCollect) {
    // Returning here keeps picture and name in step: both stay as they were, and on a new bar both
    // stay empty.
    if (isCollect != 0 && isCollect != 1) return;
    collectImageName_ = isCollect == 1 ? "news_collect_click" : "news_collect";
    collectIcon_->setImage(pf::Image::imageNamed(collectImageName_));
}

void EncyShareView::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width();
    // Half the button's width is taken off to centre it: in a bar 320 wide the buttons start at 50
    // and 210.
    collectButton_->setFrame(pf::Rect(w / 4 - kButtonWidth / 2, 0, kButtonWidth, kHeight));
    shareButton_->setFrame(pf::Rect(w * 3 / 4 - kButtonWidth / 2, 0, kButtonWidth, kHeight));
}
