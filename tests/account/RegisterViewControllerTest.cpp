// The code screen as a person uses it: the countdown on the run loop's clock, the resend,
// registration with the made-up account and initial password, the password reset, and the
// help pages of each flow.
#include "account/RegisterViewController.h"

#include <set>

#include "account/RandomAccount.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "tests/account/AccountScreenTest.h"
#include "tests/support/SoapFailures.h"

using namespace accounttest;
using namespace pf::test;

namespace {

// Opens the code screen in one of its flows and finds its controls by title, placeholder or place.
// A test picks the flow through the defaults, scripts the server's answers, then taps, types or
// advances the clock, and reads back the requests, toasts, stored values and screen stack.
class RegisterViewControllerTest : public AccountScreenTest {
protected:
    // The flow goes in through the defaults before the screen is built: "2030" leads to
    // ConsultantRegV2, "2040" to ResetPassword. The reference is what the screen sends as XTBH
    // until a resend brings a newer one; nullopt plays a screen that was given none. Two screens
    // lie below, so a return to the root shows as a stack of OpenerScreen alone.
    RegisterViewController& open(const std::string& flow, std::optional<std::string> reference = "XT1") {
        setDefault("APP_Check_RegOrPwd", flow);
        setDefault("APP_Mobile_Number", "13900001111");
        auto screen = std::make_shared<RegisterViewController>();
        screen->setSystemCodeString(std::move(reference));
        return show(screen, {"OpenerScreen", "MobileNoViewController"});
    }
    // The resend button sits at the right end of the code row; before the first tick it
    // has no title to find it by.
    pf::Button& resend() {
        for (auto* v : findAllByClass(window(), "Button")) {
            auto* candidate = dynamic_cast<pf::Button*>(v);
            // Left edge and width are the button's identity here, so a change to the layout of the
            // code row must be carried over to these two numbers.
            if (candidate->frame().x() == 215 && candidate->frame().width() == 99) return *candidate;
        }
        ADD_FAILURE() << "no resend button";
        return *findFirst<pf::Button>(window());
    }
    std::string resendTitle() { return resend().titleForState(pf::ControlState::Normal).value_or(""); }
    pf::TextField* answerField() { return field("输入验证码"); }
};

}  // namespace

TEST(RandomAccountTest, MasksTheMiddleOfTheNumberAndMakesSixDigits) {
    // Three characters are kept, up to four are masked and the rest follows: 138, then 1234 as
    // XXXX, then 5678. With "1381" one character is left to mask, which gives "138X".
    EXPECT_EQ(RandomAccount::getAccountUseMobileNumber("13812345678"), "138XXXX5678");
    EXPECT_EQ(RandomAccount::getAccountUseMobileNumber("1381"), "138X");  // short input never reads past its end
    EXPECT_EQ(RandomAccount::getAccountUseMobileNumber("13"), "13");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const auto p = RandomAccount::getRamdomPassWord();
        // The length also catches a number printed without its leading zeros, such as 42 where
        // 000042 is due.
        ASSERT_EQ(p.size(), 6u);
        EXPECT_EQ(p.find_first_not_of("0123456789"), std::string::npos) << p;
        seen.insert(p);
    }
    // Fifty draws from a million values hardly ever repeat, so the bound leaves ample room for
    // chance and still catches a generator that falls back on a few fixed values.
    EXPECT_GT(seen.size(), 40u);
}

