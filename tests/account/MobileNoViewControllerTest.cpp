// The mobile-number step as a person uses it: the format and terms checks, and where each
// answer of the registration check leads.
#include "account/MobileNoViewController.h"

#include "account/RegisterViewController.h"

#include "tests/account/AccountScreenTest.h"
#include "tests/support/SoapFailures.h"

using namespace accounttest;
using namespace pf::test;

namespace {

// Opens the mobile-number step and scripts the operator's answers by method name. The helpers find
// fields and buttons by their visible text, so a changed caption breaks them.
class MobileNoViewControllerTest : public AccountScreenTest {
protected:
    MobileNoViewController& open() { return show(std::make_shared<MobileNoViewController>()); }
    void typeNumber(const std::string& number) {
        auto* f = field("请输入手机号码");
        ASSERT_TRUE(f);
        // The field can already hold a number, from an earlier case or from the defaults, and
        // typing would add to it.
        f->setText("");
        ASSERT_TRUE(type(*f, number));
    }
    // The screen opened anew with a login key (a lost sign-in drops it), the number typed
    // and 下一步 tapped.
    void tapNextOnAFreshScreen() {
        GetGUID::RefreshGUIDWithString("KEY");
        // Many cases expect the same network text, so an old toast must not pass for a new one.
        pf::Toast::resetForTesting();
        open();
        typeNumber("13900001111");
        ASSERT_TRUE(tapText("下一步"));
        drain();
    }
    // A successful answer to the registration check: the value says "Y" or "N", and the message
    // can change what follows, as with a code that was already sent.
    static std::string check(const std::string& value, const std::string& message) {
        return result("IsRegisterByMobile", 0, message, value);
    }
};

}  // namespace

TEST_F(MobileNoViewControllerTest, WrongInputIsRefusedBeforeAnythingIsStored) {
    open();
    // Ten and twelve digits fail the format check, and the third number is good but the terms are
    // unticked. That row has to come last, because the box stays unticked after it.
    const struct { const char* number; bool untick; const char* toast; } cases[] = {
        {"1390000111", false, "号码格式不正确"},
        {"139000011112", false, "号码格式不正确"},
        {"13900001111", true, "请选择注册协议"},
    };
    for (const auto& c : cases) {
        typeNumber(c.number);
        if (c.untick) {
            ASSERT_TRUE(tapText("已阅读并同意"));
        }
        ASSERT_TRUE(tapText("下一步"));
        EXPECT_EQ(lastToast(), c.toast) << c.number;
        // The number is stored only after both checks pass, so a refused one never reaches the
        // next steps.
        EXPECT_FALSE(defaultText("APP_Mobile_Number")) << c.number;
    }
    EXPECT_EQ(server.requestCount(), 0u);
    // Tapping the box twice leaves it ticked again.
    ASSERT_TRUE(tapText("已阅读并同意"));
    EXPECT_TRUE(dynamic_cast<MobileNoViewController&>(*nav_->topViewController()).isselect());
}

