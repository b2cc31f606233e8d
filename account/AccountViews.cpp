/*
 * Builds the labels, buttons, toolbar and text fields that the account screens have in common.
 * Each function creates a new view, styles it and returns it without adding it to a parent, and
 * nothing is kept between calls. borderedButton starts from textButton, and initialPasswordNotice
 * lays out two results of label. Taps run the caller's closure, which is moved into the control's
 * handler, so whatever it captures must still be valid when the tap comes.
 */
#include "account/AccountViews.h"

#include "platform/gfx/AttributedString.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Toolbar.h"

namespace account_views {

std::shared_ptr<pf::Label> label(pf::Rect frame, const std::string& text, const pf::Font& font, pf::Color color,
                                 int lines) {
    auto l = std::make_shared<pf::Label>(frame);
    l->setText(text);
    l->setFont(font);
    l->setTextColor(color);
    l->setBackgroundColor(pf::Color::clear());
    l->setNumberOfLines(lines);
    // A single line keeps the label's default break mode; any other count, 0 for no limit
    // included, wraps at words. A caller wanting another mode must set it after this call.
    if (lines != 1) l->setLineBreakMode(pf::LineBreakMode::WordWrap);
    return l;
}

std::shared_ptr<pf::Button> filledButton(pf::Rect frame, const std::string& title, const void* owner,
                                         std::function<void()> action) {
    auto b = std::make_shared<pf::Button>(frame);
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    b->setBackgroundColor(kFilledBlue);
    b->layer().setCornerRadius(4);
    b->setClipsToBounds(true);
    b->addTarget(owner, [action = std::move(action)](pf::Control&) { action(); }, pf::ControlEvents::TouchUpInside);
    return b;
}

std::shared_ptr<pf::Button> textButton(pf::Rect frame, const std::string& title, pf::Color color,
                                       const pf::Font& font, bool underlined, const void* owner,
                                       std::function<void()> action) {
    auto b = std::make_shared<pf::Button>(frame);
    // The underline can only be carried by the attributed title, which therefore repeats the
    // colour and font. The plain title is set in both cases.
    if (underlined) {
        pf::TextAttributes a;
        a.foregroundColor = color;
        a.font = font;
        a.underline = true;
        b->setAttributedTitle(pf::AttributedString(title, a), pf::ControlState::Normal);
    }
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(color, pf::ControlState::Normal);
    b->titleLabel()->setFont(font);
    b->setBackgroundColor(pf::Color::clear());
    b->addTarget(owner, [action = std::move(action)](pf::Control&) { action(); }, pf::ControlEvents::TouchUpInside);
    return b;
}

std::shared_ptr<pf::Button> borderedButton(pf::Rect frame, const std::string& title, const void* owner,
                                           std::function<void()> action) {
    // Title, clear ground and tap handler come from textButton, so a change there shows in these
    // buttons too.
    auto b = textButton(frame, title, kSignInTitle, pf::Font::boldSystemFont(16), false, owner, std::move(action));
    b->layer().setCornerRadius(5);
    b->setClipsToBounds(true);
    b->layer().setBorderWidth(2);
    b->layer().setBorderColor(kRowBorder);
    return b;
}

std::shared_ptr<pf::View> fieldFrame(pf::Rect frame) {
    auto v = std::make_shared<pf::View>(frame);
    v->setBackgroundColor(pf::Color::clear());
    v->layer().setCornerRadius(5);
    v->layer().setBorderWidth(1);
    v->layer().setBorderColor(kFieldFrameBorder);
    return v;
}

std::shared_ptr<pf::View> initialPasswordNotice(const std::string& password) {
    const double w = pf::Screen::main().size().width;
    // At a screen width of 320 the content is 300 wide and both labels run from 10 to 290, leaving
    // 10 on each side. The message has the height from 80 to 180, so longer wording must still fit
    // in 100 points.
    auto content = std::make_shared<pf::View>(pf::Rect(0, 0, w - 20, 200));
    content->addSubview(label(pf::Rect(10, 0, w - 40, 60), "温馨提示", pf::Font::boldSystemFont(22), pf::Color::black()));
    auto message = label(pf::Rect(10, 80, w - 40, 100),
                         pf::format("注册成功,您的初始密码为:%@ 请妥善保管,以便下次登录使用", password),
                         pf::Font::boldSystemFont(22), pf::Color::black(), 0);
    // Has to follow the call of label, which set word wrap for the line count 0. Breaking between
    // characters lets a long password fill the rest of a line instead of moving to the next as a
    // whole.
    message->setLineBreakMode(pf::LineBreakMode::CharWrap);
    message->setTextAlignment(pf::TextAlignment::Left);
    content->addSubview(message);
    return content;
}

std::shared_ptr<pf::View> doneToolbar(double width, std::function<void()> done) {
    auto bar = std::make_shared<pf::Toolbar>(pf::Rect(0, 0, width, 30));
    bar->setBarStyle(pf::BarStyle::Default);
    // The flexible space comes first and takes up the spare width, which pushes the button to the
    // right end.
    bar->setItems({pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FlexibleSpace),
                   pf::BarButtonItem::withTitle("完成", pf::BarButtonItemStyle::Done,
                                                [done = std::move(done)](pf::BarButtonItem&) { done(); })});
    return bar;
}

std::shared_ptr<pf::TextField> iconRow(pf::Rect frame, const std::string& placeholder, const std::string& icon,
                                       double borderWidth, pf::TextFieldDelegate* delegate) {
    auto f = std::make_shared<pf::TextField>(frame);
    pf::TextAttributes a;
    a.font = pf::Font::systemFont(12);
    a.foregroundColor = pf::Color::darkGray();
    f->setAttributedPlaceholder(pf::AttributedString(placeholder, a));
    f->setPlaceholder(placeholder);
    f->setBackgroundColor(kRowTint);
    f->layer().setBorderWidth(borderWidth);
    f->layer().setBorderColor(kRowBorder);
    auto iconView = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 60, 30));
    pf::ImageDownloader::setNamedImage(*iconView, icon);
    // Centre mode draws the picture at its own size in the middle of the box instead of stretching
    // it.
    iconView->setContentMode(pf::ContentMode::Center);
    f->setLeftView(iconView);
    f->setLeftViewMode(pf::TextFieldViewMode::Always);
    f->setDelegate(delegate);
    return f;
}

}  // namespace account_views
