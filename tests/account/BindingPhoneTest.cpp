// Binding a mobile number after a social sign-in, against a loopback operator service.
#include "account/BindingPhoneViewController.h"
#include "account/LoginAccount.h"
#include "platform/core/UserDefaults.h"
#include "tests/account/AccountScreenTest.h"

using namespace pf::test;
using accounttest::status;

namespace {

// Drives the binding screen by its fields and buttons and checks toasts, stored defaults, sign-in
// state and the navigation stack. The number check and the code request are SOAP replies installed
// by SetUp, while the bind answer is JSON that each test sets with answerBind before it confirms.
// A successful bind has two stages: the toast comes first, and the sign-in with its navigation
// follows a second later, so the tests advance the clock between the two.
class BindingPhoneTest : public accounttest::AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        reply("IsRegisterByMobile", status(0, "未注册", "N"));
        reply("GetVerifyCode", status(0, "发送成功", "XT-9"));
        screen = std::make_shared<BindingPhoneViewController>();
        // The sign-in type and open id are handed over before the push, so the screen has them by
        // the time it is shown.
        screen->setDLType(2);
        screen->setOpenId("weibo-uid-7");
        push(screen);
    }
    // The bind request goes to an .aspx address and is answered with plain JSON, so it bypasses
    // the SOAP helpers.
    void answerBind(const std::string& json) {
        server.answer("/InterFace/WebService/Api.aspx", 200, "application/json", json);
    }
    void fill(const std::string& mobile, const std::string& code) {
        screen->phoneNumberTF()->setText(mobile);
        screen->identifyCodeTF()->setText(code);
    }
    // Taps confirm and waits for the bind answer's toast.
    void confirm() {
        // Counted before the tap, so that a toast left from an earlier step cannot end the wait.
        // An ASSERT failing in this helper leaves only the helper, not the calling test.
        const auto before = toastTexts().size();
        ASSERT_TRUE(tapButton("确 定"));
        ASSERT_TRUE(waitFor([&] { return toastTexts().size() > before; }));
    }
    pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    std::shared_ptr<BindingPhoneViewController> screen;
};

}  // namespace

TEST_F(BindingPhoneTest, NumberAndCodeAreCheckedBeforeAnyRequest) {
    EXPECT_EQ(screen->titleLbl()->text(), "绑定手机号");
    // Ten digits, one short: the two buttons refuse the same number with different words, so both
    // are tapped.
    fill("1380013800", "");
    ASSERT_TRUE(tapButton("发送验证码"));
    EXPECT_EQ(lastToast(), "请输入11位格式的手机号码");
    ASSERT_TRUE(tapButton("确 定"));
    EXPECT_EQ(lastToast(), "请输入11位手机号码");
    fill("13800138000", "");
    ASSERT_TRUE(tapButton("确 定"));
    EXPECT_EQ(lastToast(), "请输入验证码");
    // None of the three refusals may reach the server, and the number must not be stored either.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(defaults().objectForKey("APP_Mobile_Number"));
}

TEST_F(BindingPhoneTest, TheSendButtonCountsDownInBracketsAndReturnsAfterSixtyOneSeconds) {
    fill("13900139000", "");
    ASSERT_TRUE(tapButton("发送验证码"));
    EXPECT_EQ(lastToast(), "获取验证码成功");
    EXPECT_EQ(screen->systemCodeString(), "XT-9");
    auto& send = *screen->CodeSendButton();
    // The count starts from 60: after 1 second it shows 59, after 1 + 59 = 60 seconds it shows 0
    // with the button still disabled, and the 61st second brings the title back.
    advance(1);
    EXPECT_EQ(send.currentTitle(), "剩余(59秒)");
    EXPECT_FALSE(send.isEnabled());
    advance(59);
    EXPECT_EQ(send.currentTitle(), "剩余(0秒)");
    render("binding-phone-countdown");
    advance(1);
    EXPECT_EQ(send.currentTitle(), "发送验证码");
    EXPECT_TRUE(send.isEnabled());
}

