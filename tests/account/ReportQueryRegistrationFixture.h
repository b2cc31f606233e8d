/*
 * Stores the mobile number that the help pages and the form show, and fills the form's three
 * fields by typing, so that a test starts from the same known number.
 */
#pragma once
// The report-query registration screens' fixture: the stored mobile number and the form.
#include "account/NoMes2ViewController.h"
#include "account/NoMessageViewController.h"
#include "account/Register2ViewController.h"
#include "foundation/Configuration.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "tests/account/AccountScreenTest.h"

namespace accounttest {

using namespace pf::test;

class ReportQueryRegistrationTest : public AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        setDefault("APP_Mobile_Number", "13900001111");
    }
    void fill(const std::string& phone, const std::string& account, const std::string& password) {
        for (auto [placeholder, text] : {std::pair{"请输入手机号码", phone}, std::pair{"请输入帐号", account},
                                         std::pair{"请输入密码", password}}) {
            auto* f = field(placeholder);
            ASSERT_TRUE(f);
            // The number field opens prefilled, so it is emptied before typing, or the new digits
            // would join the old. An empty text means leaving the field blank.
            f->setText("");
            if (!text.empty()) {
                ASSERT_TRUE(type(*f, text));
            }
        }
    }
};

}  // namespace accounttest