TEST_F(RegisterViewControllerTest, TheResendButtonCountsDownOnTheClock) {
    open("2030");
    EXPECT_TRUE(findByText(window(), "13900001111"));
    EXPECT_EQ(resendTitle(), "");  // no title until the first tick
    EXPECT_FALSE(resend().isEnabled());
    // The count runs down from 60 with its first tick after one second: 59 at second 1, 1 at
    // second 59, 0 at second 60 with the button still locked, and ready at second 61.
    advance(1);
    EXPECT_EQ(resendTitle(), "重新获取(59秒)");
    advance(58);
    EXPECT_EQ(resendTitle(), "重新获取(1秒)");
    advance(1);
    EXPECT_EQ(resendTitle(), "重新获取(0秒)");
    EXPECT_FALSE(resend().isEnabled());
    advance(1);
    EXPECT_EQ(resendTitle(), "重新获取");
    EXPECT_TRUE(resend().isEnabled());
    advance(5);
    EXPECT_EQ(resendTitle(), "重新获取");  // the timer stopped itself

    // A resend asks for a registration code, restarts the count and keeps the new reference.
    answer("GetVerifyCode", result("GetVerifyCode", 0, "已发送", "XT2"));
    ASSERT_TRUE(tap(resend()));
    EXPECT_EQ(sent("GetVerifyCode", "YZLB"), "1");
    EXPECT_EQ(sent("GetVerifyCode", "SJHM"), "13900001111");
    EXPECT_EQ(lastToast(), "获取验证码成功");
    // Unlike a freshly opened screen, which has no title before the first tick, the button keeps
    // the title it had when tapped; being disabled is the one sign that the new count has begun.
    EXPECT_EQ(resendTitle(), "重新获取");
    EXPECT_FALSE(resend().isEnabled());
    advance(1);
    EXPECT_EQ(resendTitle(), "重新获取(59秒)");
    // The registration is refused on purpose: the screen stays, and what matters is that the
    // request carries XT2 and no longer the XT1 it was opened with.
    answer("ConsultantRegV2", accountReply("ConsultantRegV2", 1, "验证码错误"));
    ASSERT_TRUE(type(*answerField(), "4321"));
    ASSERT_TRUE(tapText("下一步"));
    EXPECT_EQ(sent("ConsultantRegV2", "XTBH"), "XT2");
}

TEST_F(RegisterViewControllerTest, AResendThatFailsIsToldAndStartsNoCountdown) {
    setDefault("Register_Send_Message_Already", "2050");  // the resend is ready at once
    for (const SoapFailure& c : soapFailures("GetVerifyCode")) {
        GetGUID::RefreshGUIDWithString("KEY");  // a lost sign-in drops it
        op.onSoap("GetVerifyCode", c.reply.body, c.reply.status);
        pf::Toast::resetForTesting();
        open("2030", std::nullopt);
        ASSERT_TRUE(tap(resend()));
        drain();
        EXPECT_EQ(lastToast(), c.toldWith("网络不给力哦")) << c.name;
        // Two seconds are enough to unmask a countdown started by mistake, since its first tick
        // would already have put a number of seconds into the title.
        advance(2);
        EXPECT_EQ(resendTitle(), "重新获取") << c.name;
        EXPECT_TRUE(resend().isEnabled()) << c.name;
    }
}

TEST_F(RegisterViewControllerTest, OpenedAfterACodeWasAlreadySentTheResendIsReadyAtOnce) {
    setDefault("Register_Send_Message_Already", "2050");
    open("2030", std::nullopt);
    EXPECT_EQ(resendTitle(), "重新获取");
    EXPECT_TRUE(resend().isEnabled());
    advance(3);
    EXPECT_EQ(resendTitle(), "重新获取");
}

TEST_F(RegisterViewControllerTest, RegistrationSignsInAndShowsTheInitialPassword) {
    open("2030", std::nullopt);
    ASSERT_TRUE(tapText("下一步"));
    EXPECT_EQ(lastToast(), "请输入验证码");
    EXPECT_TRUE(requestsFor("ConsultantRegV2").empty());

    answer("ConsultantRegV2", accountReply("ConsultantRegV2", 0, "注册成功"));
    ASSERT_TRUE(type(*answerField(), "123456"));
    ASSERT_TRUE(tapText("下一步"));

    // The made-up name and password went out; no code was requested here, so no reference.
    EXPECT_EQ(sent("ConsultantRegV2", "XM"), "139XXXX1111");
    EXPECT_EQ(sent("ConsultantRegV2", "SJHM"), "13900001111");
    EXPECT_EQ(sent("ConsultantRegV2", "YZM"), "123456");
    EXPECT_EQ(sent("ConsultantRegV2", "XTBH"), "(null)");
    // The password is random, so the test takes it from the request and compares the rest with it:
    // the copy in the secure store and the text of the dialog. The plain defaults must not hold
    // it.
    const std::string password = sent("ConsultantRegV2", "MM");
    EXPECT_EQ(password.size(), 6u);
    EXPECT_EQ(secret("APP_Register_PassWord"), password);
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("APP_Register_PassWord"));
    EXPECT_EQ(defaultText("APP_Register_UserName"), "139XXXX1111");
    EXPECT_EQ(defaultText("Save_First_MobileNumber"), "13900001111");
    EXPECT_EQ(defaultText("isload"), "1");
    EXPECT_EQ(defaultText("SQL__LOCAL_HYBH"), "HY900");

    // The dialog tells the member his password; its button goes back to the root.
    ASSERT_TRUE(dialogMessage());
    EXPECT_NE(dialogMessage()->find("注册成功,您的初始密码为:" + password + " 请妥善保管,以便下次登录使用"),
              std::string::npos);
    auto shot = render("register-code-success-dialog");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(tapDialogButton("确定"));
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen"}));
}

