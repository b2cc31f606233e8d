// The password sign-in for a known number and the password reset, as a person uses them.
#include "tests/account/PasswordScreensFixture.h"

using namespace accounttest;
using namespace pf::test;

// The stored password is put in the secure store before the screen opens, because the prefill is
// checked without anything being typed.
TEST_F(PasswordScreensTest, TheStoredPasswordIsPrefilledAndOneTapSignsIn) {
    pf::SecureStore::shared().set("APP_Register_PassWord", "kept123");
    answer("ConsultantLogin", accountReply("ConsultantLogin", 0, "登录成功"));
    openSignIn();
    EXPECT_TRUE(findByText(window(), "手机号码: 13900001111已经注册，请直接登录或重设您的密码。"));
    EXPECT_TRUE(passwordField().isSecureTextEntry());
    EXPECT_EQ(passwordField().text(), "kept123");
    auto shot = render("password-sign-in");
    ASSERT_TRUE(shot);

    ASSERT_TRUE(tapText("登录"));
    EXPECT_EQ(sent("ConsultantLogin", "HYMM"), "kept123");
    EXPECT_EQ(sent("ConsultantLogin", "SJHM"), "13900001111");
    EXPECT_EQ(defaultText("isload"), "1");
    drain();
    // OpenerScreen is the bottom of the stack that openSignIn() builds, so both the sign-in screen
    // and MobileNoViewController are gone.
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen"}));  // no return code: the root
}

TEST_F(PasswordScreensTest, WrongPasswordsAreRefused) {
    openSignIn();
    // One below and one above the accepted lengths: 5 is too short and 65 too long, and both get
    // the same text.
    for (const std::string& password : {std::string("12345"), std::string(65, 'p')}) {
        // Typing adds to the field, so it is emptied first; otherwise the second password would
        // follow the first.
        passwordField().setText("");
        ASSERT_TRUE(type(passwordField(), password));
        ASSERT_TRUE(tapText("登录"));
        EXPECT_EQ(lastToast(), "密码错误") << password.size();
    }
    EXPECT_EQ(server.requestCount(), 0u);
    // Five characters are put in directly, and the "6" typed below makes "123456". That passes the
    // local length check, so this time the service does the refusing.
    passwordField().setText("12345");

    answer("ConsultantLogin", accountReply("ConsultantLogin", -1, "密码不正确"));
    ASSERT_TRUE(type(passwordField(), "6"));
    ASSERT_TRUE(tapText("登录"));
    EXPECT_EQ(lastToast(), "密码不正确");
    EXPECT_FALSE(defaultText("isload"));
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("DoctorDict"));
    // The refused password is not kept, so it cannot be prefilled at the next visit.
    EXPECT_FALSE(secret("APP_Register_PassWord"));
    EXPECT_EQ(stack().back(), "LoginViewController");
}

TEST_F(PasswordScreensTest, ASignInThatFailsIsToldAndSignsNobodyIn) {
    for (const SoapFailure& c : soapFailures("ConsultantLogin")) {
        // The key is set again for each case, since the failure before it may have removed it and
        // the request would then not start from the same state.
        GetGUID::RefreshGUIDWithString("KEY");  // a lost sign-in drops it
        op.onSoap("ConsultantLogin", c.reply.body, c.reply.status);
        // Old toasts are cleared so that a case that tells nothing cannot pass on the text of the
        // one before.
        pf::Toast::resetForTesting();
        openSignIn();
        passwordField().setText("");
        ASSERT_TRUE(type(passwordField(), "kept123"));
        ASSERT_TRUE(tapText("登录"));
        drain();
        EXPECT_EQ(lastToast(), c.toldWith("网络不给力哦")) << c.name;
        EXPECT_NE(defaultText("isload"), "1") << c.name;
        EXPECT_EQ(stack().back(), "LoginViewController") << c.name;
        // Whatever the failure, the member must still have a way to leave the screen.
        EXPECT_TRUE(wayOutInReach(window())) << c.name;
    }
}

TEST_F(PasswordScreensTest, ForgettingThePasswordStartsAResetWithACode) {
    openSignIn();
    ASSERT_TRUE(tapText("忘记密码"));
    drain();
    EXPECT_EQ(stack().back(), "ReSetPwdViewController");
    EXPECT_EQ(defaultText("APP_Check_RegOrPwd"), "2040");
    // Opening the reset leaves these defaults behind for the screens that follow, so a change to
    // the values affects more than this screen.
    EXPECT_EQ(defaultText("YHNL_ReportOrLogin_ResetPassWord"), "1");
    EXPECT_EQ(defaultText("APP_Mobile_Number"), "13900001111");

    auto& newPassword = *field("请输入新密码");
    EXPECT_TRUE(newPassword.isFirstResponder());
    // Five characters are one short of the minimum, so the toast answers and no confirmation
    // opens.
    ASSERT_TRUE(type(newPassword, "abcde"));
    ASSERT_TRUE(tapText("重置密码"));
    EXPECT_EQ(lastToast(), "密码最少6位");
    EXPECT_FALSE(visibleDialog());

    // Six characters of any kind, and more than sixteen too, are asked about.
    ASSERT_TRUE(type(newPassword, "!0123456789012345"));
    // The field now holds "abcde" and 17 more characters, 22 in all. No upper limit or character
    // rule stops it before the question.
    ASSERT_TRUE(tapText("重置密码"));
    EXPECT_EQ(dialogTitle(), "提 示");
    EXPECT_EQ(dialogMessage(), "亲，你确定要重置密码？");
    auto* confirmation = dynamic_cast<pf::View*>(visibleDialog().get());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->tag(), 93081611);
    ASSERT_TRUE(tapDialogButton("取消"));
    // Cancelling leaves nothing behind: no request was sent, and the new password was not stored.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(secret("User_NewPassWord"));

    answer("GetVerifyCode", result("GetVerifyCode", -1, "今日次数已用完"));
    ASSERT_TRUE(tapText("重置密码"));
    ASSERT_TRUE(tapDialogButton("确定"));
    EXPECT_EQ(lastToast(), "今日次数已用完");
    // The password is stored even though the code request was refused, but in the secure store and
    // not in the defaults.
    EXPECT_EQ(secret("User_NewPassWord"), "abcde!0123456789012345");  // written before the request
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("User_NewPassWord"));

    answer("GetVerifyCode", result("GetVerifyCode", 0, "已发送", "XT5"));
    ASSERT_TRUE(tapText("重置密码"));
    auto shot = render("password-reset-confirm");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(tapDialogButton("确定"));
    EXPECT_EQ(sent("GetVerifyCode", "YZLB"), "2");
    EXPECT_EQ(sent("GetVerifyCode", "SJHM"), "13900001111");
    drain();
    auto* code = dynamic_cast<RegisterViewController*>(nav_->topViewController().get());
    ASSERT_TRUE(code);
    // The ReturnValue of the code reply is handed to the next screen, which needs it to match the
    // code the member will type.
    EXPECT_EQ(code->systemCodeString(), "XT5");
}