TEST_F(MobileNoViewControllerTest, EachAnswerOfTheCheckLeadsToItsScreen) {
    // The value picks the branch. "N" opens the registration screen and requests a code, unless
    // the message says that one was already sent; then the marker is stored instead. "Y" opens the
    // password sign-in, except where the flow "2040" meets the reset flag "3", which opens the
    // password reset. The two "2040" rows differ only in that flag.
    const struct {
        const char* name;
        const char* flow;      // "APP_Check_RegOrPwd" before
        const char* reset;     // "YHNL_ReportOrLogin_ResetPassWord"
        std::string check;     // the IsRegisterByMobile answer
        const char* screen;
        bool codeRequested;
        const char* marker;    // "Register_Send_Message_Already" after
    } cases[] = {
        {"new number", "", "", check("N", "未注册"), "RegisterViewController", true, nullptr},
        {"new number, code already sent", "", "", check("N", "已发验证码"), "RegisterViewController", false, "2050"},
        {"registered", "", "", check("Y", "已注册"), "LoginViewController", false, nullptr},
        {"registered, password flow", "2040", "", check("Y", "已注册"), "LoginViewController", false, nullptr},
        {"registered, reset from the report", "2040", "3", check("Y", "已注册"), "ReSetPwdViewController", false,
         nullptr},
        {"registered after a registration began", "2030", "", check("Y", "已注册"), "LoginViewController", false,
         nullptr},
    };
    for (const auto& c : cases) {
        // These keys steer the branch or are checked below, so what one row leaves must not reach
        // the next.
        for (const char* key : {"APP_Check_RegOrPwd", "YHNL_ReportOrLogin_ResetPassWord", "Register_Send_Message_Already"})
            pf::UserDefaults::standard().removeObjectForKey(key);
        // An empty text in the table means that the key stays missing, not that an empty text is
        // stored.
        if (*c.flow) setDefault("APP_Check_RegOrPwd", c.flow);
        if (*c.reset) setDefault("YHNL_ReportOrLogin_ResetPassWord", c.reset);
        // Clearing also forgets the earlier requests, so a code requested by a previous row is not
        // counted for this one.
        server.clear();
        answer("IsRegisterByMobile", c.check);
        answer("GetVerifyCode", result("GetVerifyCode", 0, "已发送", "XT88"));
        open();
        typeNumber("13900001111");
        ASSERT_TRUE(tapText("下一步"));
        drain();
        EXPECT_EQ(stack().back(), c.screen) << c.name;
        EXPECT_EQ(defaultText("APP_Mobile_Number"), "13900001111") << c.name;
        EXPECT_EQ(!requestsFor("GetVerifyCode").empty(), c.codeRequested) << c.name;
        // A null marker requires the key to be absent, not merely empty.
        EXPECT_EQ(defaultText("Register_Send_Message_Already"),
                  c.marker ? std::optional<std::string>(c.marker) : std::nullopt)
            << c.name;
        // The value of the code reply has to be handed on to the registration screen, and the flow
        // is switched to "2030" on the way, although these rows began without one.
        if (c.codeRequested) {
            EXPECT_EQ(sent("GetVerifyCode", "YZLB"), "1");
            auto* code = dynamic_cast<RegisterViewController*>(nav_->topViewController().get());
            ASSERT_TRUE(code);
            EXPECT_EQ(code->systemCodeString(), "XT88");
            EXPECT_EQ(defaultText("APP_Check_RegOrPwd"), "2030");
        }
    }
}

TEST_F(MobileNoViewControllerTest, FailuresShowTheirMessageAndStay) {
    open();
    typeNumber("13900001111");
    ASSERT_TRUE(tapText("下一步"));  // nothing answers: no reply
    EXPECT_EQ(lastToast(), "网络不给力哦");
    // A refusal with words is shown in an alert, unlike the missing reply above, which is only a
    // toast. The alert has to be closed before the button can be tapped again.
    answer("IsRegisterByMobile", result("IsRegisterByMobile", -1, "服务暂停"));
    ASSERT_TRUE(tapText("下一步"));
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogMessage(), "服务暂停");
    ASSERT_TRUE(tapDialogButton("确定"));
    EXPECT_EQ(stack().back(), "MobileNoViewController");
    // The number stays stored although the request failed.
    EXPECT_EQ(defaultText("APP_Mobile_Number"), "13900001111");

    // Replies that do not say how the check or the code went lead nowhere.
    const std::string unsaid = soapReply("IsRegisterByMobile", "<ReturnMsg>未注册</ReturnMsg><ReturnValue>N</ReturnValue>");
    answer("IsRegisterByMobile", unsaid);
    ASSERT_TRUE(tapText("下一步"));
    EXPECT_EQ(lastToast(), "网络不给力哦");
    answer("IsRegisterByMobile", check("N", "未注册"));
    answer("GetVerifyCode", soapReply("GetVerifyCode", "<ReturnMsg>已发送</ReturnMsg><ReturnValue>XT88</ReturnValue>"));
    // The next failure expects the same text as the one just checked, so the old toast is removed
    // first.
    pf::Toast::resetForTesting();
    ASSERT_TRUE(tapText("下一步"));
    drain();
    // One request shows that the check itself was accepted this time, and that it was the code
    // reply without a status that stopped the step.
    EXPECT_EQ(requestsFor("GetVerifyCode").size(), 1u);
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_EQ(stack().back(), "MobileNoViewController");
}

