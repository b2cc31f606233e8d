/*
 * Builds buttons that come back fully dressed, so that a screen only has to place or wire them.
 * The back button is made from the fixed-icon factory. The plain coloured button and the picture
 * row are also added to a parent view. The row leans on the scaling and width helpers at the end,
 * because its insets are worked out from the scaled picture and the measured title.
 */
#include "foundation/ui/UIButton_KUIButton_expend.h"

#include <limits>

#include "foundation/ui/ViewMetrics.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<pf::Button> UIButton_KUIButton_expend::getButtonInitUseBtnFrame(pf::Rect frame, pf::Color titleColor,
                                                                                const std::string& title,
                                                                                const std::string& image,
                                                                                const std::string& backImage,
                                                                                int fontSize) {
    auto button = std::make_shared<pf::Button>(frame, pf::ButtonType::Custom);
    button->setTitle(title, pf::ControlState::Normal);
    button->setTitleColor(titleColor, pf::ControlState::Normal);
    button->setBackgroundImage(pf::Image::imageNamed(backImage), pf::ControlState::Normal);
    button->titleLabel()->setFont(pf::Font::boldSystemFont(fontSize));
    // The picture is a separate subview, so its place stays fixed whatever the title's length, and
    // the button's own image slot stays free for a caller such as getCancelButton.
    auto icon = std::make_shared<pf::ImageView>(pf::Rect(10, 12, 10, 18));
    icon->setImage(pf::Image::imageNamed(image));
    // Touches on the picture must reach the button; if the icon took them, that part would not
    // respond.
    icon->setUserInteractionEnabled(false);
    button->addSubview(icon);
    return button;
}

std::shared_ptr<pf::Button> UIButton_KUIButton_expend::getUserCustomButtonInitUseBtnFrame(
    pf::Rect frame, pf::Color titleColor, const std::string& title, const std::string& image,
    const std::string& backImage, int fontSize) {
    auto button = std::make_shared<pf::Button>(frame, pf::ButtonType::Custom);
    button->setTitle(title, pf::ControlState::Normal);
    button->setTitleColor(titleColor, pf::ControlState::Normal);
    button->setImage(pf::Image::imageNamed(image), pf::ControlState::Normal);
    button->setBackgroundImage(pf::Image::imageNamed(backImage), pf::ControlState::Normal);
    button->titleLabel()->setFont(pf::Font::boldSystemFont(fontSize));
    return button;
}

std::shared_ptr<pf::Button> UIButton_KUIButton_expend::getCancelButton() {
    auto button = getButtonInitUseBtnFrame(pf::Rect(0, ViewMetrics::statusBarOffset, 64, 44), pf::Color::black(), "",
                                           "new_back_image", "", 15);
    button->setImage(pf::Image::imageNamed("new_back_image_click"), pf::ControlState::Highlighted);
    return button;
}

std::shared_ptr<pf::Button> UIButton_KUIButton_expend::buttonWithFrame(pf::Rect frame, pf::Color backGroundColor,
                                                                       pf::Color textColor, Action clickAction,
                                                                       const void* clickTarget, pf::View& addToView,
                                                                       const std::string& buttonText) {
    auto button = std::make_shared<pf::Button>(frame, pf::ButtonType::Custom);
    button->setBackgroundColor(backGroundColor);
    button->setTitleColor(textColor, pf::ControlState::Normal);
    button->setTitle(buttonText, pf::ControlState::Normal);
    if (clickAction) button->addTarget(clickTarget, std::move(clickAction), pf::ControlEvents::TouchUpInside);
    addToView.addSubview(button);
    return button;
}

void UIButton_KUIButton_expend::creatButtonsUPPictureArray(const std::vector<std::string>& pictures,
                                                           const std::vector<std::string>& texts, double textFont,
                                                           pf::View& addToView, const void* toTarget,
                                                           int buttonFirstTag, Action actionClick) {
    const double W = addToView.bounds().width(), H = addToView.bounds().height();
    const double n = double(pictures.size());
    if (pictures.empty()) return;
    // The buttons share the width with n + 1 gaps of 10: for W = 320 and three pictures w = (320 -
    // 40) / 3 = 93.3, they start at 10, 113.3 and 216.7, and the last ends 10 short of the edge.
    const double w = (W - 10 * (n + 1)) / n;
    const pf::Font font = pf::Font::systemFont(textFont);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto source = pf::Image::imageNamed(pictures[i]);
        std::shared_ptr<pf::Image> picture;
        if (source && source->size().height > 0) {
            // Thirty points of the height are kept for the title, and the width follows the
            // source's proportions: a 60 x 40 picture in a parent 100 high becomes 105 x 70. At a
            // height of 30 or less scaleImage returns null.
            const double ph = H - 30;
            picture = scaleImage(source, {source->size().width * ph / source->size().height, ph});
        }
        auto button = std::make_shared<pf::Button>(pf::Rect(10 + (w + 10) * double(i), 0, w, H));
        button->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Left);
        button->setContentVerticalAlignment(pf::ContentVerticalAlignment::Top);
        button->setImage(picture, pf::ControlState::Normal);
        // A missing title or picture still gives a button, so columns and tags keep matching the
        // index in pictures; surplus texts are ignored.
        const std::string title = i < texts.size() ? texts[i] : std::string();
        button->setTitle(title, pf::ControlState::Normal);
        button->setTitleColor(pf::Color::darkGray(), pf::ControlState::Normal);
        button->titleLabel()->setFont(font);
        // Copied, not moved, since the next button of the row needs the action too.
        if (actionClick) button->addTarget(toTarget, actionClick, pf::ControlEvents::TouchUpInside);
        button->setTag(buttonFirstTag + int(i));
        const double iw = picture ? picture->size().width : 0, ih = picture ? picture->size().height : 0;
        const double tw = labelWidthWithStr(title, font, 80);
        // Left and top alignment put the picture at 0 and the title right after it at iw. The
        // insets centre both on x = iw: with iw = 40 and tw = 30 the picture moves to 20..60 and
        // the title to 25..55. The title also drops to 2 points below the picture.
        button->setImageEdgeInsets({0, iw / 2, 0, -iw / 2});
        button->setTitleEdgeInsets({ih + 2, -tw / 2, 2 - ih, tw / 2});
        addToView.addSubview(button);
    }
}

std::shared_ptr<pf::Image> UIButton_KUIButton_expend::scaleImage(const std::shared_ptr<pf::Image>& image,
                                                                 pf::Size size) {
    // The size is filled as given, so a caller that wants the proportions kept must work them out
    // first, as the picture row does.
    if (!image || size.width <= 0 || size.height <= 0) return nullptr;
    pf::GraphicsContext ctx(size, false, 1);
    ctx.drawImage(*image, pf::Rect(pf::Point{}, size));
    return ctx.makeImage();
}

double UIButton_KUIButton_expend::labelWidthWithStr(const std::string& text, const pf::Font& font, double height) {
    // The width is practically unlimited, so only line breaks in the text itself split it.
    return pf::TextMeasure::boundingRect(text, font, {std::numeric_limits<float>::max(), height},
                                         pf::LineBreakMode::WordWrap, true, true)
        .width;
}
