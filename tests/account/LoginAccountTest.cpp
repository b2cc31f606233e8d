#include "account/LoginAccount.h"

#include "records/PersonManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/XmlDictionary.h"
#include "platform/sdk/Analytics.h"
#include "records/HReportSql3.h"
#include "services/ServiceStore.h"
#include "tests/services/ServiceTestSupport.h"
#include "tools/OperatorReplies.h"

namespace {

namespace ops = operator_replies;
using Text = std::optional<std::string>;

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// The ConsultantLoginResult of a reply, read the way the asynchronous sign-in reads it.
pf::Value loginResult(const std::string& envelope) {
    auto doc = pf::XmlDictionary::dictionaryFromXml(envelope);
    const pf::Value* v = doc ? doc->get("soap:Envelope") : nullptr;
    for (const char* k : {"soap:Body", "ConsultantLoginResponse", "ConsultantLoginResult"}) v = v ? v->get(k) : nullptr;
    return v ? *v : pf::Value();
}

std::vector<std::string> members(const char* account = ops::kAccount) {
    std::vector<std::string> out;
    for (const auto& p : PersonManager::sharedManager().allPersonWithPersonHYBH(std::string(account)))
        out.push_back(p->personId().value_or("-") + ":" + p->name().value_or("-"));
    return out;
}

class LoginAccountTest : public servicetest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey("KEY");
        answerSoap("YHJK_BGLR.asmx", "GetMemberList", ops::family());
        answerSoap("YHJK_BGLR.asmx", "GetReportList", ops::holderReports());
    }

    void signIn(const std::string& hybh = ops::kAccount) {
        LoginAccount::loginAccountUserInformationDictionary(loginResult(ops::signIn(hybh)), std::string(ops::kMobile),
                                                            std::string(ops::kPassword));
    }
    std::size_t requestsFor(const std::string& method) {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            if (r.header("SOAPAction").value_or("").find(method) != std::string::npos) ++n;
        return n;
    }
    // Waits until the member list was answered and its report synchronisation ran.
    bool settled(std::size_t reportLists = 1) {
        return waitFor([&] { return requestsFor("GetReportList") >= reportLists; }) && (drain(), true);
    }
};

TEST_F(LoginAccountTest, PasswordSignInStoresTheStateAndFillsMembersAndReports) {
    signIn();

    // Signed in at once; the password is a secret, the login key moves to its own store.
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());
    EXPECT_EQ(defaults().stringForKey("SQL__LOCAL_HYBH"), ops::kAccount);
    EXPECT_EQ(defaults().stringForKey("APP_Mobile_Number"), ops::kMobile);
    EXPECT_FALSE(defaults().objectForKey("APP_Register_PassWord"));
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), ops::kPassword);
    EXPECT_EQ(ServiceStore::loginKey(), "0B8E3C51-7D2A-4F6E-9C14-5A3D2E8F7B60");
    EXPECT_EQ(defaults().integerForKey("HealthReport_SelectedTag"), 0);

    const pf::Value stored = defaults().objectForKey("DoctorDict").value_or(pf::Value());
    EXPECT_EQ(stored.text("XM"), "张伟");
    EXPECT_FALSE(stored.get("GUID"));
    // QQHM arrived as nil: both it and the e-mail go.
    EXPECT_FALSE(stored.get("DZYX"));
    EXPECT_FALSE(stored.get("QQHM"));

    ASSERT_TRUE(settled());
    EXPECT_EQ(requestsFor("GetMemberList"), 1u);
    EXPECT_EQ(members(), (std::vector<std::string>{"1001:张伟", "1002:刘芳", "1003:张小明"}));
    const auto counts = defaults().arrayForKey("Return_Report_Number").value_or(pf::Array{});
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].text("CYBH"), "1001");
    EXPECT_EQ(counts[0].text("BGSL"), "3");
    EXPECT_EQ(defaults().arrayForKey("AllMember_UpdateTime_List")->size(), 3u);
    // The holder's report list was asked for his server number and stored.
    const auto request = server.requests().back();
    EXPECT_NE(request.bodyText().find("<CYBH>1001</CYBH>"), std::string::npos);
    EXPECT_EQ(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(ops::kAccount)).size(), 3u);
}

