// The sign-in screen as a person uses it: the format check, each answer of the
// registration check, the password sign-in and where it returns, and the social sign-in
// played by the share kit (a scripted profile, or a cancel).
#include "account/UserLoginViewController.h"

#include "account/BindingPhoneViewController.h"
#include "account/GetbackPasswordViewController.h"
#include "account/MobileNoViewController.h"

#include "chat/IMGlobalInfo.h"
#include "foundation/MyMD5.h"
#include "foundation/SignedInAccount.h"
#include "personal/shop/CacheUserInfo.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/net/Http.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/sdk/ShareKit.h"
#include "tests/account/AccountScreenTest.h"
#include "tests/support/SoapFailures.h"

using namespace accounttest;
using namespace pf::test;

namespace {

const char* kQuickLoginPath = "/InterFace/WebService/Api.aspx";

// The parameters of a QuickLogin request, deciphered as the operator does.
std::optional<pf::Value> quickLoginParameters(const RecordedRequest& r) {
    const auto at = r.query.find("ParamList=");
    if (at == std::string::npos) return std::nullopt;
    auto sealed = pf::Crypto::base64Decode(pf::Http::percentUnescape(r.query.substr(at + 10)));
    if (!sealed) return std::nullopt;
    const std::string key = MyMD5::md5("thirdlogin");
    auto plain = pf::Crypto::aes128EcbDecrypt(*sealed, pf::Bytes(key.begin(), key.end()));
    if (!plain) return std::nullopt;
    return pf::Json::parse(std::string(plain->begin(), plain->end()));
}

class UserLoginViewControllerTest : public AccountScreenTest {
protected:
    UserLoginViewController& open(std::vector<std::string> below = {"OpenerScreen", "SecondScreen"}) {
        return show(std::make_shared<UserLoginViewController>(), std::move(below));
    }
    void fill(const std::string& phone, const std::string& password) {
        field("请输入手机号码")->setText(phone);
        field("请输入密码")->setText(password);
    }
    static std::string check(const std::string& value, const std::string& message) {
        return result("IsRegisterByMobile", 0, message, value);
    }
    // Signs in and waits for the asynchronous answer to be handled.
    void signIn() {
        const auto before = requestsFor("ConsultantLogin").size();
        auto content = screen().backScrollView();  // outlives the screen while it leaves
        ASSERT_TRUE(tapButton("登录"));
        ASSERT_TRUE(waitFor([&] { return requestsFor("ConsultantLogin").size() > before; }));
        ASSERT_TRUE(waitFor([&] { return !hudState(*content) || !hudState(*content)->showing; }));
        drain();
    }
    UserLoginViewController& screen() {
        for (auto& vc : nav_->viewControllers())
            if (auto* s = dynamic_cast<UserLoginViewController*>(vc.get())) return *s;
        throw std::runtime_error("no sign-in screen");
    }
    std::vector<std::string> events(const std::string& id) {
        std::vector<std::string> out;
        for (auto& e : pf::InProcessAnalytics::installed()->events(id)) out.push_back(e.name);
        return out;
    }
    static std::shared_ptr<pf::InProcessShareKit> kit() { return pf::InProcessShareKit::installed(); }
    void answerQuickLogin(const std::string& json) { server.answer(kQuickLoginPath, 200, "application/json", json); }
    bool quickLoginAnswered() {
        return waitFor([&] {
            for (auto& r : server.requests())
                if (r.path == kQuickLoginPath) return true;
            return false;
        });
    }
};

const std::string kBound = R"({"ReturnSuccess":1,"HYBH":"HY77","HYJBXX":{"HYBH":"HY77","XM":"微博用户","SJHM":"13700007777",)"
                           R"("XB":"男","DZYX":null,"QQHM":"1"}})";

}  // namespace

TEST_F(UserLoginViewControllerTest, WrongFormatsAreRefusedWithoutARequest) {
    open();
    const std::string longest(64, 'p');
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
    EXPECT_FALSE(defaultText("APP_Mobile_Number"));

    // The longest password goes out.
    fill("13900001111", longest);
    ASSERT_TRUE(tapButton("登录"));
    EXPECT_EQ(sent("IsRegisterByMobile", "SJHM"), "13900001111");
}

