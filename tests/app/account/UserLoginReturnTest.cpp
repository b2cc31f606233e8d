// What a sign-in sets going in the other subsystems: the screens the opener asked for, the
// shop's member brought up to date before the opener's block runs, the members' reports
// and the instant messaging.
#include "app/SignInRoutes.h"
#include "foundation/SignedInAccount.h"
#include "personal/shop/CacheUserInfo.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "tests/account/UserLoginScreenTest.h"

using namespace accounttest;
using namespace pf::test;

namespace {

// Installs the real routes over the sign-in screen's fixture, so the tests below can follow a
// sign-in into the screens, the shop cache and the messaging client.
class UserLoginReturnTest : public UserLoginViewControllerTest {
protected:
    void SetUp() override {
        UserLoginViewControllerTest::SetUp();
        // Where a sign-in goes on to, as the application installs it at start-up.
        sign_in_routes::install();
    }
};

}  // namespace

// The code left under LoginAccount_Success_Back decides which screen follows. Each row gives the
// whole navigation stack expected afterwards, starting from the opener, a second screen and the
// sign-in on top.
TEST_F(UserLoginReturnTest, ASignInReturnsWhereTheOpenerAsked) {
    answer("IsRegisterByMobile", check("Y", "已注册"));
    answer("ConsultantLogin", accountReply("ConsultantLogin", 0, "登录成功"));
    // Code 2 drops two screens, leaving just the opener. Codes 1, 4, 5 and 6 push their screen
    // above the sign-in, code 3 leaves the sign-in showing, and no code simply closes it.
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
        // The previous pass left the member signed in; clearing the flag makes the check at the
        // end of this pass prove this sign-in.
        pf::UserDefaults::standard().removeObjectForKey("isload");
        // An empty code means the key is not set at all, which is how an opener without a wish
        // looks.
        if (*c.code) setDefault("LoginAccount_Success_Back", c.code);
        int blockCalls = 0;
        std::string shopMember;  // the member number of the shop cache handed to the block
        auto& s = open();
        if (c.block) {
            // The block holds this pass's locals by reference, so it has to run before the pass
            // ends; drain() below gives it the chance.
            s.setLoginBlock([&] {
                ++blockCalls;
                shopMember = CacheUserInfo::sharedManage().bid();
            });
        }
        fill("13900001111", "secret1");
        signIn();
        drain();
        EXPECT_EQ(stack(), c.after) << c.code << c.block;
        // A return code takes precedence over the block: the row with code 6 sets one and still
        // expects 0 calls, while the row with a block and no code expects 1.
        EXPECT_EQ(blockCalls, c.block && !*c.code ? 1 : 0) << c.code;
        if (blockCalls) {
            EXPECT_EQ(shopMember, SignedInAccount::memberNumber().value_or("?")) << "the refreshed shop cache";
        }
        // The code is used up by the sign-in. Left behind, it would steer the next sign-in, whose
        // opener may have asked for nothing.
        EXPECT_FALSE(defaultText("LoginAccount_Success_Back")) << c.code;
        EXPECT_EQ(defaultText("isload"), "1") << c.code;
    }
    EXPECT_EQ(defaultText("isConsulting"), "1");
    EXPECT_EQ(defaultText("Last_Mobile_Number"), "13900001111");
    // The mobile number is remembered for next time under its Last key, but the password has no
    // such copy; it is kept under APP_Register_PassWord.
    EXPECT_FALSE(secret("Last_Mobile_PassWord"));
    EXPECT_EQ(secret("APP_Register_PassWord"), "secret1");
}

// The members and reports a sign-in brings up to date: when they cannot be had the sign-in
// stands, and the member is told after its own word.
TEST_F(UserLoginReturnTest, MembersOrReportsTheSignInCannotHaveAreTold) {
    answer("IsRegisterByMobile", check("Y", "已注册"));
    answer("ConsultantLogin", accountReply("ConsultantLogin", 0, "登录成功"));
    // A successful but empty member list lets the sign-in go on to the reports, so the rows using
    // it test the report request's failures.
    const std::string members = soap("GetMemberList", statusBlock(0, "成功") + "<MemberList></MemberList>");
    const std::string reports = soap("GetReportList", statusBlock(0, "成功"));
    // Each row holds the two reply bodies and the toast expected. An empty or half-cut body counts
    // as a network failure, a status of 1 shows the service's own words, and the last row, where
    // both succeed, expects no toast.
    struct Case {
        std::string members, reports, told;
    } cases[] = {
        {"", reports, "网络不给力"},
        {members.substr(0, members.size() / 2), reports, "网络不给力"},
        {soap("GetMemberList", statusBlock(1, "服务暂停")), reports, "服务暂停"},
        {members, "", "网络不给力"},
        {members, soap("GetReportList", statusBlock(1, "服务暂停")), "服务暂停"},
        {members, reports, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members.substr(0, 60) + " / " + c.reports.substr(0, 60));
        pf::UserDefaults::standard().removeObjectForKey("isload");
        // Both keys go so that each pass starts as a first sign-in. The same account signing in
        // again would just refresh its first member and ask for no member list, and the wait below
        // would fail.
        pf::UserDefaults::standard().removeObjectForKey(SignedInAccount::kMemberNumberKey);
        op.onSoap("GetMemberList", c.members);
        op.onSoap("GetReportList", c.reports);
        open();
        fill("13900001111", "secret1");
        // Requests and toasts add up over the passes, so each pass compares with the counts taken
        // just before its own sign-in.
        const auto before = requestsFor("GetMemberList").size();
        const auto toasts = toastTexts().size();
        signIn();
        ASSERT_TRUE(waitFor([&] { return requestsFor("GetMemberList").size() > before; }));
        // The condition is never true, so the loop runs its full half second. That leaves time for
        // a late or surplus toast to show up before they are counted.
        pf::RunLoop::main().runUntil([] { return false; }, 0.5);
        EXPECT_EQ(toastTexts().size(), toasts + (c.told.empty() ? 0 : 1));
        if (!c.told.empty()) {
            EXPECT_EQ(lastToast(), c.told);
        }
        // Holds for every row: failing to get members or reports does not undo the sign-in.
        EXPECT_EQ(defaultText("isload"), "1");
    }
}

// Calls the messaging sign-in directly, with the account's number and details written by hand, so
// no password sign-in takes part.
TEST_F(UserLoginReturnTest, TheInstantMessagingSignInUsesTheAccount) {
    setDefault("SQL__LOCAL_HYBH", "HY77");
    pf::UserDefaults::standard().setObject(pf::Value(pf::Dict{{"XM", "张伟"}, {"ZPURL", "http://p/z.png"}}), "DoctorDict");
    auto& s = open();
    s.loginVudereveruState();
    drain();
    auto im = pf::InProcessInstantMessagingClient::installed();
    ASSERT_TRUE(im);
    bool loggedIn = false;
    // The client records other calls too, so the login is picked out by name. The flag makes the
    // test fail when there was none, as the checks inside the loop would then not run.
    for (auto& call : im->calls())
        if (call.name == "login") {
            loggedIn = true;
            EXPECT_EQ(call.argument.text("userName"), "HY77");
            // The key is checked by its length alone; a missing one counts as length 0 and fails.
            EXPECT_EQ(call.argument.text("appKey").value_or("").size(), 32u);
        }
    EXPECT_TRUE(loggedIn);
}
