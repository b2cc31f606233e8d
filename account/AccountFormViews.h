#pragma once
// Views the code-and-password screens share: a white 50-point field with a left label,
// the grey hair lines inside it, the right view holding the request-code button, and the
// plain titled button of the confirm step.
#include <memory>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace pf {
class Button;
class TextField;
class View;
}  // namespace pf

namespace accountform {

// 50 % grey at 0.3 alpha: the hair lines of the fields.
pf::Color lineColor();
// A white field, corner radius 2, clipped, with a left view (shown always): a label
// 80 by 30, right-aligned, in the given colour.
std::shared_ptr<pf::TextField> field(pf::Rect frame, const std::string& leftTitle, pf::Color leftColor);
std::shared_ptr<pf::View> line(pf::Rect frame);
// The code field's right view, 100 by 50: the button at 10, 0, 80 by 50 (title "获取验证码",
// bold system font 14) and a vertical line at its left edge.
std::shared_ptr<pf::View> codeButtonHolder(const std::shared_ptr<pf::Button>& button, pf::Color titleColor);
// A plain button with the title and its colour (normal state), the font, the frame, and
// the named background image (none for an empty name).
std::shared_ptr<pf::Button> titledButton(pf::Rect frame, const std::string& title, pf::Color titleColor,
                                         const pf::Font& font, const std::string& backgroundImage);
// The request-code button during the countdown (count 1 to 60): disabled, "剩余%d秒"
// with the seconds left, light grey; after it (61): enabled, "发送验证码" in endColour.
void showCountdown(pf::Button& button, int count, pf::Color endColour);
// The placeholder in system font 16, light grey.
void greyPlaceholder(pf::TextField& field, const std::string& text);
// The confirm button's look after it is made: bold system font 20, corner radius 5,
// clipped, background RGB 84, 181, 228.
void styleConfirmButton(pf::Button& button);

}  // namespace accountform
