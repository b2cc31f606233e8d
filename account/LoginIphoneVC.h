#pragma once
// "更改帐号": the signed-in member moves the account to another mobile number. The member
// types the account password and the new number, asks for a code to the new number
// ("获取验证码": more than 10 characters, not the current number, a password of more than 5
// characters), types the code and submits ("提交"): the code is checked (VerifyCode), the
// number must still be the one the code went to, and the account's details are saved with
// the new number and the password (UpdateConsultorBaseInfo). On success the stored sign-in
// (the signed-in member's mobile, SignedInAccount::kMobileKey, "Save_First_MobileNumber") takes the new number
// and "工作手机修改成功" shows; the screen stays. No countdown: a code may be asked for again
// at once. Opened from the personal information and the consultation screens (curtag 1).
#include <memory>
#include <optional>
#include <string>

#include "screens/BasesViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace pf {
class TextView;
}

class LoginIphoneVC : public BasesViewController, public pf::TextFieldDelegate, public pf::AlertViewDelegate {
public:
    LoginIphoneVC() : BasesViewController(ScreenBar{.title = "更改帐号"}) {}
    std::string className() const override { return "LoginIphoneVC"; }

    const std::optional<std::string>& XTBH() const { return XTBH_; }
    void setXTBH(std::optional<std::string> x) { XTBH_ = std::move(x); }
    int curtag() const { return curtag_; }
    void setCurtag(int t) { curtag_ = t; }
    pf::TextField& password() { return *password_; }
    pf::TextField& phoneTxt() { return *phoneTxt_; }
    pf::TextField& codeTxt() { return *codeTxt_; }

    void loadviews();
    void myResignAllKeyboard();
    bool textFieldShouldReturn(pf::TextField& field) override;
    void chickchagebut();
    void chickokbut();
    bool VerifyCodeArr(const std::optional<std::string>& systemCode);
    bool UpdateConsultorBaseInfo();

private:
    void buildViews() override;
    std::shared_ptr<pf::TextField> password_, phoneTxt_, codeTxt_;
    std::shared_ptr<pf::TextView> notice_;
    std::string theUserPhoneStr_;
    std::optional<std::string> XTBH_;
    int curtag_ = 0;
};