TEST_F(RegisterViewControllerTest, ARefusedRegistrationShowsTheMessageAndSignsNobodyIn) {
    answer("ConsultantRegV2", accountReply("ConsultantRegV2", -1, "验证码已过期"));
    open("2030");
    ASSERT_TRUE(type(*answerField(), "9999"));
    ASSERT_TRUE(tapText("下一步"));
    EXPECT_EQ(sent("ConsultantRegV2", "XTBH"), "XT1");
    EXPECT_EQ(lastToast(), "验证码已过期");
    EXPECT_FALSE(defaultText("isload"));
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("DoctorDict"));
    EXPECT_EQ(stack().back(), "RegisterViewController");
    // The attempt's made-up password stays (the next attempt makes a new one).
    EXPECT_EQ(secret("APP_Register_PassWord"), sent("ConsultantRegV2", "MM"));
}

TEST_F(RegisterViewControllerTest, TheResetFlowSendsTheNewPasswordAndSignsIn) {
    // The code screen has no field for the new password in this flow; it takes it from the secure
    // store, so the value has to be there before the code is sent.
    pf::SecureStore::shared().set("User_NewPassWord", "newpass1");
    answer("ResetPassword", accountReply("ResetPassword", 0, "重置成功"));
    open("2040", "XT7");
    ASSERT_TRUE(type(*answerField(), "5555"));
    ASSERT_TRUE(tapText("下一步"));
    EXPECT_EQ(sent("ResetPassword", "NewPwd"), "newpass1");
    EXPECT_EQ(sent("ResetPassword", "YZM"), "5555");
    EXPECT_EQ(sent("ResetPassword", "XTBH"), "XT7");
    EXPECT_EQ(secret("APP_Register_PassWord"), "newpass1");
    EXPECT_EQ(defaultText("isload"), "1");
    // No dialog stands in between here: the reset returns to the root by itself, whereas
    // registration waits for the button under the initial password.
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen"}));
}

TEST_F(RegisterViewControllerTest, TheResendOfTheResetFlowAsksForAResetCode) {
    setDefault("Register_Send_Message_Already", "2050");
    answer("GetVerifyCode", result("GetVerifyCode", -1, "发送太频繁"));
    open("2040");
    ASSERT_TRUE(tap(resend()));
    // YZLB tells the two kinds of code apart: 1 in the registration flow, 2 in the reset flow.
    EXPECT_EQ(sent("GetVerifyCode", "YZLB"), "2");
    EXPECT_EQ(lastToast(), "发送太频繁");
    EXPECT_TRUE(resend().isEnabled());  // a failed request leaves the button ready
}

TEST_F(RegisterViewControllerTest, TheHelpButtonOpensThePageOfTheFlow) {
    // The flow "7" is neither of the two known ones; the help button then opens nothing and the
    // code screen stays on top.
    const struct { const char* flow; const char* page; } cases[] = {
        {"2030", "NoMessageViewController"}, {"2040", "NoMes2ViewController"}, {"7", "RegisterViewController"}};
    for (const auto& c : cases) {
        open(c.flow);
        ASSERT_TRUE(tapText("收不到短信?"));
        drain();
        EXPECT_EQ(stack().back(), c.page) << c.flow;
    }
}

TEST_F(RegisterViewControllerTest, TheScreenLooksAsSpecified) {
    open("2030");
    advance(1);
    auto shot = render("register-code-counting");
    ASSERT_TRUE(shot);
    // The x of 300 falls within the resend button's columns, 215 to 314, and the clock has moved
    // one second, so the count is running when the picture is taken.
    EXPECT_TRUE(regionShows(*shot, around(300, 270), pf::Color::rgb(238, 239, 243)));
    auto* help = findByText(window(), "收不到短信?");
    ASSERT_TRUE(help);
    const pf::Rect f = help->convertRect_toView(help->bounds(), nullptr);
    EXPECT_TRUE(regionShows(*shot, around(f.x() + 4, f.midY()), pf::Color::rgb(0, 184, 255)));
}
