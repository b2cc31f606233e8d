// The sign-in screen as a person uses it: the format check, each answer of the
// registration check, the password sign-in, and the social sign-in played by the share kit
// (a scripted profile, or a cancel).
#include "account/BindingPhoneViewController.h"
#include "account/GetbackPasswordViewController.h"
#include "account/MobileNoViewController.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/components/Toast.h"
#include "services/GetGUID.h"
#include "services/ServiceStore.h"
#include "tests/account/UserLoginScreenTest.h"
#include "tests/support/SoapFailures.h"

using namespace accounttest;
using namespace pf::test;

TEST_F(UserLoginViewControllerTest, WrongFormatsAreRefusedWithoutARequest) {
    open();
    const std::string longest(64, 'p');
    // The first four rows fail on length, the others have 11 characters and fail on what these
    // are, with a different toast. Length is counted in characters, not bytes: the full-width
    // number takes 33 bytes in UTF-8 and still gets past the length check. The literals with
    // control characters are split because a hex escape would swallow the digits after it.
    const struct {
        std::string phone, password;
        const char* toast;
    } cases[] = {
        {"1390000111", "123456", "手机号码或者密码格式不正确"},
        {"139000011112", "123456", "手机号码或者密码格式不正确"},
        {"13900001111", "12345", "手机号码或者密码格式不正确"},
        {"13900001111", longest + "q", "手机号码或者密码格式不正确"},
        // Eleven characters that are not eleven ASCII digits.
        {"abcdefghijk", "123456", "请输入正确的手机号码"},
        {"1390000\x01" "111", "123456", "请输入正确的手机号码"},
        {"1390000\x1b" "111", "123456", "请输入正确的手机号码"},
        {"１３９００００１１１１", "123456", "请输入正确的手机号码"},
        {"1390000111٣", "123456", "请输入正确的手机号码"},
    };
    for (const auto& c : cases) {
        fill(c.phone, c.password);
        ASSERT_TRUE(tapButton("登录"));
        EXPECT_EQ(lastToast(), c.toast) << c.phone << "/" << c.password;
    }
    EXPECT_EQ(server.requestCount(), 0u);
    // The number is not stored either while the format is wrong.
    EXPECT_FALSE(defaultText("APP_Mobile_Number"));

    // The longest password goes out.
    fill("13900001111", longest);
    ASSERT_TRUE(tapButton("登录"));
    // Signing in begins with the registration check, so its request is the proof that 64
    // characters were accepted.
    EXPECT_EQ(sent("IsRegisterByMobile", "SJHM"), "13900001111");
}

TEST_F(UserLoginViewControllerTest, AnUnregisteredNumberIsSentToRegisterAndFailuresAreShown) {
    open();
    fill("13900001111", "123456");
    // With "N" the message decides: the one saying that a code was already sent also leaves the
    // marker "2050", which makes the resend button of the code screen ready at once. A null flow
    // or marker means that the default must be absent.
    const struct {
        const char* name;
        std::string answer;
        const char* toast;
        const char* flow;
        const char* marker;
    } cases[] = {
        {"code already sent", check("N", "已发验证码"), "该号码还没有注册,请先注册", "2030", "2050"},
        {"not registered", check("N", "未注册"), "您的号码还没有注册,请先注册", "2030", nullptr},
        {"no answer", "", "网络不给力哦", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Cleared before each round, or the values of the first row would satisfy or spoil the
        // checks of the rows after it.
        for (const char* key : {"APP_Check_RegOrPwd", "Register_Send_Message_Already"})
            pf::UserDefaults::standard().removeObjectForKey(key);
        // An empty answer stands for a server that fails with status 500 and no body.
        if (c.answer.empty()) {
            server.answerSoap("/InterFace/WebService/Consultant.asmx", std::string(kNamespace) + "IsRegisterByMobile",
                              "", 500);
        } else {
            answer("IsRegisterByMobile", c.answer);
        }
        ASSERT_TRUE(tapButton("登录"));
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        EXPECT_EQ(defaultText("APP_Check_RegOrPwd"), c.flow ? std::optional<std::string>(c.flow) : std::nullopt)
            << c.name;
        EXPECT_EQ(defaultText("Register_Send_Message_Already"),
                  c.marker ? std::optional<std::string>(c.marker) : std::nullopt)
            << c.name;
    }
    EXPECT_EQ(events("Regist3").size(), 1u);
    EXPECT_TRUE(requestsFor("ConsultantLogin").empty());
    // The progress display has to be gone after failures as well, or it would cover the screen.
    EXPECT_FALSE(hudState(*screen().backScrollView()) && hudState(*screen().backScrollView())->showing);
    EXPECT_EQ(hudHistory().front().labelText, "正在努力加载");
    EXPECT_EQ(hudHistory().front().detailsLabelText, "请稍稍等待");

    // A refusal, and an ordinary refusal (ReturnSuccess 1) no less, is told and signs nobody in.
    for (const int returnSuccess : {-1, 1}) {
        // The value is "Y", as for a registered number. If the screen read it without looking at
        // the verdict first, it would go on to ConsultantLogin, which the check below rules out.
        answer("IsRegisterByMobile", result("IsRegisterByMobile", returnSuccess, "服务维护中", "Y"));
        ASSERT_TRUE(tapButton("登录"));
        EXPECT_EQ(dialogTitle(), "提示") << returnSuccess;
        EXPECT_EQ(dialogMessage(), "服务维护中") << returnSuccess;
        EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"确定"})) << returnSuccess;
        ASSERT_TRUE(tapDialogButton("确定"));
        EXPECT_TRUE(requestsFor("ConsultantLogin").empty()) << returnSuccess;
    }
}

