#pragma once
// "查询体检报告": an account for a person who has an exam report at an exam centre, without
// an SMS code. He types the mobile the exam centre has on file and the report account and
// password it gave him; the screen creates the account (ConsultantRegV3) with a password
// it makes up and keeps in the secure store, signs him in and pushes the report home.
// Wrong input gets a toast: "号码格式不正确" (not 11 characters), "帐号不能为空",
// "密码不能为空". On screens shorter than 500 points the view moves up 50 points while
// a field is edited.
#include <memory>

#include "screens/BasesViewController.h"
#include "platform/ui/TextField.h"

class Register2ViewController : public BasesViewController, public pf::TextFieldDelegate {
public:
    std::string className() const override { return "Register2ViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void checkRegisterFinished();
    void ClickCloseTextViewKeyboard();
    void resumeViews();
    void goBackLastViewController();

    void textFieldDidBeginEditing(pf::TextField&) override;
    bool textFieldShouldReturn(pf::TextField&) override;

    std::shared_ptr<pf::TextField> phoneTextField() const { return phoneTextField_; }
    std::shared_ptr<pf::TextField> accountTextFiled() const { return accountTextFiled_; }
    std::shared_ptr<pf::TextField> passwordTextFiled() const { return passwordTextFiled_; }

private:
    void buildViews();
    void endEditingFields();
    void moveView(double y);
    static bool isSmallScreen();

    std::shared_ptr<pf::TextField> phoneTextField_, accountTextFiled_, passwordTextFiled_;
};
