#pragma once
// The password sign-in screens' fixture: the stored mobile number, the sign-in screen
// opened over its openers.
#include "account/LoginViewController.h"
#include "account/ReSetPwdViewController.h"
#include "account/RegisterViewController.h"
#include "tests/account/AccountScreenTest.h"
#include "tests/support/SoapFailures.h"

namespace accounttest {

using namespace pf::test;

class PasswordScreensTest : public AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        setDefault("APP_Mobile_Number", "13900001111");
    }
    LoginViewController& openSignIn(std::vector<std::string> below = {"OpenerScreen", "MobileNoViewController"}) {
        return show(std::make_shared<LoginViewController>(), std::move(below));
    }
    pf::TextField& passwordField() { return *field("请输入密码"); }
};

}  // namespace accounttest
