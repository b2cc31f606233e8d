// Password recovery and password change as a member uses them, against a loopback
// operator service; the code countdown runs on the virtual clock.
#include "account/GetbackPasswordViewController.h"
#include "account/LoginAccount.h"
#include "account/ModifyPasswordViewController.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "tests/account/AccountScreenTest.h"
#include "tools/OperatorReplies.h"

using namespace pf::test;
using accounttest::status;
namespace ops = operator_replies;

namespace {

// SetUp gives each service action a reply that lets recovery succeed. A test makes one step fail
// by replacing that action's reply, and the replacement stays in force until the next reply() for
// the same action.
class PasswordRecoveryScreensTest : public accounttest::AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        reply("IsRegisterByMobile", status(0, "已注册", "Y"));
        reply("GetVerifyCode", status(0, "发送成功", "XT-1"));
        // The reset's success carries the account fields as well as the status, because a
        // successful reset signs the member in, and no separate sign-in reply is set up here.
        reply("ResetPassword", ops::status(0, "成功") + ops::accountFields());
    }
    pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

    // The number is handed over before the push, so the screen shows it in its phone field from
    // the start.
    std::shared_ptr<GetbackPasswordViewController> openRecovery(const std::string& number) {
        auto screen = std::make_shared<GetbackPasswordViewController>();
        screen->setPhoneNumberString(number);
        return push(screen);
    }
    // Serves both screens: it fills the code field of whichever controller is visible, and the
    // cast that does not match gives null and is skipped. Text is added to what a field already
    // holds, so the screen should be fresh or its content known.
    void typeCodeAndPassword(const std::string& code, const std::string& password) {
        type(*field("请输入您的新密码"), password);
        auto* codeField = dynamic_cast<GetbackPasswordViewController*>(visibleController(window()));
        if (codeField) type(*codeField->identifyCodeTF(), code);
        auto* change = dynamic_cast<ModifyPasswordViewController*>(visibleController(window()));
        if (change) type(*change->identifyCodeTF(), code);
        hideKeyboard();
    }
    // A touch on the screen's background, beside the fields.
    void hideKeyboard() { tapAt(window(), pf::Point{8, 280}); }
};

}  // namespace

TEST_F(PasswordRecoveryScreensTest, RecoveryAsksForACodeOnlyForARegisteredElevenDigitNumber) {
    // Ten digits, one short of a mobile number, so the tap is answered locally and the
    // registration check is not sent.
    auto screen = openRecovery("1380013800");
    EXPECT_EQ(screen->titleLbl()->text(), "找回密码");
    EXPECT_EQ(screen->phoneNumberTF()->text(), "1380013800");
    ASSERT_TRUE(tapButton("获取验证码"));
    EXPECT_EQ(lastToast(), "请输入11位手机号码");
    EXPECT_TRUE(requestsFor("IsRegisterByMobile").empty());

    // Typing appends: "1380013800" plus "0" gives the eleven digits 13800138000, which the last
    // lines expect in the request.
    type(*screen->phoneNumberTF(), "0");
    // One row per refusal. An empty getCode means the registration check already refuses, so the
    // reply to the code request does not matter for that row.
    const struct {
        const char* isRegistered;
        const char* getCode;
        const char* toast;   // "" when an alert answers
        const char* alert;
    } cases[] = {
        {"<ReturnSuccess>0</ReturnSuccess><ReturnMsg>未注册</ReturnMsg><ReturnValue>N</ReturnValue>", "",
         "该手机号还未注册,请先注册", ""},
        {"<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>服务暂停</ReturnMsg>", "", "", "服务暂停"},
        {"<ReturnSuccess>0</ReturnSuccess><ReturnValue>Y</ReturnValue>",
         "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>今日次数已用完</ReturnMsg>", "今日次数已用完", ""},
        // Refusals without words, and ordinary ones (neither 0 nor -1), are told too.
        {"<ReturnSuccess>-1</ReturnSuccess><ReturnMsg></ReturnMsg>", "", "", "网络不给力哦"},
        {"<ReturnSuccess>1</ReturnSuccess><ReturnMsg>号码有误</ReturnMsg>", "", "", "号码有误"},
        {"<ReturnSuccess>0</ReturnSuccess><ReturnValue>Y</ReturnValue>", "<ReturnSuccess>-1</ReturnSuccess>",
         "网络不给力哦", ""},
        {"<ReturnSuccess>0</ReturnSuccess><ReturnValue>Y</ReturnValue>",
         "<ReturnSuccess>2</ReturnSuccess><ReturnMsg>请稍后再试</ReturnMsg>", "请稍后再试", ""},
    };
    for (const auto& c : cases) {
        reply("IsRegisterByMobile", c.isRegistered);
        if (*c.getCode) reply("GetVerifyCode", c.getCode);
        // The count is taken before the tap so that exactly one new toast can be proved; the last
        // text alone could be left over from an earlier row.
        const std::size_t toastsBefore = toastTexts().size();
        ASSERT_TRUE(tapButton("获取验证码"));
        // In these rows a refused registration check is told in an alert, while an unregistered
        // number or a refused code request is told in a toast. The alert must be closed before the
        // next row taps the button again.
        if (*c.alert) {
            EXPECT_EQ(dialogTitle(), "提示");
            EXPECT_EQ(dialogMessage(), c.alert);
            tapDialogButton("确定");
        } else {
            ASSERT_EQ(toastTexts().size(), toastsBefore + 1) << c.getCode;
            EXPECT_EQ(lastToast(), c.toast);
        }
        EXPECT_TRUE(button("获取验证码")->isEnabled()) << "no countdown after a refusal";
    }
    EXPECT_EQ(sent("IsRegisterByMobile", "SJHM"), "13800138000");
    // No row got as far as a sent code, so no system number may be left for a later reset to use.
    EXPECT_FALSE(defaults().objectForKey("systemCodeStringGB"));
}