TEST_F(UserLoginViewControllerTest, WithoutALoginKeyTheSignInAndTheRegistrationStopAndSaySo) {
    // No key on the phone yet: the first call asks for one. However the key request fails,
    // nothing goes out without a key, the member is told and stays where he was; his next
    // tap asks for a key again.
    const struct {
        const char* name;
        std::function<void()> begin;
        std::function<bool()> goOn;
        const char* screen;
        std::string check;  // the answer of the registration check, once a key is had
    } ways[] = {
        {"sign-in", [this] { open(); fill("13900001111", "123456"); }, [this] { return tapButton("登录"); },
         "UserLoginViewController",
         check("Y", "已注册")},
        {"registration by mobile number",
         [this] {
             show(std::make_shared<MobileNoViewController>());
             field("请输入手机号码")->setText("");  // the number signed in last stands in it
             ASSERT_TRUE(type(*field("请输入手机号码"), "13900001111"));
         },
         [this] { return tapText("下一步"); }, "MobileNoViewController", check("N", "未注册")},
    };
    // The mobile registration goes on to ask for a code when the number is unregistered, so that
    // request needs an answer too.
    answer("GetVerifyCode", result("GetVerifyCode", 0, "已发送", "XT88"));
    for (const auto& way : ways) {
        answer("IsRegisterByMobile", way.check);
        for (const SoapFailure& c : soapFailures("Login")) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            // Key and time of fetching both go, so that the next call has to ask for a new one
            // whatever the round before left behind.
            pf::SecureStore::shared().remove("GUID");
            pf::SecureStore::shared().remove("GUID_Get_Time");
            op.onSoap("Login", c.reply.body, c.reply.status);
            // The record of requests is emptied as well, so that the check for IsRegisterByMobile
            // sees this round and not the successful tap that ended the last one.
            server.clear();
            pf::Toast::resetForTesting();
            way.begin();
            ASSERT_TRUE(way.goOn());
            drain();
            EXPECT_EQ(lastToast(), "网络不给力哦");
            EXPECT_TRUE(requestsFor("IsRegisterByMobile").empty());
            EXPECT_EQ(stack().back(), way.screen);
            EXPECT_NE(defaultText("isload"), "1");
            EXPECT_TRUE(wayOutInReach(window()));
        }
        // With the key had, the same tap goes on, carrying it.
        op.onSoap("Login", loginKeyReply("NEW-KEY"));
        // No begin here: the tap follows on the failed one, which shows that the failure left the
        // screen usable and its input in place.
        ASSERT_TRUE(way.goOn());
        drain();
        EXPECT_EQ(sent("IsRegisterByMobile", "GUID"), "NEW-KEY") << way.name;
    }
}

