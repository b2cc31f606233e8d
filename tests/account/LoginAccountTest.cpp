/*
 * Checks what a sign-in leaves in the defaults, the secure store and the login key, for the
 * password, social and blocking ways in. Some tests hand a reply dictionary directly to
 * LoginAccount, others let the scripted service answer over SOAP. The order inside a test matters:
 * a reply is scripted before the call that fetches it, and refusals are tried while nothing is
 * stored yet, so a missing value proves that nothing was written.
 */
#include "tests/account/LoginAccountFixture.h"

using namespace accounttest;

namespace {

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
    // "(null)" is a text of six characters, not a null, so a check for emptiness alone would let
    // it replace the key.
    for (const char* guid : {"", "(null)"}) {
        pf::Dict reply{{"HYBH", pf::Value("HY9")}, {"GUID", pf::Value(guid)}};
        LoginAccount::thirdLoginAccountUserInformationDictionary(pf::Value(reply), std::string("139"));
        EXPECT_EQ(ServiceStore::loginKey(), "KEY") << guid;
    }
}

TEST_F(LoginAccountTest, ARefusedOrLateMemberListChangesNothing) {
    // Replaces the successful list from SetUp, and must do so before signIn sets off the request.
    answerSoap("YHJK_BGLR.asmx", "GetMemberList", ops::soap("GetMemberList", ops::status(1, "失败")));
    signIn();
    ASSERT_TRUE(server.waitForRequests(1));
    // The condition never holds, so this waits the full 0.3 seconds and gives an unwanted
    // follow-up time to show itself.
    waitFor([&] { return false; }, 0.3);
    EXPECT_TRUE(members().size() <= 1u);  // at most the holder that an empty store builds
    EXPECT_FALSE(loginDefaults().objectForKey("Return_Report_Number"));
    EXPECT_EQ(requestsFor("GetReportList"), 0u);
    EXPECT_TRUE(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes());  // the sign-in stands

    // An answer arriving after the member signed out is dropped.
    server.clear();
    answerSoap("YHJK_BGLR.asmx", "GetMemberList", ops::family());
    // Puts the store in the signed-out state before the call. The request still goes out, as the
    // wait below requires, but its answer must not be stored.
    loginDefaults().setObject(pf::Value("0"), "isload");
    loginDefaults().removeObjectForKey("SQL__LOCAL_HYBH");
    LoginAccount::upateMembersListWithLocalHYBH(Text(), std::string(ops::kAccount), pf::Value(pf::Dict{}));
    ASSERT_TRUE(server.waitForRequests(1));
    waitFor([&] { return false; }, 0.3);
    EXPECT_FALSE(loginDefaults().objectForKey("Return_Report_Number"));
}

TEST_F(LoginAccountTest, SocialSignInKeepsTheStoredPassword) {
    // A social reply carries no password, so the earlier one must survive while the signed-in flag
    // is still set.
    pf::SecureStore::shared().set(SignInKey::kPassword, "old");
    pf::Dict reply{{"HYBH", pf::Value(ops::kAccount)}, {"SJHM", pf::Value(ops::kMobile)}};
    LoginAccount::thirdLoginAccountUserInformationDictionary(pf::Value(reply), std::string(ops::kMobile));
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), "old");
    EXPECT_EQ(loginDefaults().stringForKey("isload"), "1");
}

TEST_F(LoginAccountTest, BlockingSignInAnswersAndStoresOnlyOnSuccess) {
    answerSoap("Consultant.asmx", "ConsultantLogin", ops::signInRefused());
    EXPECT_FALSE(LoginAccount::loginAccountWithUserMobile(std::string(ops::kMobile), std::string(""),
                                                          std::string("bad")));
    EXPECT_FALSE(loginDefaults().objectForKey("isload"));
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kPassword));

    answerSoap("Consultant.asmx", "ConsultantLogin", ops::signIn());
    EXPECT_TRUE(LoginAccount::loginAccountWithUserMobile(std::string(ops::kMobile), std::string(""),
                                                         std::string(ops::kPassword)));
    EXPECT_EQ(loginDefaults().stringForKey("SQL__LOCAL_HYBH"), ops::kAccount);
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kPassword), ops::kPassword);
    const auto sent = requestsTo("Consultant.asmx");
    // The refused attempt was sent too, so the accepted one is the last of two.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent.back().bodyText().find("<HYMM>zw123456</HYMM>"), std::string::npos);
    auto events = pf::InProcessAnalytics::installed()->calls();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& c) { return c.name == "Regist4"; }));
}

TEST_F(LoginAccountTest, SignedInFlagFirstPhoneAndTagTexts) {
    // nullptr stands for a missing key. Only "1" counts as signed in here; "0", an empty text and
    // a missing flag do not.
    for (auto [value, expected] : std::initializer_list<std::pair<const char*, bool>>{
             {"1", true}, {"0", false}, {"", false}, {nullptr, false}}) {
        if (value) loginDefaults().setObject(pf::Value(value), "isload");
        else loginDefaults().removeObjectForKey("isload");
        EXPECT_EQ(LoginAccount::isLoadNOAndAutoLoadYesOrIsloadYes(), expected) << (value ? value : "missing");
    }

    loginDefaults().setObject(pf::Value("13800138000"), "APP_Mobile_Number");
    EXPECT_FALSE(LoginAccount::judgePhone());  // nothing saved first
    loginDefaults().setObject(pf::Value("13900000000"), "Save_First_MobileNumber");
    // The first saved number may match either source. 13900000000 differs from the current
    // 13800138000 and fails until DoctorDict holds it as SJHM; afterwards 13800138000 matches the
    // current number although DoctorDict differs.
    EXPECT_FALSE(LoginAccount::judgePhone());
    loginDefaults().setObject(pf::Value(pf::Dict{{"SJHM", pf::Value("13900000000")}}), "DoctorDict");
    EXPECT_TRUE(LoginAccount::judgePhone());
    loginDefaults().setObject(pf::Value("13800138000"), "Save_First_MobileNumber");
    EXPECT_TRUE(LoginAccount::judgePhone());

    // Each part between commas gives the text after its first "=". In "k=v=w,x,y=" the first part
    // gives "v=w", "x" has no "=" and is skipped, and "y=" gives an empty text, hence the trailing
    // comma.
    EXPECT_EQ(LoginAccount::getTSBQContentUseString(std::string("a=1,b=2")), "1,2");
    EXPECT_EQ(LoginAccount::getTSBQContentUseString(std::string("k=v=w,x,y=")), "v=w,");
}

}  // namespace
