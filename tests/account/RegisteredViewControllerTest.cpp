// Registration by mobile number as a person uses it: the agreement tick, the code request
// with its countdown, the checks in their order and the delayed sign-in.
#include "account/RegisteredViewController.h"

#include "tests/account/AccountScreenTest.h"

using namespace accounttest;
using namespace pf::test;

namespace {

// Opens the mobile registration over the sign-in screen and a root, with the number handed over as
// the sign-in screen would have it typed. Code and password are filled in by the tests.
class RegisteredViewControllerTest : public AccountScreenTest {
protected:
    RegisteredViewController& open(const std::string& phone = "13900001111") {
        auto screen = std::make_shared<RegisteredViewController>();
        screen->setPhoneNumberString(phone);
        return show(screen, {"OpenerScreen", "UserLoginViewController"});
    }
    void fill(const std::string& code, const std::string& password) {
        // The texts are set directly, not typed key by key, so a second call replaces what an
        // earlier case left in the fields.
        for (auto [placeholder, text] : {std::pair{"请输入验证码", code}, std::pair{"请输入密码", password}}) {
            auto* f = field(placeholder);
            ASSERT_TRUE(f);
            f->setText(text);
        }
    }
    std::string sendTitle(RegisteredViewController& s) {
        return s.CodeSendButton()->titleForState(pf::ControlState::Normal).value_or("");
    }
};

}  // namespace

TEST_F(RegisteredViewControllerTest, TheChecksRunInOrderAndStopAtTheFirst) {
    auto& screen = open("");
    EXPECT_TRUE(screen.isselect());
    // The screen opens with the agreement ticked, so this tap takes the tick away; chickselectbut
    // further down puts it back for the field checks.
    ASSERT_TRUE(tapText("已阅读并同意"));
    EXPECT_FALSE(screen.isselect());
    ASSERT_TRUE(tapButton("注册"));
    EXPECT_EQ(lastToast(), "请选择注册协议");  // before any field is looked at

    const std::string tooLong(65, 'p');
    // A row passes the checks before its own and fails at the next one, which fixes the order:
    // number length, code, shortest password, longest password. The second row leaves the code
    // empty to show that 12900001111 gets past the number check; the last two use 5 and 65
    // characters, one outside the limits of 6 and 64.
    const struct { const char* phone; const char* code; const char* password; const char* toast; } cases[] = {
        {"1390000111", "1", "123456", "请输入11位手机号码"},
        {"12900001111", "", "123456", "请输入验证码"},  // only the length is checked here
        {"13900001111", "1234", "12345", "请输入6位以上密码"},
        {"13900001111", "1234", tooLong.c_str(), "密码不能超过64位"},  // the longest the sign-in takes is 64
    };
    screen.chickselectbut();
    EXPECT_TRUE(screen.isselect());
    for (const auto& c : cases) {
        field("请输入手机号码")->setText(c.phone);
        fill(c.code, c.password);
        ASSERT_TRUE(tapButton("注册"));
        EXPECT_EQ(lastToast(), c.toast) << c.phone;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RegisteredViewControllerTest, ACodeRequestCountsDownAndIsReadyAgainAtThe61stSecond) {
    // The code request is stricter than the register button: this number has its 11 digits and is
    // still refused, before a request goes out.
    auto& screen = open("12900001111");
    ASSERT_TRUE(tap(*screen.CodeSendButton()));
    EXPECT_EQ(lastToast(), "请输入正确的手机号码");
    EXPECT_EQ(server.requestCount(), 0u);

    field("请输入手机号码")->setText("13900001111");
    // Two requests make up a code request. IsRegisterByMobile goes first, and its "Y" ends the
    // matter there; with "N" GetVerifyCode follows and its value becomes the reference.
    answer("IsRegisterByMobile", result("IsRegisterByMobile", 0, "已注册", "Y"));
    ASSERT_TRUE(tap(*screen.CodeSendButton()));
    EXPECT_EQ(lastToast(), "该手机号已经注册,请直接登录");
    EXPECT_TRUE(requestsFor("GetVerifyCode").empty());

    answer("IsRegisterByMobile", result("IsRegisterByMobile", 0, "未注册", "N"));
    answer("GetVerifyCode", result("GetVerifyCode", 0, "已发送", "XT42"));
    ASSERT_TRUE(tap(*screen.CodeSendButton()));
    EXPECT_EQ(lastToast(), "获取验证码成功");
    EXPECT_EQ(sent("GetVerifyCode", "YZLB"), "1");
    EXPECT_EQ(screen.systemCodeString(), "XT42");
    EXPECT_EQ(sendTitle(screen), "发送验证码");  // until the first tick
    EXPECT_FALSE(screen.CodeSendButton()->isEnabled());
    // Counting from the tap, the title shows 59 at second 1, 1 at second 59 and 0 at second 60,
    // still locked; second 61 brings back the first title and unlocks the button.
    advance(1);
    EXPECT_EQ(sendTitle(screen), "剩余(59秒)");
    advance(58);
    EXPECT_EQ(sendTitle(screen), "剩余(1秒)");
    advance(1);
    EXPECT_EQ(sendTitle(screen), "剩余(0秒)");
    EXPECT_FALSE(screen.CodeSendButton()->isEnabled());
    advance(1);
    EXPECT_EQ(sendTitle(screen), "发送验证码");
    EXPECT_TRUE(screen.CodeSendButton()->isEnabled());
}

TEST_F(RegisteredViewControllerTest, RegisteringSignsInOneSecondLaterAndReturnsToTheRoot) {
    auto& screen = open();
    auto shot = render("register-mobile");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(2, screen.phoneNumberTF()->convertRect_toView(
                                              screen.phoneNumberTF()->bounds(), nullptr).midY()), pf::Color::rgb(174, 223, 247), {0.15}));

    // Without a code request the reference goes out as "(null)"; the server refuses.
    answer("ConsultantRegV2", accountReply("ConsultantRegV2", -1, "验证码错误"));
    fill("1234", "secret1");
    ASSERT_TRUE(tapButton("注册"));
    EXPECT_EQ(sent("ConsultantRegV2", "XTBH"), "(null)");
    EXPECT_EQ(lastToast(), "验证码错误");
    EXPECT_FALSE(defaultText("isload"));

    answer("ConsultantRegV2", accountReply("ConsultantRegV2", 0, "注册成功"));
    // The refusal left the screen and its fields as they were, so the second tap sends the same
    // code and password without filling them in again.
    ASSERT_TRUE(tapButton("注册"));
    EXPECT_EQ(sent("ConsultantRegV2", "XM"), "139XXXX1111");
    EXPECT_EQ(sent("ConsultantRegV2", "MM"), "secret1");
    EXPECT_EQ(lastToast(), "注册成功!");
    EXPECT_EQ(defaultText("Save_First_MobileNumber"), "13900001111");
    EXPECT_EQ(secret("APP_Register_PassWord"), "secret1");
    // Number and password are stored as soon as the answer is in, but isload waits for the
    // one-second delay; the drain afterwards lets the return to the root finish.
    EXPECT_FALSE(defaultText("isload"));  // not yet
    advance(1);
    drain();
    EXPECT_EQ(defaultText("isload"), "1");
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen"}));
}