TEST_F(UserLoginViewControllerTest, ARefusedSignInShowsTheMessageAndStoresNothing) {
    // The stored password is there to be overwritten: it fills the field on opening, and it must
    // still be "old-pass" after "wrong-pass" was refused.
    pf::SecureStore::shared().set("Last_Mobile_PassWord", "old-pass");
    answer("IsRegisterByMobile", check("Y", "已注册"));
    // Refused with 1, the plain kind of refusal, whose message is shown as a toast while the
    // screen stays.
    answer("ConsultantLogin", accountReply("ConsultantLogin", 1, "密码错误，请重新输入"));
    open();
    EXPECT_EQ(field("请输入密码")->text(), "old-pass");
    fill("13900001111", "wrong-pass");
    signIn();
    EXPECT_EQ(lastToast(), "密码错误，请重新输入");
    EXPECT_EQ(sent("ConsultantLogin", "HYMM"), "wrong-pass");
    EXPECT_FALSE(defaultText("isload"));
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("DoctorDict"));
    EXPECT_FALSE(defaultText("Last_Mobile_Number"));
    EXPECT_FALSE(secret("APP_Register_PassWord"));
    EXPECT_EQ(secret("Last_Mobile_PassWord"), "old-pass");
    EXPECT_EQ(stack().back(), "UserLoginViewController");
}

TEST_F(UserLoginViewControllerTest, TheDelegateIsToldAndAResetFlowCountsAsASignIn) {
    // It counts the calls, so a delegate told twice would show as well as one not told.
    struct Listener : LoginSuccessDelegate {
        int told = 0;
        void loginSuccess(const std::any&) override { ++told; }
    } listener;
    // The flow left over from a password reset decides what is recorded: with "2040" in the
    // defaults the sign-in logs Regist2 and Regist4, once each.
    setDefault("APP_Check_RegOrPwd", "2040");
    answer("IsRegisterByMobile", check("Y", "已注册"));
    answer("ConsultantLogin", accountReply("ConsultantLogin", 0, "登录成功"));
    auto& s = open();
    s.setLoginDelegate(&listener);
    fill("13900001111", "secret1");
    signIn();
    EXPECT_EQ(listener.told, 1);
    EXPECT_EQ(events("Regist2").size(), 1u);
    EXPECT_EQ(events("Regist4").size(), 1u);
}

TEST_F(UserLoginViewControllerTest, TheBackButtonWithABlockReturnsToTheRoot) {
    auto& s = open();
    // The block does nothing; that one is set is what changes the way back. With it the back
    // button goes to the root, without it, as in the second half, one screen back to SecondScreen.
    s.setLoginBlock([] {});
    ASSERT_TRUE(tap(*s.leftBarButton()));
    drain();
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen"}));
    open();
    ASSERT_TRUE(tap(*screen().leftBarButton()));
    drain();
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen", "SecondScreen"}));
}

TEST_F(UserLoginViewControllerTest, ForgottenPasswordOpensTheRecoveryWithTheTypedNumber) {
    open();
    fill("13900001111", "");
    ASSERT_TRUE(tapButton("忘记密码"));
    drain();
    ASSERT_EQ(stack().back(), "GetbackPasswordViewController");
    // The number is read from the recovery screen itself, so the cast also proves that the right
    // kind of controller is on view.
    auto* recovery = dynamic_cast<GetbackPasswordViewController*>(visibleController(window()));
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->phoneNumberString(), "13900001111");
}

TEST_F(UserLoginViewControllerTest, RegisterOpensTheRegistrationWithTheTypedNumber) {
    open();
    fill("13900001111", "");
    ASSERT_TRUE(tapButton("注册"));
    drain();
    EXPECT_EQ(stack().back(), "RegisteredViewController");
    // The typed number is handed over to the registration screen and stands in its field; the
    // empty password does not hinder the step.
    EXPECT_EQ(field("请输入手机号码")->text(), "13900001111");
}

TEST_F(UserLoginViewControllerTest, WithoutQQOnlySinaWeiboIsOfferedAndACancelChangesNothing) {
    // Set before the attempt, so that "unchanged" can be told from "not written": a cancelled
    // sign-in has to leave this "0" standing.
    setDefault("IS_ThirdLogin", "0");
    auto& s = open();
    EXPECT_TRUE(s.hideQQButton());
    EXPECT_EQ(s.arrThirdAppText(), (std::vector<std::string>{"新浪微博"}));
    EXPECT_FALSE(findByText(window(), "   QQ  "));
    // The tag goes with the place, not with the service: 333 is the first button offered. It is
    // Sina Weibo here, and QQ in the tests that report QQ as installed.
    auto* sina = findByTag(window(), 333);
    ASSERT_TRUE(sina);
    ASSERT_TRUE(tap(*sina));
    EXPECT_EQ(kit()->authorizations(), (std::vector<std::string>{"sina"}));
    // A code other than 200 ends the attempt at the authorization, so no profile is asked for and
    // no toast appears.
    ASSERT_TRUE(kit()->answerAuthorization(-1));  // the member cancels
    drain();
    EXPECT_TRUE(kit()->profileRequests().empty());
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_EQ(defaultText("IS_ThirdLogin"), "0");
    EXPECT_FALSE(secret("access_token"));
}

