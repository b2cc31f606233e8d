/*
 * Builds and styles the fields, lines and buttons of the account forms from fixed sizes and
 * colours. The builders return new views that the caller places, while the styling functions
 * change a view the caller already has. The request-code button passes through two of them:
 * codeButtonHolder sets it up, and showCountdown then changes its title, colour and enabled state
 * as the count goes on.
 */
#include "account/AccountFormViews.h"

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace accountform {

pf::Color lineColor() { return pf::Color::rgb(128, 128, 128, 0.3); }

std::shared_ptr<pf::TextField> field(pf::Rect frame, const std::string& leftTitle, pf::Color leftColor) {
    auto f = std::make_shared<pf::TextField>(frame);
    f->setBackgroundColor(pf::Color::whiteColor());
    f->layer().setCornerRadius(2);
    // The corner radius alone does not cut off content; clipping keeps the square label on the
    // left inside the rounded edge.
    f->setClipsToBounds(true);
    auto label = std::make_shared<pf::Label>(pf::Rect(0, 0, 80, 30));
    label->setText(leftTitle);
    label->setTextAlignment(pf::TextAlignment::Right);
    label->setTextColor(leftColor);
    f->setLeftView(label);
    f->setLeftViewMode(pf::TextFieldViewMode::Always);
    return f;
}

std::shared_ptr<pf::View> line(pf::Rect frame) {
    auto v = std::make_shared<pf::View>(frame);
    v->setBackgroundColor(lineColor());
    return v;
}

// The widths add up as 10 + 80 + 10 = 100, so the line, at 0 and 1 point wide, lies in the free
// left margin and does not touch the button. The button's earlier frame and title are overwritten.
std::shared_ptr<pf::View> codeButtonHolder(const std::shared_ptr<pf::Button>& button, pf::Color titleColor) {
    auto holder = std::make_shared<pf::View>(pf::Rect(0, 0, 100, 50));
    button->setFrame(pf::Rect(10, 0, 80, 50));
    button->setTitle("获取验证码", pf::ControlState::Normal);
    button->titleLabel()->setFont(pf::Font::boldSystemFont(14));
    button->setTitleColor(titleColor, pf::ControlState::Normal);
    holder->addSubview(button);
    holder->addSubview(line(pf::Rect(0, 0, 1, 50)));
    return holder;
}

std::shared_ptr<pf::Button> titledButton(pf::Rect frame, const std::string& title, pf::Color titleColor,
                                         const pf::Font& font, const std::string& backgroundImage) {
    auto b = std::make_shared<pf::Button>(frame);
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(titleColor, pf::ControlState::Normal);
    b->titleLabel()->setFont(font);
    // An empty name must skip the lookup, so the button keeps its plain background.
    if (!backgroundImage.empty()) b->setBackgroundImage(pf::Image::imageNamed(backgroundImage), pf::ControlState::Normal);
    return b;
}

// The count runs upwards and the title shows 60 - count: count 1 gives 59 seconds, count 60 gives
// 0 and still leaves the button disabled, and 61 is the first to enable it. The caller must
// therefore tick once past 60.
void showCountdown(pf::Button& button, int count, pf::Color endColour) {
    if (count <= 60) {
        button.setEnabled(false);
        button.setTitle("剩余" + std::to_string(60 - count) + "秒", pf::ControlState::Normal);
        button.setTitleColor(pf::Color::lightGray(), pf::ControlState::Normal);
        return;
    }
    button.setEnabled(true);
    button.setTitleColor(endColour, pf::ControlState::Normal);
    button.setTitle("发送验证码", pf::ControlState::Normal);
}

void greyPlaceholder(pf::TextField& f, const std::string& text) {
    f.setPlaceholder(text);
    pf::TextAttributes a;
    a.font = pf::Font::systemFont(16);
    a.foregroundColor = pf::Color::lightGray();
    // Carries the same text as the plain placeholder, since it is the attributed one that brings
    // the font and colour.
    f.setAttributedPlaceholder(pf::AttributedString(text, a));
}

void styleConfirmButton(pf::Button& button) {
    button.titleLabel()->setFont(pf::Font::boldSystemFont(20));
    button.layer().setCornerRadius(5);
    button.setClipsToBounds(true);
    button.setBackgroundColor(pf::Color::rgb(84, 181, 228));
}

}  // namespace accountform
