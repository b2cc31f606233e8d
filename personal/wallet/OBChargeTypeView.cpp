/*
 * Assembles the tile completely in its constructor, stacking border, icon, title and button in
 * that order. The tile and its button carry the same tag, by which the receiver of a tap can tell
 * the tiles apart. Positions are worked out once from the given frame.
 */
#include "personal/wallet/OBChargeTypeView.h"

#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
constexpr double kIconWidth = 100, kIconHeight = 55, kIconTop = 10, kTitleHeight = 25;
const pf::Color kBorder = pf::Color::rgb(200, 201, 203);
const pf::Color kChargeTypeTitleGrey = pf::Color::rgb(102, 102, 102);
}  // namespace

OBChargeTypeView::OBChargeTypeView(pf::Rect frame, const std::string& iconImageName, const std::string& title,
                                   int btnTag)
    : OBView(frame) {
    setTag(btnTag);
    layer().setBorderWidth(1);
    layer().setBorderColor(kBorder);
    const double w = frame.width(), h = frame.height();
    auto icon = std::make_shared<pf::ImageView>(pf::Rect((w - kIconWidth) / 2, kIconTop, kIconWidth, kIconHeight));
    icon->setImage(pf::Image::imageNamed(iconImageName));
    icon->setContentMode(pf::ContentMode::AspectFit);
    addSubview(icon);
    // The 90 is icon top, icon and title together (10 + 55 + 25). At height 90 the title starts at
    // 65, right under the icon; at 110 it starts at 75, as the icon stays at the top.
    auto label = std::make_shared<pf::Label>(pf::Rect(0, (h - 90) / 2 + 65, w, kTitleHeight));
    label->setText(title);
    label->setFont(pf::Font::boldSystemFont(20));
    label->setTextColor(kChargeTypeTitleGrey);
    label->setTextAlignment(pf::TextAlignment::Center);
    addSubview(label);
    auto button = std::make_shared<pf::Button>(bounds());
    button->setTag(btnTag);
    button->setBackgroundImage(pf::Image::imageNamed("personalBack1.png"), pf::ControlState::Highlighted);
    forwardTaps(*button, &OBView::controlEvent);
    // Added last so that it lies over the icon and the title and takes touches anywhere on the
    // tile.
    addSubview(button);
}