TEST_F(PasswordRecoveryScreensTest, RecoveryCountsDownAndResetsWithTheCodesSystemNumber) {
    auto screen = openRecovery("13800138000");
    // Set beforehand so that its absence after the tap proves the screen removed it, not that it
    // was missing all along.
    defaults().setObject("2050", "Register_Send_Message_Already");
    ASSERT_TRUE(tapButton("获取验证码"));
    EXPECT_EQ(lastToast(), "获取验证码成功");
    EXPECT_EQ(sent("GetVerifyCode", "YZLB"), "1");
    EXPECT_FALSE(defaults().objectForKey("Register_Send_Message_Already"));
    // XT-1 is the ReturnValue of the code reply. It is kept in the defaults and goes out again as
    // XTBH with the reset, which ties the typed code to the sending.
    EXPECT_EQ(defaults().stringForKey("systemCodeStringGB"), "XT-1");
    auto& code = *screen->getidentifyCode();
    EXPECT_FALSE(code.isEnabled());
    // The title shows 60 minus the tick: tick 1 gives 59 and tick 60 gives 0 with the button still
    // disabled. Only tick 61 restores the title, the colour and the button.
    advance(1);
    EXPECT_EQ(code.currentTitle(), "剩余59秒");
    EXPECT_EQ(code.currentTitleColor(), pf::Color::lightGray());
    advance(59);
    EXPECT_EQ(code.currentTitle(), "剩余0秒");
    EXPECT_FALSE(code.isEnabled());
    render("getback-password-countdown");
    advance(1);
    EXPECT_EQ(code.currentTitle(), "发送验证码");
    EXPECT_TRUE(code.isEnabled());
    EXPECT_EQ(code.currentTitleColor(), pf::Color::darkGray());

    // A refused reset: the local lengths choose the text, the service's is not shown.
    reply("ResetPassword", ops::status(-1, "验证码错误"));
    // "abc" has three characters, so the refusal is put down to the number or the password,
    // although the service's words blame the code.
    typeCodeAndPassword("1234", "abc");
    ASSERT_TRUE(tapButton("确定"));
    EXPECT_EQ(lastToast(), "请输入正确手机号或者不低于6位密码");
    // The field now holds "abcdef". Six characters pass the length check, so the same service
    // refusal is now told as a wrong code.
    type(*screen->newpasswordTF(), "def");
    hideKeyboard();
    ASSERT_TRUE(tapButton("确定"));
    EXPECT_EQ(lastToast(), "请输入正确的验证码");
    EXPECT_EQ(sent("ResetPassword", "XTBH"), "XT-1");
    EXPECT_EQ(sent("ResetPassword", "NewPwd"), "abcdef");
    // An ordinary refusal (neither 0 nor -1) is told with its words, or the network failure.
    for (const auto& [refusal, told] : {std::pair<std::string, std::string>{ops::status(1, "重置过于频繁"), "重置过于频繁"},
                                        {ops::status(2, ""), "网络不给力哦"}}) {
        reply("ResetPassword", refusal);
        const std::size_t before = toastTexts().size();
        ASSERT_TRUE(tapButton("确定"));
        ASSERT_EQ(toastTexts().size(), before + 1);
        EXPECT_EQ(lastToast(), told);
    }

    // The earlier refusals left the screen, the typed fields and the system number in place, so a
    // second tap with a good reply is enough.
    reply("ResetPassword", ops::status(0, "成功") + ops::accountFields());
    ASSERT_TRUE(tapButton("确定"));
    EXPECT_EQ(lastToast(), "密码恢复成功,请牢记您的密码!");
    EXPECT_FALSE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes()) << "the sign-in follows a second later";
    // The root and the recovery screen are both still there: the success toast comes first, and
    // the screen leaves only after the delay.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 2u);
    // One virtual second fires the delayed sign-in, and drain() lets the work it starts finish
    // before the state is read.
    advance(1);
    drain();
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    // The new password ends up in the secure store; the next lines make sure no copy of it stays
    // in the plain defaults.
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), "abcdef");
    EXPECT_FALSE(defaults().objectForKey("APP_Register_PassWord"));
    EXPECT_FALSE(defaults().objectForKey("User_NewPassWord"));
    EXPECT_FALSE(defaults().objectForKey("systemCodeStringGB"));
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"Root"}));
}

