#pragma once
// "重置密码": the member types a new password (at least 6 characters, else "密码最少6位"),
// confirms in an alert ("提 示", "确定" / "取消"), and the server sends a reset code to
// SignedInAccount::kMobileKey (GetVerifyCode, kind "2"); the new password waits in the secure
// store under "User_NewPassWord" for the code screen, which is pushed with the code's
// reference.
#include <memory>

#include "platform/core/WeakHandles.h"
#include "screens/BasesViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

class ReSetPwdViewController : public BasesViewController, public pf::TextFieldDelegate {
public:
    // The reset confirmation's tag, by which its answer is known.
    static constexpr int kResetAlertTag = 93081611;

    ReSetPwdViewController() : BasesViewController(ScreenBar{.title = "重置密码"}) {}

    std::string className() const override { return "ReSetPwdViewController"; }
    void viewWillAppear(bool animated) override;

    void clickReSetPassWord();
    void goBackLastViewController();

    bool textFieldShouldReturn(pf::TextField&) override;
    // The confirmation's "确定": asks for the code and opens the code screen.
    void resetConfirmed();

    std::shared_ptr<pf::TextField> mobileTextField() const { return mobileTextField_; }

private:
    void buildViews() override;
    std::shared_ptr<pf::TextField> mobileTextField_;
    pf::WeakHandles handles_{this};
};