TEST_F(UserLoginViewControllerTest, AnUnregisteredNumberIsSentToRegisterAndFailuresAreShown) {
    open();
    fill("13900001111", "123456");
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
        for (const char* key : {"APP_Check_RegOrPwd", "Register_Send_Message_Already"})
            pf::UserDefaults::standard().removeObjectForKey(key);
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
    EXPECT_FALSE(hudState(*screen().backScrollView()) && hudState(*screen().backScrollView())->showing);
    EXPECT_EQ(hudHistory().front().labelText, "正在努力加载");
    EXPECT_EQ(hudHistory().front().detailsLabelText, "请稍稍等待");

    answer("IsRegisterByMobile", result("IsRegisterByMobile", -1, "服务维护中"));
    ASSERT_TRUE(tapButton("登录"));
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogMessage(), "服务维护中");
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"确定"}));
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
    answer("GetVerifyCode", result("GetVerifyCode", 0, "已发送", "XT88"));
    for (const auto& way : ways) {
        answer("IsRegisterByMobile", way.check);
        for (const SoapFailure& c : soapFailures("Login")) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            pf::SecureStore::shared().remove("GUID");
            pf::SecureStore::shared().remove("GUID_Get_Time");
            op.onSoap("Login", c.reply.body, c.reply.status);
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
        ASSERT_TRUE(way.goOn());
        drain();
        EXPECT_EQ(sent("IsRegisterByMobile", "GUID"), "NEW-KEY") << way.name;
    }
}

