/*
 * Lays out the registration flow's help page from one spacing value, which is chosen by screen
 * height before anything is placed, and tells its two buttons apart by tag. The helpers for the
 * hotline's text, the dialling and the button style are static, so the reset flow's page uses them
 * without an instance. Blocks and buttons work out their positions separately from the same
 * spacing, so moving a block means moving its button too.
 */
#include "account/NoMessageViewController.h"

#include "account/AccountFlow.h"
#include "account/HelpPageBlocks.h"
#include "account/Register2ViewController.h"
#include "foundation/Configuration.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

std::string NoMessageViewController::hotline() {
    return Configuration::shared().string(ConfigKey::kServiceHotline);
}

void NoMessageViewController::dialHotline() {
    std::string digits;
    for (char c : hotline())
        if (c >= '0' && c <= '9') digits += c;
    pf::Application::shared().openURL("tel://" + digits);
}

std::shared_ptr<pf::Button> NoMessageViewController::pageButton(pf::Rect frame, const std::string& title, int tag) {
    auto b = std::make_shared<pf::Button>(frame);
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    b->titleLabel()->setFont(pf::Font::systemFont(13));
    b->setBackgroundImage(pf::Image::imageNamed("MyBtnSelect.png"), pf::ControlState::Normal);
    b->setTag(tag);
    return b;
}

void NoMessageViewController::buildViews() {
    // Has to come before the two calls below, which read it. The scroll view is given 6 * 10 + 400
    // = 460 on a tall screen and 412 on a short one.
    betweenHeight_ = pf::Screen::main().size().height > 500 ? 10 : 2;
    CreateScrollView();
    addTitleAndContentTextView();
}

void NoMessageViewController::CreateScrollView() {
    totalScrollView_ = help_page_blocks::helpScrollView(*contentView(), 6 * betweenHeight_ + 400, false);
}

void NoMessageViewController::addTitleAndContentTextView() {
    const double b = betweenHeight_;
    const std::string room = help_page_blocks::buttonRoom();
    // Each top is the sum of the heights above it plus the gaps: with a spacing of 10 the blocks
    // start at 10, 100, 220 and 350.
    help_page_blocks::addBlocks(*totalScrollView_, {
        {b, 80, "请检查输入的手机号码是否正确 ?", pf::format("手机号码 : %@", account_flow::text(account_flow::kMobileNumber))},
        {2 * b + 80, 100, "请检查是否被安全软件拦截 ?", "如果您安装有360手机卫士、手机管家等安全软件，请检查验证短信是否被拦截"},
        {4 * b + 180, 110, "您可以直接查询体检报告。", room + "点击右侧按钮查询体检报告"},
        {6 * b + 290, 110, "仍未解决，请拨打客服电话", room + "点击右侧按钮咨询客服"},
    });
    addSeachReportAndZixunButton();
}

void NoMessageViewController::addSeachReportAndZixunButton() {
    const double b = betweenHeight_;
    // Over the first line of the third and the fourth block, fixed while the page scrolls.
    for (auto [y, title, tag] : {std::tuple{3 * b + 180 + 60.5, std::string("查询体检报告"), kQueryReportTag},
                                 std::tuple{5 * b + 290 + 60.5, hotline(), kHotlineTag}}) {
        // With a spacing of 10 the tops are 270.5 and 400.5, with 2 they are 246.5 and 360.5.
        auto button = pageButton(pf::Rect(200, y, 100, 40), title, tag);
        pf::Button* raw = button.get();
        button->addTarget(this, [this, raw](pf::Control&) { checkRegisterFinished(*raw); },
                          pf::ControlEvents::TouchUpInside);
        contentView()->addSubview(button);
    }
}

void NoMessageViewController::checkRegisterFinished(pf::Button& sender) {
    if (sender.tag() == kHotlineTag) {
        dialHotline();
    } else if (sender.tag() == kQueryReportTag) {
        if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<Register2ViewController>(), true);
    }
}