TEST_F(LoginAccountTest, NullsAndTheLoginKeyAreHandledBeforeStoring) {
    struct Case {
        const char* name;
        pf::Dict reply;
        bool keepsMail;
    } cases[] = {
        {"QQHM null", {{"HYBH", pf::Value("H")}, {"DZYX", pf::Value("a@b.cn")}, {"QQHM", pf::Value()}}, false},
        {"DZYX nil element",
         {{"HYBH", pf::Value("H")}, {"DZYX", pf::Value(pf::Dict{{"_xsi:nil", pf::Value("true")}})},
          {"QQHM", pf::Value("1")}},
         false},
        {"both texts", {{"HYBH", pf::Value("H")}, {"DZYX", pf::Value("a@b.cn")}, {"QQHM", pf::Value("1")}}, true},
    };
    for (const auto& c : cases) {
        pf::Dict reply = c.reply;
        reply.set("ZPURL", pf::Value());
        reply.set("GUID", pf::Value("K"));
        const pf::Dict out = LoginAccount::storableReply(pf::Value(reply));
        EXPECT_EQ(out.contains("DZYX"), c.keepsMail) << c.name;
        EXPECT_EQ(out.contains("QQHM"), c.keepsMail) << c.name;
        EXPECT_EQ(out.find("ZPURL")->description(), "") << c.name;  // other nulls become ""
        EXPECT_FALSE(out.contains("GUID")) << c.name;
    }
}

TEST_F(LoginAccountTest, AnEmptyOrNullTextLoginKeyLeavesTheStoredKeyAlone) {
    for (const char* guid : {"", "(null)"}) {
        pf::Dict reply{{"HYBH", pf::Value("HY9")}, {"GUID", pf::Value(guid)}};
        LoginAccount::thirdLoginAccountUserInformationDictionary(pf::Value(reply), std::string("139"));
        EXPECT_EQ(ServiceStore::loginKey(), "KEY") << guid;
    }
}

TEST_F(LoginAccountTest, TheSameAccountSignedInAgainOnlyRefreshesItsFirstMember) {
    signIn();
    ASSERT_TRUE(settled());
    server.clear();

    signIn();
    // Blocking: the report list was asked for before the call returned; no member list.
    EXPECT_EQ(requestsFor("GetMemberList"), 0u);
    EXPECT_EQ(requestsFor("GetReportList"), 1u);
    EXPECT_NE(server.requests().back().bodyText().find("<CYBH>1001</CYBH>"), std::string::npos);
}

TEST_F(LoginAccountTest, ADifferentAccountWhileSignedInAsksForItsOwnMembers) {
    signIn();
    ASSERT_TRUE(settled());
    server.clear();

    answerSoap("YHJK_BGLR.asmx", "GetMemberList",
               ops::soap("GetMemberList", ops::status(0, "成功") + "<MemberList>" +
                                              ops::member("2001", "王芳", "女", "19900101", "自己", "0", "0", "HY2") +
                                              "</MemberList>"));
    signIn("HY2");
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestsFor("GetMemberList"), 1u);
    EXPECT_EQ(members("HY2"), std::vector<std::string>{"2001:王芳"});
    EXPECT_EQ(members().size(), 3u);  // the first account's members stay where they were
}

TEST_F(LoginAccountTest, AMemberListWithoutHolderWritesHimFromTheReply) {
    // One member, as a single element, none of relation "0".
    answerSoap("YHJK_BGLR.asmx", "GetMemberList",
               ops::soap("GetMemberList", ops::status(0, "成功") + "<MemberList>" +
                                              ops::member("1002", "刘芳", "女", "19830917", "夫妻", "1", "1") +
                                              "</MemberList>"));
    signIn();
    ASSERT_TRUE(settled());
    EXPECT_EQ(members(), (std::vector<std::string>{"0:自己", "1002:刘芳"}));
    EXPECT_NE(server.requests().back().bodyText().find("<CYBH>0</CYBH>"), std::string::npos);
    auto holder = PersonManager::sharedManager().personInfoWithPersonId(std::string("0"), std::string(ops::kAccount));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->personCSNY(), "1981年04月12日");
    EXPECT_EQ(holder->age(), 36);  // 2016 - 1981 + 1
}