TEST_F(UserLoginViewControllerTest, ARefusedSignInShowsTheMessageAndStoresNothing) {
    pf::SecureStore::shared().set("Last_Mobile_PassWord", "old-pass");
    answer("IsRegisterByMobile", check("Y", "已注册"));
    answer("ConsultantLogin", account("ConsultantLogin", 1, "密码错误，请重新输入"));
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

TEST_F(UserLoginViewControllerTest, ASignInReturnsWhereTheOpenerAsked) {
    answer("IsRegisterByMobile", check("Y", "已注册"));
    answer("ConsultantLogin", account("ConsultantLogin", 0, "登录成功"));
    const struct {
        const char* code;
        bool block;
        std::vector<std::string> after;
    } cases[] = {
        {"", false, {"OpenerScreen", "SecondScreen"}},
        {"", true, {"OpenerScreen", "SecondScreen"}},
        {"2", false, {"OpenerScreen"}},
        {"3", false, {"OpenerScreen", "SecondScreen", "UserLoginViewController"}},
        {"1", false, {"OpenerScreen", "SecondScreen", "UserLoginViewController", "NewTopViewController"}},
        {"6", true, {"OpenerScreen", "SecondScreen", "UserLoginViewController", "BGCollectionViewController"}},
        {"4", false, {"OpenerScreen", "SecondScreen", "UserLoginViewController", "RelateReportViewController"}},
        {"5", false, {"OpenerScreen", "SecondScreen", "UserLoginViewController", "QRBDoctorConsultViewController"}},
    };
    for (const auto& c : cases) {
        pf::UserDefaults::standard().removeObjectForKey("isload");
        if (*c.code) setDefault("LoginAccount_Success_Back", c.code);
        int blockCalls = 0;
        std::string shopMember;  // the member number of the shop cache handed to the block
        auto& s = open();
        if (c.block) {
            s.setLoginBlock([&] {
                ++blockCalls;
                shopMember = CacheUserInfo::sharedManage().bid();
            });
        }
        fill("13900001111", "secret1");
        signIn();
        drain();
        EXPECT_EQ(stack(), c.after) << c.code << c.block;
        EXPECT_EQ(blockCalls, c.block && !*c.code ? 1 : 0) << c.code;
        if (blockCalls) {
            EXPECT_EQ(shopMember, SignedInAccount::memberNumber().value_or("?")) << "the refreshed shop cache";
        }
        EXPECT_FALSE(defaultText("LoginAccount_Success_Back")) << c.code;
        EXPECT_EQ(defaultText("isload"), "1") << c.code;
    }
    EXPECT_EQ(defaultText("isConsulting"), "1");
    EXPECT_EQ(defaultText("Last_Mobile_Number"), "13900001111");
    EXPECT_FALSE(secret("Last_Mobile_PassWord"));
    EXPECT_EQ(secret("APP_Register_PassWord"), "secret1");
}

// The members and reports a sign-in brings up to date: when they cannot be had the sign-in
// stands, and the member is told after its own word.
TEST_F(UserLoginViewControllerTest, MembersOrReportsTheSignInCannotHaveAreTold) {
    answer("IsRegisterByMobile", check("Y", "已注册"));
    answer("ConsultantLogin", account("ConsultantLogin", 0, "登录成功"));
    const std::string members = soap("GetMemberList", statusBlock(0, "成功") + "<MemberList></MemberList>");
    const std::string reports = soap("GetReportList", statusBlock(0, "成功"));
    struct Case {
        std::string members, reports, told;
    } cases[] = {
        {"", reports, "网络不给力"},
        {members.substr(0, members.size() / 2), reports, "网络不给力"},
        {soap("GetMemberList", statusBlock(1, "服务暂停")), reports, "服务暂停"},
        {members, "", "网络不给力"},
        {members, soap("GetReportList", statusBlock(1, "服务暂停")), "网络不给力"},
        {members, reports, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members.substr(0, 60) + " / " + c.reports.substr(0, 60));
        pf::UserDefaults::standard().removeObjectForKey("isload");
        pf::UserDefaults::standard().removeObjectForKey(SignedInAccount::kMemberNumberKey);
        op.onSoap("GetMemberList", c.members);
        op.onSoap("GetReportList", c.reports);
        open();
        fill("13900001111", "secret1");
        const auto before = requestsFor("GetMemberList").size();
        const auto toasts = toastTexts().size();
        signIn();
        ASSERT_TRUE(waitFor([&] { return requestsFor("GetMemberList").size() > before; }));
        pf::RunLoop::main().runUntil([] { return false; }, 0.5);
        EXPECT_EQ(toastTexts().size(), toasts + (c.told.empty() ? 0 : 1));
        if (!c.told.empty()) {
            EXPECT_EQ(lastToast(), c.told);
        }
        EXPECT_EQ(defaultText("isload"), "1");
    }
}

TEST_F(UserLoginViewControllerTest, TheDelegateIsToldAndAResetFlowCountsAsASignIn) {
    struct Listener : LoginSuccessDelegate {
        int told = 0;
        void loginSuccess(const std::any&) override { ++told; }
    } listener;
    setDefault("APP_Check_RegOrPwd", "2040");
    answer("IsRegisterByMobile", check("Y", "已注册"));
    answer("ConsultantLogin", account("ConsultantLogin", 0, "登录成功"));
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
    EXPECT_EQ(field("请输入手机号码")->text(), "13900001111");
}

TEST_F(UserLoginViewControllerTest, WithoutQQOnlySinaWeiboIsOfferedAndACancelChangesNothing) {
    setDefault("IS_ThirdLogin", "0");
    auto& s = open();
    EXPECT_TRUE(s.hideQQButton());
    EXPECT_EQ(s.arrThirdAppText(), (std::vector<std::string>{"新浪微博"}));
    EXPECT_FALSE(findByText(window(), "   QQ  "));
    auto* sina = findByTag(window(), 333);
    ASSERT_TRUE(sina);
    ASSERT_TRUE(tap(*sina));
    EXPECT_EQ(kit()->authorizations(), (std::vector<std::string>{"sina"}));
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
    ASSERT_TRUE(kit()->answerProfile(200, pf::Dict{{"access_token", "TOKEN-9"}, {"uid", "5501"},
                                                    {"screen_name", "小微"}, {"profile_image_url", "http://p/1.png"},
                                                    {"gender", 1}}));
    drain();
    ASSERT_TRUE(quickLoginAnswered());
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
    EXPECT_EQ(secret("access_token"), "TOKEN-9");
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("access_token"));
    EXPECT_FALSE(defaultText("isload"));  // not before the second has passed
    advance(1);
    drain();
    EXPECT_EQ(defaultText("isload"), "1");
    EXPECT_EQ(defaultText("SQL__LOCAL_HYBH"), "HY77");
    EXPECT_EQ(defaultText("isConsulting"), "1");
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen"}));  // the root, not only one back
}