TEST_F(BindingPhoneTest, ABoundAnswerWithAnAccountSignsInASecondLater) {
    // A different account was stored before, which is why Change_User_Account is expected to
    // become "1" further down.
    defaults().setObject("HY-OLD", "SQL__LOCAL_HYBH");
    answerBind(R"({"ReturnSuccess":1,"ReturnMsg":"绑定成功","HYJBXX":{"HYBH":"HY-NEW","XM":"李娜","SJHM":"13900139000"}})");
    fill("13900139000", "5678");
    confirm();
    EXPECT_EQ(lastToast(), "绑定成功");
    EXPECT_EQ(defaults().stringForKey("APP_Mobile_Number"), "13900139000");
    // At the time of the toast the number is already stored, but the member is not yet signed in;
    // that waits for the second advanced below.
    EXPECT_FALSE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    advance(1);
    drain();
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    EXPECT_EQ(defaults().stringForKey("SQL__LOCAL_HYBH"), "HY-NEW");
    EXPECT_EQ(defaults().stringForKey("Change_User_Account"), "1");
    EXPECT_EQ(defaults().stringForKey("isConsulting"), "1");
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"Root"})) << "no return code: the root";
}

TEST_F(BindingPhoneTest, ReturnCodeThreeStaysAndTheSameAccountIsNoChange) {
    defaults().setObject("HY-SAME", "SQL__LOCAL_HYBH");
    // Code 3 keeps the binding screen on top after the sign-in; it is used once and must be gone
    // from the defaults afterwards.
    defaults().setInteger(3, "LoginAccount_Success_Back");
    // The verdict is the text "1" here and the number 1 in the test above; both count as success.
    answerBind(R"({"ReturnSuccess":"1","HYJBXX":{"HYBH":"HY-SAME"}})");
    fill("13900139000", "5678");
    confirm();
    advance(1);
    drain();
    EXPECT_EQ(defaults().stringForKey("Change_User_Account"), "0");
    EXPECT_EQ(navigationStackClassNames(window()).back(), "BindingPhoneViewController");
    EXPECT_FALSE(defaults().objectForKey("LoginAccount_Success_Back"));
}

TEST_F(BindingPhoneTest, AnswersWithoutAUsableAccountLeaveTheMemberSignedOutOnTheScreen) {
    // Verdict 0 shows the screen's own words, not the server's. Verdict 1 without an account and
    // verdict -1 show ReturnMsg if it is text, and otherwise the weak-network words.
    const struct {
        const char* json;
        const char* toast;
    } cases[] = {
        {R"({"ReturnSuccess":0,"ReturnMsg":"验证码错误"})", "您的验证码有误"},
        {R"({"ReturnSuccess":1,"ReturnMsg":"账号已绑定其他手机","HYJBXX":""})", "账号已绑定其他手机"},
        {R"({"ReturnSuccess":1,"HYJBXX":{"HYBH":""}})", "网络不给力"},
        {R"({"ReturnSuccess":1})", "网络不给力"},
        // A number where the words go is no message, and a reply without its verdict no answer.
        {R"({"ReturnSuccess":1,"ReturnMsg":12345})", "网络不给力"},
        {R"({"ReturnMsg":"验证码错误"})", "网络不给力"},
        // No verdict is no answer, whatever its words; the operator's refusal says its own.
        {R"({"success":false,"error":"系统维护中，暂停服务"})", "网络不给力"},
        {R"({"ReturnSuccess":-1,"ReturnMsg":"系统维护中，暂停服务"})", "系统维护中，暂停服务"},
        {R"({"ReturnSuccess":-1})", "网络不给力"},
    };
    for (const auto& c : cases) {
        answerBind(c.json);
        fill("13900139000", "5678");
        confirm();
        EXPECT_EQ(lastToast(), c.toast) << c.json;
        // Passes the second after which a successful bind would sign in, so a late sign-in would
        // be noticed.
        advance(1);
        drain();
        EXPECT_FALSE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes()) << c.json;
        EXPECT_EQ(navigationStackClassNames(window()).back(), "BindingPhoneViewController");
    }
    EXPECT_EQ(defaults().stringForKey("APP_Mobile_Number"), "13900139000") << "kept even when binding fails";
}