// Every way the check goes wrong is told (a refusal in the alert, no reply as a toast), an
// ordinary refusal (ReturnSuccess 1) among them, and leads to no screen: neither the code
// nor the password sign-in.
TEST_F(MobileNoViewControllerTest, ACheckThatCannotBeHadIsToldAndLeadsNowhere) {
    std::vector<SoapFailure> failures = soapFailures("IsRegisterByMobile");
    // An ordinary refusal that names the number registered leads nowhere either.
    failures.push_back({"refused ordinarily, registered", {result("IsRegisterByMobile", 1, "号码暂不能注册", "Y")}, "号码暂不能注册"});
    // Each round scripts one failure with its body and HTTP status, then opens a new screen, so
    // nothing typed or shown in one case carries into the next.
    for (const SoapFailure& c : failures) {
        op.onSoap("IsRegisterByMobile", c.reply.body, c.reply.status);
        tapNextOnAFreshScreen();
        // Whether a failure is told by alert or toast depends on its kind, so the text is read
        // from whichever appeared.
        const bool alert = visibleDialog() != nullptr;
        EXPECT_EQ(alert ? dialogMessage().value_or("") : lastToast(), c.toldWith("网络不给力哦")) << c.name;
        // An open alert would cover the screen of the next round.
        if (alert) {
            ASSERT_TRUE(tapDialogButton("确定")) << c.name;
        }
        EXPECT_EQ(stack().back(), "MobileNoViewController") << c.name;
        EXPECT_TRUE(requestsFor("GetVerifyCode").empty()) << c.name;
        EXPECT_TRUE(wayOutInReach(window())) << c.name;
    }
}

TEST_F(MobileNoViewControllerTest, ACodeThatCannotBeHadIsToldAndTheCodeScreenStaysClosed) {
    for (const SoapFailure& c : soapFailures("GetVerifyCode")) {
        // The check succeeds with "N" in every round, so the only thing that can fail is the code
        // request that follows it.
        op.onSoap("IsRegisterByMobile", check("N", "未注册"));
        op.onSoap("GetVerifyCode", c.reply.body, c.reply.status);
        tapNextOnAFreshScreen();
        // Unlike a refused check, a refused code request is told by a toast, also when the
        // operator sent words of its own.
        EXPECT_EQ(lastToast(), c.toldWith("网络不给力哦")) << c.name;
        EXPECT_EQ(stack().back(), "MobileNoViewController") << c.name;
        EXPECT_TRUE(wayOutInReach(window())) << c.name;
    }
}

TEST_F(MobileNoViewControllerTest, AfterALogoutTheBackButtonReturnsToTheRoot) {
    // With this flag set, back skips SecondScreen and goes to the bottom of the stack. The tap
    // also removes the flag, so it does not affect later visits.
    setDefault("MObile_number_Resign", "1");
    auto& screen = show(std::make_shared<MobileNoViewController>(), {"OpenerScreen", "SecondScreen"});
    ASSERT_TRUE(screen.backButton());
    ASSERT_TRUE(tap(*screen.backButton()));
    drain();
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen"}));
    EXPECT_FALSE(defaultText("MObile_number_Resign"));
}

TEST_F(MobileNoViewControllerTest, TheScreenLooksAsSpecified) {
    // Stored before the screen opens, because the field takes its first text from this value.
    setDefault("APP_Mobile_Number", "13900001111");
    open();
    EXPECT_EQ(field("请输入手机号码")->text(), "13900001111");
    auto shot = render("mobile-number-step");
    ASSERT_TRUE(shot);
    auto* next = findByText(window(), "下一步");
    const pf::Rect f = next->convertRect_toView(next->bounds(), nullptr);
    // Samples the button's fill six points in from its left edge at half its height, in window
    // coordinates to match the rendered picture.
    EXPECT_TRUE(regionShows(*shot, around(f.x() + 6, f.midY()), pf::Color::rgb(0, 184, 255)));
}