TEST_F(UserLoginViewControllerTest, FailedSocialAttemptsLeaveTheKeysAsTheyWere) {
    kit()->setInstalled("qq", true);
    const struct { const char* name; int profileCode; std::string answer; const char* toast; } cases[] = {
        {"profile refused", 500, "", "网络不给力"},
        {"QuickLogin refused", 200, R"({"ReturnSuccess":0,"ReturnMsg":"失败"})", "登录失败"},
        {"no QuickLogin answer", 200, "", "网络不给力"},
        {"bound without basic data", 200, R"({"ReturnSuccess":1,"HYBH":"HY77","HYJBXX":""})", "登录失败"},
    };
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        server.clear();
        if (c.answer.empty()) {
            server.answer(kQuickLoginPath, 502, "text/plain", "bad gateway");
        } else {
            answerQuickLogin(c.answer);
        }
        auto& s = open();
        EXPECT_EQ(s.arrThirdAppText(), (std::vector<std::string>{"   QQ  ", "新浪微博"})) << c.name;
        ASSERT_TRUE(tap(*findByTag(window(), 333)));
        ASSERT_TRUE(kit()->answerAuthorization(200));
        drain();
        ASSERT_TRUE(kit()->answerProfile(c.profileCode, pf::Dict{{"access_token", "T"}, {"uid", "Q1"}, {"gender", "女"}}));
        drain();
        if (c.profileCode == 200) {
            ASSERT_TRUE(quickLoginAnswered()) << c.name;
            auto params = quickLoginParameters(server.requests().back());
            ASSERT_TRUE(params);
            EXPECT_EQ(params->text("DLType"), "0");
            EXPECT_EQ(params->text("nSex"), "女");  // QQ's text as it comes
        }
        ASSERT_TRUE(waitFor([&] { return !toastTexts().empty(); })) << c.name;
        EXPECT_EQ(lastToast(), c.toast) << c.name;
        for (const char* key : {"IS_ThirdLogin", "OpenId", "DLType", "isload", "DoctorDict"})
            EXPECT_FALSE(pf::UserDefaults::standard().objectForKey(key)) << c.name << " " << key;
        EXPECT_FALSE(secret("access_token")) << c.name;
    }
}

TEST_F(UserLoginViewControllerTest, AnUnboundAccountStoresTheSocialKeysButSignsNobodyIn) {
    kit()->setInstalled("qq", true);
    answerQuickLogin(R"({"ReturnSuccess":1,"HYBH":"","HYJBXX":null})");
    open();
    ASSERT_TRUE(tap(*findByTag(window(), 333)));
    ASSERT_TRUE(kit()->answerAuthorization(200));
    drain();
    ASSERT_TRUE(kit()->answerProfile(200, pf::Dict{{"access_token", "T"}, {"uid", "Q1"}, {"gender", "男"}}));
    drain();
    ASSERT_TRUE(quickLoginAnswered());
    ASSERT_TRUE(waitFor([&] { return defaultText("DLType").has_value(); }));
    EXPECT_EQ(defaultText("DLType"), "0");
    EXPECT_EQ(defaultText("OpenId"), "Q1");
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("DoctorDict"));
    EXPECT_FALSE(defaultText("isload"));
    // The member binds a mobile number to the social account next.
    ASSERT_EQ(stack().back(), "BindingPhoneViewController");
    auto* binding = dynamic_cast<BindingPhoneViewController*>(visibleController(window()));
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->DLType(), 0);
    EXPECT_EQ(binding->openId(), "Q1");
}

TEST_F(UserLoginViewControllerTest, TheInstantMessagingSignInUsesTheAccount) {
    setDefault("SQL__LOCAL_HYBH", "HY77");
    pf::UserDefaults::standard().setObject(pf::Value(pf::Dict{{"XM", "张伟"}, {"ZPURL", "http://p/z.png"}}), "DoctorDict");
    auto& s = open();
    s.loginVudereveruState();
    drain();
    auto im = pf::InProcessInstantMessagingClient::installed();
    ASSERT_TRUE(im);
    bool loggedIn = false;
    for (auto& call : im->calls())
        if (call.name == "login") {
            loggedIn = true;
            EXPECT_EQ(call.argument.text("userName"), "HY77");
            EXPECT_EQ(call.argument.text("appKey").value_or("").size(), 32u);
        }
    EXPECT_TRUE(loggedIn);
}

TEST_F(UserLoginViewControllerTest, TheScreenLooksAsSpecified) {
    kit()->setInstalled("qq", true);
    setDefault("Last_Mobile_Number", "13900001111");
    open();
    EXPECT_EQ(field("请输入手机号码")->text(), "13900001111");
    auto shot = render("sign-in");
    ASSERT_TRUE(shot);
    auto* pw = field("请输入密码");
    const pf::Rect f = pw->convertRect_toView(pw->bounds(), nullptr);
    EXPECT_TRUE(regionShows(*shot, around(f.midX(), f.midY() - 10), pf::Color::rgb(174, 223, 247), {0.12}));
    EXPECT_EQ(pw->tag(), 888);
    EXPECT_TRUE(findByText(window(), "其他方式登录"));
}
