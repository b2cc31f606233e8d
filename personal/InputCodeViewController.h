#pragma once
// The promotion-code page ("优惠码"): the member types an experience or invitation code and
// redeems it with 提交.
//
// The prompt "请输入您获取的优惠码（体验码或邀请码)!", a full-width white field (numbers and
// punctuation keyboard) and the 提交 button under it. An empty field says "优惠码不能为空",
// one of 7 characters or fewer "优惠码输入错误", and neither sends anything; a longer code
// goes to the server as typed (spaces too). The answer is a toast: "验证成功", the server's
// message, or "网络不给力哦". The page stays as it was after every outcome. A tap beside the
// field closes the keyboard.
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "screens/BasesViewController.h"

class InputCodeViewController : public BasesViewController, public pf::TextFieldDelegate {
public:
    static constexpr const char* kTitle = "优惠码";
    static constexpr const char* kPlaceholder = "    请输入体验码或邀请码";

    InputCodeViewController()
        : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "InputCodeViewController"; }

    const std::shared_ptr<pf::TextField>& codeTextField() const { return codeTextField_; }

    // 提交: checks the code and redeems it.
    void ClickCheckCodeFinishedButton();
    void clickCloseKeyboard();
    bool textFieldShouldReturn(pf::TextField& field) override;

private:
    void buildViews() override;

    std::shared_ptr<pf::Label> messageLabel_;
    std::shared_ptr<pf::TextField> codeTextField_;
};