TEST_F(UserLoginViewControllerTest, ABoundWeiboAccountSignsInASecondAfterTheToast) {
    answerQuickLogin(kBound);
    open();
    ASSERT_TRUE(tap(*findByTag(window(), 333)));
    ASSERT_TRUE(kit()->answerAuthorization(200));
    drain();
    // The profile turns into the QuickLogin request: uid becomes OpenId, screen_name becomes
    // nickName, the number 1 as gender becomes "男", and Weibo itself is DLType 2.
    ASSERT_TRUE(kit()->answerProfile(200, pf::Dict{{"access_token", "TOKEN-9"}, {"uid", "5501"},
                                                    {"screen_name", "小微"}, {"profile_image_url", "http://p/1.png"},
                                                    {"gender", 1}}));
    drain();
    ASSERT_TRUE(quickLoginAnswered());
    // The answer comes over the network in real time and has to be waited for; the second after
    // the toast runs on the test's clock and is passed with advance.
    ASSERT_TRUE(waitFor([&] { return !toastTexts().empty(); }));
    EXPECT_EQ(lastToast(), "登录成功!");
    auto sentParams = quickLoginParameters(server.requests().back());
    ASSERT_TRUE(sentParams);
    EXPECT_EQ(sentParams->text("DLType"), "2");
    EXPECT_EQ(sentParams->text("nSex"), "男");
    EXPECT_EQ(sentParams->text("OpenId"), "5501");
    EXPECT_EQ(sentParams->text("nickName"), "小微");

    EXPECT_EQ(defaultText("IS_ThirdLogin"), "1");
    EXPECT_EQ(defaultText("OpenId"), "5501");
    EXPECT_EQ(defaultText("DLType"), "2");
    // The token goes to the secure store, while OpenId and DLType go to the plain defaults, which
    // must not hold the token.
    EXPECT_EQ(secret("access_token"), "TOKEN-9");
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("access_token"));
    EXPECT_FALSE(defaultText("isload"));  // not before the second has passed
    advance(1);
    drain();
    EXPECT_EQ(defaultText("isload"), "1");
    // The member number comes from the QuickLogin answer, so no password sign-in is needed for a
    // bound account.
    EXPECT_EQ(defaultText("SQL__LOCAL_HYBH"), "HY77");
    EXPECT_EQ(defaultText("isConsulting"), "1");
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen"}));  // the root, not only one back
}