TEST_F(LoginAccountTest, AHolderReadBeforeTheMemberListCameIsListedOnceAndTheStoreAnnouncesTheList) {
    // What an observer of the member store finds each time it is told of a change.
    std::vector<std::vector<std::string>> told;
    pf::NotificationCenter::defaultCenter().addObserver(this, PersonManager::kMembersDidChangeNotification,
                                                        [&](const pf::Notification&) { told.push_back(members()); });
    signIn();
    // A screen reads the members before the list is answered: the holder is made from the reply.
    EXPECT_EQ(members(), std::vector<std::string>{"0:自己"});
    ASSERT_TRUE(settled());
    const std::vector<std::string> family{"1001:张伟", "1002:刘芳", "1003:张小明"};
    EXPECT_EQ(members(), family);
    EXPECT_EQ(defaults().arrayForKey("AllMember_UpdateTime_List")->size(), 3u);
    // Told once per turn of the main queue (the holder's entry, the whole list), the last
    // time with the family in.
    ASSERT_FALSE(told.empty());
    EXPECT_LE(told.size(), 2u);
    EXPECT_EQ(told.back(), family);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(LoginAccountTest, ARefusedOrLateMemberListChangesNothing) {
    answerSoap("YHJK_BGLR.asmx", "GetMemberList", ops::soap("GetMemberList", ops::status(1, "失败")));
    signIn();
    ASSERT_TRUE(server.waitForRequests(1));
    waitFor([&] { return false; }, 0.3);
    EXPECT_TRUE(members().size() <= 1u);  // at most the holder that an empty store builds
    EXPECT_FALSE(defaults().objectForKey("Return_Report_Number"));
    EXPECT_EQ(requestsFor("GetReportList"), 0u);
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());  // the sign-in stands

    // An answer arriving after the member signed out is dropped.
    server.clear();
    answerSoap("YHJK_BGLR.asmx", "GetMemberList", ops::family());
    defaults().setObject(pf::Value("0"), "isload");
    defaults().removeObjectForKey("SQL__LOCAL_HYBH");
    LoginAccount::upateMembersListWithLocalHYBH(Text(), std::string(ops::kAccount), pf::Value(pf::Dict{}));
    ASSERT_TRUE(server.waitForRequests(1));
    waitFor([&] { return false; }, 0.3);
    EXPECT_FALSE(defaults().objectForKey("Return_Report_Number"));
}

TEST_F(LoginAccountTest, SocialSignInKeepsTheStoredPassword) {
    pf::SecureStore::shared().set(SignInKey::kPassword, "old");
    pf::Dict reply{{"HYBH", pf::Value(ops::kAccount)}, {"SJHM", pf::Value(ops::kMobile)}};
    LoginAccount::thirdLoginAccountUserInformationDictionary(pf::Value(reply), std::string(ops::kMobile));
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), "old");
    EXPECT_EQ(defaults().stringForKey("isload"), "1");
}

TEST_F(LoginAccountTest, BlockingSignInAnswersAndStoresOnlyOnSuccess) {
    answerSoap("Consultant.asmx", "ConsultantLogin", ops::signInRefused());
    EXPECT_FALSE(LoginAccount::loginAccountWithUserMobile(std::string(ops::kMobile), std::string(""),
                                                          std::string("bad")));
    EXPECT_FALSE(defaults().objectForKey("isload"));
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kPassword));

    answerSoap("Consultant.asmx", "ConsultantLogin", ops::signIn());
    EXPECT_TRUE(LoginAccount::loginAccountWithUserMobile(std::string(ops::kMobile), std::string(""),
                                                         std::string(ops::kPassword)));
    EXPECT_EQ(defaults().stringForKey("SQL__LOCAL_HYBH"), ops::kAccount);
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), ops::kPassword);
    const auto sent = requestsTo("Consultant.asmx");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent.back().bodyText().find("<HYMM>zw123456</HYMM>"), std::string::npos);
    auto events = pf::InProcessAnalytics::installed()->calls();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& c) { return c.name == "Regist4"; }));
}

TEST_F(LoginAccountTest, SignedInFlagFirstPhoneAndTagTexts) {
    for (auto [value, expected] : std::initializer_list<std::pair<const char*, bool>>{
             {"1", true}, {"0", false}, {"", false}, {nullptr, false}}) {
        if (value) defaults().setObject(pf::Value(value), "isload");
        else defaults().removeObjectForKey("isload");
        EXPECT_EQ(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes(), expected) << (value ? value : "missing");
    }

    defaults().setObject(pf::Value("13800138000"), "APP_Mobile_Number");
    EXPECT_FALSE(LoginAccount::judgePhone());  // nothing saved first
    defaults().setObject(pf::Value("13900000000"), "Save_First_MobileNumber");
    EXPECT_FALSE(LoginAccount::judgePhone());
    defaults().setObject(pf::Value(pf::Dict{{"SJHM", pf::Value("13900000000")}}), "DoctorDict");
    EXPECT_TRUE(LoginAccount::judgePhone());
    defaults().setObject(pf::Value("13800138000"), "Save_First_MobileNumber");
    EXPECT_TRUE(LoginAccount::judgePhone());

    EXPECT_EQ(LoginAccount::getTSBQContentUseString(std::string("a=1,b=2")), "1,2");
    EXPECT_EQ(LoginAccount::getTSBQContentUseString(std::string("k=v=w,x,y=")), "v=w,");
}

}  // namespace