// The system number outlives the screen that asked for it but not its minute. On the virtual clock
// it is requested at 0 s, used from a second visit at 30 s, and too old at 61 s.
TEST_F(PasswordRecoveryScreensTest, ACodeFromAnEarlierVisitCountsForAMinute) {
    openRecovery("13800138000");
    ASSERT_TRUE(tapButton("获取验证码"));
    advance(30);
    goBack(window());
    auto again = openRecovery("13800138000");
    // The countdown belongs to the screen that started it. The new screen offers the button at
    // once, although the first countdown would still have about half a minute to go.
    EXPECT_TRUE(again->getidentifyCode()->isEnabled());
    typeCodeAndPassword("1234", "abcdef");
    // A refusal keeps the member on the recovery screen and signed out, so the third visit can
    // follow in the same test.
    reply("ResetPassword", ops::status(-1, "验证码错误"));
    ASSERT_TRUE(tapButton("确定"));
    EXPECT_EQ(sent("ResetPassword", "XTBH"), "XT-1");

    // 30 + 31 = 61 seconds since the code was sent, one past the minute.
    advance(31);  // the code is older than a minute now
    auto late = openRecovery("13800138000");
    typeCodeAndPassword("1234", "abcdef");
    ASSERT_TRUE(tapButton("确定"));
    // With no usable system number the request carries the literal text "(null)", not an empty
    // element.
    EXPECT_EQ(sent("ResetPassword", "XTBH"), "(null)");
}

TEST_F(PasswordRecoveryScreensTest, ChangeChecksCodeAndLengthLocallyThenStoresTheNewSignIn) {
    // The change screen is given no number by its opener; it reads this default, and the code
    // request below must carry the same number as SJHM.
    defaults().setObject(std::string(ops::kMobile), "APP_Mobile_Number");
    defaults().setObject("2040", "APP_Check_RegOrPwd");
    auto screen = push(std::make_shared<ModifyPasswordViewController>());
    EXPECT_EQ(screen->titleLbl()->text(), "修改密码");
    render("modify-password");

    // Each row breaks one condition: the first has six password characters but no code, the second
    // has a code but only five characters. Both get the same text.
    const struct {
        const char* code;
        const char* password;
    } refused[] = {{"", "abcdef"}, {"1234", "abcde"}};
    for (const auto& c : refused) {
        screen->identifyCodeTF()->setText(c.code);
        screen->newpasswordTF()->setText(c.password);
        ASSERT_TRUE(tapButton("确定"));
        EXPECT_EQ(lastToast(), "请输入正确的验证码和不低于6位新密码!");
    }
    screen->identifyCodeTF()->setText("1234");
    // 65 is one over the limit of 64, and the code is filled in, so only the upper length check
    // can answer.
    screen->newpasswordTF()->setText(std::string(65, 'p'));
    ASSERT_TRUE(tapButton("确定"));
    EXPECT_EQ(lastToast(), "密码不能超过64位");
    // The three refusals above were decided on the screen, without a request.
    EXPECT_TRUE(requestsFor("ResetPassword").empty());

    ASSERT_TRUE(tapButton("获取验证码"));
    EXPECT_EQ(sent("GetVerifyCode", "SJHM"), ops::kMobile);
    // 61 ticks run the countdown to its end in one step.
    advance(61);
    auto& code = *screen->getidentifyCode();
    EXPECT_EQ(code.currentTitle(), "发送验证码");
    EXPECT_TRUE(code.isEnabled());
    // Here the title stays light gray after the countdown, where the recovery screen goes back to
    // dark gray.
    EXPECT_EQ(code.currentTitleColor(), pf::Color::lightGray());

    screen->identifyCodeTF()->setText("1234");
    screen->newpasswordTF()->setText("newpass");
    // A refusal of -1 is told with the screen's own text about the code, while the refusal of 1
    // below is told in the service's words.
    reply("ResetPassword", ops::status(-1, "验证码错误"));
    ASSERT_TRUE(tapButton("确定"));
    EXPECT_EQ(lastToast(), "请您输入正确的验证码!");
    EXPECT_EQ(sent("ResetPassword", "XTBH"), "XT-1");
    reply("ResetPassword", ops::status(1, "重置过于频繁"));
    ASSERT_TRUE(tapButton("确定"));
    EXPECT_EQ(lastToast(), "重置过于频繁");

    reply("ResetPassword", ops::status(0, "成功") + ops::accountFields());
    ASSERT_TRUE(tapButton("确定"));
    EXPECT_EQ(lastToast(), "密码修改成功,请牢记新密码!");
    // This screen's key is systemCodeString, without the GB ending that the recovery screen uses,
    // so the two flows do not share a system number.
    EXPECT_FALSE(defaults().objectForKey("systemCodeString"));
    advance(1);
    drain();
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), "newpass");
    EXPECT_FALSE(defaults().objectForKey("User_NewPassWord"));
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"Root"}));
}
