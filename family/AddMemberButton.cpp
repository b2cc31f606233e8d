/*
 * Draws a wide button from a round picture, two labels and a bottom line. The constructor creates
 * the parts, buttonWithIconImg sets content and enabled state together, and updateIconImg replaces
 * single parts later. Positions come from layoutSubviews alone, which works from the current
 * bounds.
 */
#include "family/AddMemberButton.h"

#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

AddMemberButton::AddMemberButton(pf::Rect frame) : pf::Button(frame, pf::ButtonType::Custom) {
    iconImgView_ = std::make_shared<pf::ImageView>();
    iconImgView_->setClipsToBounds(true);
    iconImgView_->setContentMode(pf::ContentMode::AspectFill);
    iconImgView_->setUserInteractionEnabled(false);
    nameLabel_ = std::make_shared<pf::Label>();
    nameLabel_->setFont(pf::Font::systemFont(17));
    relationLabel_ = std::make_shared<pf::Label>();
    relationLabel_->setFont(pf::Font::systemFont(15));
    relationLabel_->setTextColor(pf::Color::lightGray());
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(pf::Color::rgb(238, 239, 243));
    for (auto v : std::initializer_list<std::shared_ptr<pf::View>>{iconImgView_, nameLabel_, relationLabel_, line_}) {
        // The parts must not take touches themselves, or a tap on them would not reach the button.
        v->setUserInteractionEnabled(false);
        addSubview(v);
    }
    // Gives the parts their frames at once, without waiting for the first layout pass.
    layoutSubviews();
}

void AddMemberButton::buttonWithIconImg(const std::string& iconImg, const std::string& labelText,
                                        const std::optional<std::string>& relationString, bool canBeClicked) {
    iconImgView_->setImage(pf::Image::imageNamed(iconImg));
    nameLabel_->setText(labelText);
    // Without a relation the label keeps its former text; an empty string clears it.
    if (relationString) relationLabel_->setText(*relationString);
    setEnabled(canBeClicked);
}

void AddMemberButton::updateIconImg(const std::optional<std::string>& iconUrl,
                                    const std::optional<std::string>& nameText,
                                    const std::optional<std::string>& relationText) {
    if (iconUrl) pf::ImageDownloader::setImage(*iconImgView_, *iconUrl, pf::Image::imageNamed("morentouxiang"));
    if (nameText) nameLabel_->setText(*nameText);
    if (relationText) relationLabel_->setText(*relationText);
}

void AddMemberButton::layoutSubviews() {
    pf::Button::layoutSubviews();
    const double w = bounds().width(), h = bounds().height();
    // Leaves 7.5 free above and below: a height of 65 gives a side of 50, a radius of 25 and a
    // name starting at 90. Below a height of 15 the side stays 0 instead of turning negative.
    const double side = std::max(0.0, h - 15);
    iconImgView_->setFrame(pf::Rect(20, 7.5, side, side));
    iconImgView_->layer().setCornerRadius(side / 2);
    nameLabel_->setFrame(pf::Rect(20 + side + 20, 0, 150, h));
    relationLabel_->setFrame(pf::Rect(w - 50, 0, 50, h));
    line_->setFrame(pf::Rect(0, h - 1, w, 1));
}