TEST_F(UserLoginViewControllerTest, FailedSocialAttemptsLeaveTheKeysAsTheyWere) {
    kit()->setInstalled("qq", true);
    // The rows fail one stage after another: the profile, the transport, the verdict and the
    // member data. A member number without basic data is a failed sign-in. Of the verdicts, 0
    // gives the fixed text, -1 the operator's own words, and an answer with no verdict counts as a
    // network failure.
    const struct { const char* name; int profileCode; std::string answer; const char* toast; } cases[] = {
        {"profile refused", 500, "", "网络不给力"},
        {"QuickLogin refused", 200, R"({"ReturnSuccess":0,"ReturnMsg":"失败"})", "登录失败"},
        {"no QuickLogin answer", 200, "", "网络不给力"},
        {"bound without basic data", 200, R"({"ReturnSuccess":1,"HYBH":"HY77","HYJBXX":""})", "登录失败"},
        // An answer without the verdict is none; the operator's refusal is no unbound account.
        {"no verdict", 200, R"({"success":false,"error":"系统维护中，暂停服务"})", "网络不给力"},
        {"the operator's refusal", 200, R"({"ReturnSuccess":-1,"ReturnMsg":"系统维护中，暂停服务"})", "系统维护中，暂停服务"},
    };
    for (const auto& c : cases) {
        // The wait further down ends at the first toast it finds, so those of the round before
        // must be gone.
        pf::Toast::resetForTesting();
        server.clear();
        if (c.answer.empty()) {
            server.answer(kQuickLoginPath, 502, "text/plain", "bad gateway");
        } else {
            answerQuickLogin(c.answer);
        }
        auto& s = open();
        EXPECT_EQ(s.arrThirdAppText(), (std::vector<std::string>{"   QQ  ", "新浪微博"})) << c.name;
        EXPECT_TRUE(findByText(window(), "   QQ  ")) << c.name;
        // QQ is installed here and comes first, so tag 333 is the QQ button, which is why DLType
        // is "0" below.
        ASSERT_TRUE(tap(*findByTag(window(), 333)));
        ASSERT_TRUE(kit()->answerAuthorization(200));
        drain();
        ASSERT_TRUE(kit()->answerProfile(c.profileCode, pf::Dict{{"access_token", "T"}, {"uid", "Q1"}, {"gender", "女"}}));
        drain();
        // A refused profile stops before QuickLogin, so there is a request to look into only when
        // the profile came with 200.
        if (c.profileCode == 200) {
            ASSERT_TRUE(quickLoginAnswered()) << c.name;
            auto params = quickLoginParameters(server.requests().back());
            ASSERT_TRUE(params);
            EXPECT_EQ(params->text("DLType"), "0");
            EXPECT_EQ(params->text("nSex"), "女");  // QQ's text as it comes
        }
        ASSERT_TRUE(waitFor([&] { return !toastTexts().empty(); })) << c.name;
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        // None of the social keys may be written before QuickLogin has succeeded, or a failed
        // attempt would pass for a social sign-in later on.
        for (const char* key : {"IS_ThirdLogin", "OpenId", "DLType", "isload", "DoctorDict"})
            EXPECT_FALSE(pf::UserDefaults::standard().objectForKey(key)) << c.name << " " << key;
        EXPECT_FALSE(secret("access_token")) << c.name;
    }
}

TEST_F(UserLoginViewControllerTest, AnUnboundAccountStoresTheSocialKeysButSignsNobodyIn) {
    kit()->setInstalled("qq", true);
    // The verdict is a success, but the empty member number and the null basic data say that no
    // member belongs to this account yet.
    answerQuickLogin(R"({"ReturnSuccess":1,"HYBH":"","HYJBXX":null})");
    open();
    ASSERT_TRUE(tap(*findByTag(window(), 333)));
    ASSERT_TRUE(kit()->answerAuthorization(200));
    drain();
    ASSERT_TRUE(kit()->answerProfile(200, pf::Dict{{"access_token", "T"}, {"uid", "Q1"}, {"gender", "男"}}));
    drain();
    ASSERT_TRUE(quickLoginAnswered());
    // There is no sign-in to wait for, so the stored DLType serves as the sign that the answer has
    // been handled.
    ASSERT_TRUE(waitFor([&] { return defaultText("DLType").has_value(); }));
    EXPECT_EQ(defaultText("DLType"), "0");
    EXPECT_EQ(defaultText("OpenId"), "Q1");
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("DoctorDict"));
    EXPECT_FALSE(defaultText("isload"));
    // The member binds a mobile number to the social account next.
    ASSERT_EQ(stack().back(), "BindingPhoneViewController");
    auto* binding = dynamic_cast<BindingPhoneViewController*>(visibleController(window()));
    ASSERT_NE(binding, nullptr);
    // The binding screen gets the type as a number and the id as text, matching the "0" and "Q1"
    // just stored.
    EXPECT_EQ(binding->DLType(), 0);
    EXPECT_EQ(binding->openId(), "Q1");
}

TEST_F(UserLoginViewControllerTest, TheScreenLooksAsSpecified) {
    kit()->setInstalled("qq", true);
    // Stored before the screen opens, as the number field is filled from it on opening.
    setDefault("Last_Mobile_Number", "13900001111");
    open();
    EXPECT_EQ(field("请输入手机号码")->text(), "13900001111");
    auto shot = render("sign-in");
    ASSERT_TRUE(shot);
    auto* pw = field("请输入密码");
    // The field's own bounds are converted to the window, so the sampled point follows the field
    // wherever it lies in the scrolled content.
    const pf::Rect f = pw->convertRect_toView(pw->bounds(), nullptr);
    EXPECT_TRUE(regionShows(*shot, around(f.midX(), f.midY() - 10), pf::Color::rgb(174, 223, 247), {0.12}));
    EXPECT_EQ(pw->tag(), 888);
    EXPECT_TRUE(findByText(window(), "其他方式登录"));
}

