#pragma once
// The picture buttons of the consultation's question screens (图片, 拍照): a dark-grey title
// of the system font 15 pushed down under an icon drawn behind it.
#include <memory>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace picture_buttons {

inline std::shared_ptr<pf::Button> make(pf::Rect frame, const std::string& title, const std::string& icon,
                                        pf::Rect iconFrame, double titleTop) {
    auto button = std::make_shared<pf::Button>(frame, pf::ButtonType::Custom);
    auto image = std::make_shared<pf::ImageView>(pf::Image::imageNamed(icon));
    image->setFrame(iconFrame);
    image->setUserInteractionEnabled(false);
    button->insertSubview(image, 0);
    button->setTitle(title, pf::ControlState::Normal);
    button->setTitleColor(pf::Color::darkGray(), pf::ControlState::Normal);
    button->titleLabel()->setFont(pf::Font::systemFont(15));
    button->setTitleEdgeInsets(pf::EdgeInsets{titleTop, 0, 0, 0});
    return button;
}

}  // namespace picture_buttons
