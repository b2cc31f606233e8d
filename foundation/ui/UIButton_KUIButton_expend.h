#pragma once
// Button factories in the house style: icon buttons, the custom bars' back button, plain
// coloured buttons and a row of picture-over-title buttons; and the text and image
// measures they rely on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"

class UIButton_KUIButton_expend {
public:
    using Action = std::function<void(pf::Control&)>;

    // A button with a bold title and a small picture at (10, 12, 10, 18) inside it.
    static std::shared_ptr<pf::Button> getButtonInitUseBtnFrame(pf::Rect frame, pf::Color titleColor,
                                                                const std::string& title, const std::string& image,
                                                                const std::string& backImage, int fontSize);
    // A button whose own image and background image are the named pictures.
    static std::shared_ptr<pf::Button> getUserCustomButtonInitUseBtnFrame(pf::Rect frame, pf::Color titleColor,
                                                                          const std::string& title,
                                                                          const std::string& image,
                                                                          const std::string& backImage, int fontSize);
    // The back button of the custom bars: 64 x 44 below the status bar.
    static std::shared_ptr<pf::Button> getCancelButton();
    static std::shared_ptr<pf::Button> buttonWithFrame(pf::Rect frame, pf::Color backGroundColor, pf::Color textColor,
                                                       Action clickAction, const void* clickTarget, pf::View& addToView,
                                                       const std::string& buttonText);
    // Fills the parent with a row of picture-over-title buttons, tagged from firstTag.
    static void creatButtonsUPPictureArray(const std::vector<std::string>& pictures,
                                           const std::vector<std::string>& texts, double textFont,
                                           pf::View& addToView, const void* toTarget, int buttonFirstTag,
                                           Action actionClick);
    // The image drawn into a bitmap of exactly that size at scale 1.
    static std::shared_ptr<pf::Image> scaleImage(const std::shared_ptr<pf::Image>& image, pf::Size size);
    // The width of the text in the font within the height.
    static double labelWidthWithStr(const std::string& text, const pf::Font& font, double height);
};