namespace {

// The sign-in's own member list answered with a lost sign-in (ReturnSuccess -1): one full
// sign-out (the login key goes too), told once, with the server's words only where they say
// that the sign-in ended; an ordinary refusal keeps the sign-in.
TEST_F(UserLoginViewControllerTest, AMemberListThatLosesTheSignInSignsOutOnceAndSaysSo) {
    // With -1 the sign-in is lost whatever the words are; "said" is shown if it speaks of the
    // ended sign-in, and otherwise, or when it is empty, the fixed sentence takes its place. With
    // 1 the same words about a pause of service are shown as they are and the member stays signed
    // in.
    const struct {
        const char* name;
        int returnSuccess;
        const char* said;
        const char* told;
        bool signsOut;
    } cases[] = {
        {"lost, the service's words", -1, "服务暂停，请稍后再试", "登录已失效，请重新登录", true},
        {"lost, words that say so", -1, "登录已失效，请重新登录", "登录已失效，请重新登录", true},
        {"lost without words", -1, "", "登录已失效，请重新登录", true},
        {"refused", 1, "服务暂停，请稍后再试", "服务暂停，请稍后再试", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pf::UserDefaults::standard().removeObjectForKey("isload");
        // A round that signs out drops the key, so it is put back for the next; isload is removed
        // for the opposite case, a round that stayed signed in.
        GetGUID::RefreshGUIDWithString("KEY");
        answer("IsRegisterByMobile", check("Y", "已注册"));
        answer("ConsultantLogin", accountReply("ConsultantLogin", 0, "登录成功"));
        op.onSoap("GetMemberList", soap("GetMemberList", pf::test::statusBlock(c.returnSuccess, c.said)));
        int sessionsEnded = 0;
        // The counter belongs to this round of the loop and the observer refers to it, so the
        // observer has to be removed before the round ends.
        pf::NotificationCenter::defaultCenter().addObserver(
            this, ServiceStore::kSessionEndedNotification, [&](const pf::Notification&) { ++sessionsEnded; });
        open();
        fill("13900001111", "secret1");
        // The number of toasts so far marks where this round begins; the searches below start from
        // that index and leave older toasts out.
        const std::size_t before = pf::Toast::shownToasts().size();
        const std::size_t asked = requestsFor("GetMemberList").size();
        signIn();
        ASSERT_TRUE(waitFor([&] { return requestsFor("GetMemberList").size() > asked; }));
        ASSERT_TRUE(waitFor([&] {
            // The run loop has to be drained inside the wait, or an answer that has arrived would
            // not be handled and its toast not appear.
            drain();
            for (std::size_t i = before; i < pf::Toast::shownToasts().size(); ++i)
                if (pf::Toast::shownToasts()[i].text == c.told) return true;
            return false;
        }));
        // Half a second more gives a second, unwanted message the time to show up before the
        // toasts are counted.
        advance(0.5);
        drain();
        std::vector<std::string> told;
        // The toast of the successful password sign-in may appear first and is left out, so that
        // the list holds what was said about the member list: one sentence, once.
        for (std::size_t i = before; i < pf::Toast::shownToasts().size(); ++i)
            if (pf::Toast::shownToasts()[i].text != "登录成功") told.push_back(pf::Toast::shownToasts()[i].text);
        EXPECT_EQ(told, std::vector<std::string>{c.told});
        // A sign-out shows in four places that have to agree: one notification, isload no longer
        // 1, no login key and no member number. After a plain refusal the same four show a member
        // still signed in.
        EXPECT_EQ(sessionsEnded, c.signsOut ? 1 : 0);
        EXPECT_EQ(pf::UserDefaults::standard().integerForKey("isload") == 1, !c.signsOut);
        EXPECT_EQ(ServiceStore::loginKey().has_value(), !c.signsOut);
        EXPECT_EQ(SignedInAccount::memberNumber().has_value(), !c.signsOut);
        pf::NotificationCenter::defaultCenter().removeObserver(this);
    }
}

}  // namespace
