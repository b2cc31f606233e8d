#pragma once
// Views the sign-in, registration and password screens build alike: labels, the blue
// filled buttons, the bordered sign-in style button, the keyboard's "完成" bar and the
// tinted input rows with an icon at their left.
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace account_views {

// Colours of these screens.
inline const pf::Color kFilledBlue = pf::Color::rgb(0, 184, 255);
inline const pf::Color kRowTint = pf::Color::rgb(174, 223, 247);
inline const pf::Color kRowBorder = pf::Color::rgb(139, 207, 210);
inline const pf::Color kSignInTitle = pf::Color::rgb(79, 172, 196);
inline const pf::Color kFieldFrameBorder = pf::Color::rgb(231, 231, 231);

std::shared_ptr<pf::Label> label(pf::Rect frame, const std::string& text, const pf::Font& font, pf::Color color,
                                 int lines = 1);

// A button with a white title on a blue ground, corner radius 4, clipped.
std::shared_ptr<pf::Button> filledButton(pf::Rect frame, const std::string& title, const void* owner,
                                         std::function<void()> action);
// A plain button with a title of the colour and font, underlined when asked.
std::shared_ptr<pf::Button> textButton(pf::Rect frame, const std::string& title, pf::Color color,
                                       const pf::Font& font, bool underlined, const void* owner,
                                       std::function<void()> action);
// The bordered title button of the sign-in and registration screens: bold 16, RGB 79,172,196,
// corner radius 5, a 2-point border RGB 139,207,210.
std::shared_ptr<pf::Button> borderedButton(pf::Rect frame, const std::string& title, const void* owner,
                                           std::function<void()> action);
// A clear view with corner radius 5 and a 1-point light grey border, placed under a field.
std::shared_ptr<pf::View> fieldFrame(pf::Rect frame);

// The content of the registration-success dialog, (screen width - 20) x 200: "温馨提示"
// and "注册成功,您的初始密码为:<password> 请妥善保管,以便下次登录使用", both bold 22 pt,
// the message left-aligned over as many lines as it needs, broken between characters.
std::shared_ptr<pf::View> initialPasswordNotice(const std::string& password);

// A keyboard bar 30 high with a flexible space and a done-style "完成".
std::shared_ptr<pf::View> doneToolbar(double width, std::function<void()> done);

// A tinted input row: placeholder 12 pt dark grey, the picture in a 60 x 30 box at the
// left (always shown), background RGB 174,223,247, a border of the given width.
std::shared_ptr<pf::TextField> iconRow(pf::Rect frame, const std::string& placeholder, const std::string& icon,
                                       double borderWidth, pf::TextFieldDelegate* delegate);

}  // namespace account_views
