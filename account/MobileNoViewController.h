#pragma once
// "填写手机号": the first step of registration by mobile number. The member types an
// 11-digit number and accepts the terms; the screen asks whether the number is
// registered. A new number gets an SMS code and the code screen; a registered one the
// password sign-in (or, in the password flow with "YHNL_ReportOrLogin_ResetPassWord" 3,
// the reset screen). The flow's state stays in user defaults for the screens after it.
#include <memory>

#include "screens/BasesViewController.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

class MobileNoViewController : public BasesViewController, public pf::TextFieldDelegate {
public:
    std::string className() const override { return "MobileNoViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getPhoneCheckLoginOrRegister();
    void chickselectbut();
    void chickagreementbut();
    void ClickReturnLastPage(pf::Control& sender) override;
    void ClickCloseTextViewKeyboard();
    bool textFieldShouldReturn(pf::TextField&) override;

    bool isselect() const { return isselect_; }
    std::shared_ptr<pf::Button> selectbut() const { return selectbut_; }
    void setSelectbut(std::shared_ptr<pf::Button> b) { selectbut_ = std::move(b); }
    std::shared_ptr<OBTextField> mobileField() const { return mobileField_; }

private:
    void buildViews();
    void requestCode(const std::string& mobile);
    void pushCodeScreen(std::optional<std::string> systemCode);
    void pushPasswordSignIn();

    bool isselect_ = true;
    std::shared_ptr<OBTextField> mobileField_;
    std::shared_ptr<pf::Button> selectbut_;
};
