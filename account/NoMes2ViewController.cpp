/*
 * Builds the password-reset flow's help page in one pass: the scroll view first, then the text
 * blocks inside it, then a single button that dials the hotline. The button's look, its number and
 * the dialling come from NoMessageViewController's static helpers, so a change there shows on both
 * pages.
 */
#include "account/NoMes2ViewController.h"

#include "account/AccountFlow.h"
#include "account/HelpPageBlocks.h"
#include "account/NoMessageViewController.h"
#include "platform/core/Text.h"

void NoMes2ViewController::buildViews() {
    CreateScrollView();
    addTitleAndContentTextView();
}

void NoMes2ViewController::CreateScrollView() {
    totalScrollView_ = help_page_blocks::helpScrollView(*contentView(), 330, true);
}

void NoMes2ViewController::addTitleAndContentTextView() {
    help_page_blocks::addBlocks(*totalScrollView_, {
        {10, 80, "请检查输入的手机号码是否正确 ?", pf::format("手机号码 : %@", account_flow::text(account_flow::kMobileNumber))},
        {100, 100, "请检查是否被安全软件拦截 ?", "如果您安装有360手机卫士、手机管家等安全软件，请检查验证短信是否被拦截"},
        {220, 110, "仍未解决，请拨打客服电话", help_page_blocks::buttonRoom() + "点击右侧按钮咨询客服"},
    });
    addSeachReportAndZixunButton();
}

void NoMes2ViewController::addSeachReportAndZixunButton() {
    // The button is a child of contentView(), not of the scroll view, so it stays in place while
    // the text moves; its top is 30 + 180 + 68.2 = 278.2.
    auto button = NoMessageViewController::pageButton(pf::Rect(190, 30 + 180 + 68.2, 100, 40),
                                                      NoMessageViewController::hotline(),
                                                      NoMessageViewController::kHotlineTag);
    pf::Button* raw = button.get();
    button->addTarget(this, [this, raw](pf::Control&) { checkRegisterFinished(*raw); },
                      pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(button);
}

void NoMes2ViewController::checkRegisterFinished(pf::Button&) { NoMessageViewController::dialHotline(); }
