/*
 * Signs a seeded member out through each route the app has and reads back what is left in the user
 * defaults, the secure store, the push client and the messaging record. SetUp fills these shared
 * stores with values a sign-out must either change or leave alone, and each test then runs one
 * route and compares. Order is checked from inside notification observers, which look at the
 * stores while the sign-out is still under way. Two steps finish later: the messaging reset waits
 * for the logout's answer, and the sign-out begun by the service layer waits for the main loop to
 * be drained.
 */
#include "account/CancelLogin.h"

#include "account/LoginAccount.h"
#include "chat/IMGlobalInfo.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/sdk/PushClient.h"
#include "services/GetGUID.h"
#include "services/ServiceStore.h"
#include "tests/support/AppTest.h"

namespace {

pf::UserDefaults& userDefaults() { return pf::UserDefaults::standard(); }

class CancelLoginTest : public pf::test::AppTest {
protected:
    // Every seeded value differs from what a sign-out writes, such as isload "1" against "0" and
    // MY_Account_Money "12.50" against "0", so an assertion cannot pass on an untouched key. Rand,
    // Save_First_MobileNumber and the gesture pattern are here to prove they survive.
    void SetUp() override {
        AppTest::SetUp();
        auto& d = userDefaults();
        d.setObject(pf::Value("1"), "isload");
        d.setObject(pf::Value(pf::Dict{{"HYBH", pf::Value("HY1")}}), "DoctorDict");
        d.setObject(pf::Value("HY1"), "SQL__LOCAL_HYBH");
        d.setObject(pf::Value("13800138000"), "APP_Mobile_Number");
        d.setObject(pf::Value("2"), "LoginAccount_Success_Back");
        d.setObject(pf::Value("12.50"), "MY_Account_Money");
        d.setObject(pf::Value("1"), "IS_ThirdLogin");
        d.setObject(pf::Value(pf::Array{pf::Value("")}), "AllMember_UpdateTime_List");
        d.setObject(pf::Value("8,YHNL,IOS,V3.7"), "Rand");
        d.setObject(pf::Value("13800138000"), "Save_First_MobileNumber");
        pf::SecureStore::shared().set(SignInKey::kPassword, "pw");
        pf::SecureStore::shared().set(SignInKey::kAccessToken, "token");
        pf::SecureStore::shared().set(SignInKey::kGesturePattern, "1235789");
        // Read back through ServiceStore::loginKey(), which tells the two routes apart:
        // didCancelLogin keeps "KEY", signOutAndDropLoginKey removes it.
        GetGUID::RefreshGUIDWithString(std::string("KEY"));
        auto& im = IMGlobalInfo::sharedLoginInfo();
        im.setIsAutoLogin(true);
        im.setUserName(std::string("张伟"));
        im.setUserIcon(std::string("http://img/a.png"));
    }

    // What the keys say when a notification arrives, and which identities are reset by then.
    struct Seen {
        // Copied inside the observer, because by the time didCancelLogin returns the later steps
        // have run and the order can no longer be seen.
        std::string name, isload;
        // The first three are true while their key still exists; the last two are true once the
        // client has recorded the call.
        bool doctorDict, member, thirdLogin, pushReset, imSignedOut;
    };
};

// Checks order first, through the two snapshots, then the end state, then the messaging reset that
// needs an answer.
TEST_F(CancelLoginTest, ResetsTheSignInKeysInOrderAndPostsBothNotifications) {
    std::vector<Seen> seen;
    for (const char* name : {"Notification_User_LoginOut", "YOUZAN_User_LoginOut"}) {
        pf::NotificationCenter::defaultCenter().addObserver(this, name, [&seen](const pf::Notification& n) {
            auto& d = userDefaults();
            // The "-" keeps a missing isload apart from a written "0"; the sign-out must write the
            // key, not remove it.
            seen.push_back({n.name, d.stringForKey("isload").value_or("-"), bool(d.objectForKey("DoctorDict")),
                            bool(d.objectForKey("SQL__LOCAL_HYBH")), bool(d.objectForKey("IS_ThirdLogin")),
                            !pf::InProcessPushClient::installed()->calls("setTags").empty(),
                            !pf::InProcessInstantMessagingClient::installed()->calls("logout").empty()});
            // Removed in both observers, so the "1" found at the end can only come from a write
            // made after the second notification.
            d.removeObjectForKey("MObile_number_Resign");
        });
    }

    CancelLogin::didCancelLogin();

    // Must stop the test here, since the next lines index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "Notification_User_LoginOut");
    EXPECT_EQ(seen[1].name, "YOUZAN_User_LoginOut");
    for (const auto& s : seen) {
        EXPECT_EQ(s.isload, "0");
        EXPECT_FALSE(s.doctorDict || s.member || s.thirdLogin);
        EXPECT_TRUE(s.pushReset);      // the push reset comes before the notifications
        EXPECT_FALSE(s.imSignedOut);   // instant messaging is the last step
    }

    auto& d = userDefaults();
    EXPECT_FALSE(d.objectForKey("APP_Mobile_Number"));
    EXPECT_FALSE(d.objectForKey("LoginAccount_Success_Back"));
    EXPECT_FALSE(d.objectForKey("AllMember_UpdateTime_List"));
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kPassword));
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kAccessToken));
    EXPECT_EQ(d.stringForKey("MY_Account_Money"), "0");
    EXPECT_EQ(d.stringForKey("MObile_number_Resign"), "1");  // written again after the observers
    EXPECT_EQ(d.stringForKey("YHNL_Auto_popNameView"), "nil");
    EXPECT_EQ(d.stringForKey("HRSQL_Update_Time_Str"), "2010-11-14 16:26:36");
    // Kept: the login key, the random tag, the first mobile and the gesture pattern.
    EXPECT_EQ(ServiceStore::loginKey(), "KEY");
    EXPECT_EQ(d.stringForKey("Rand"), "8,YHNL,IOS,V3.7");
    EXPECT_EQ(d.stringForKey("Save_First_MobileNumber"), "13800138000");
    EXPECT_EQ(pf::SecureStore::shared().get(SignInKey::kGesturePattern), "1235789");

    auto push = pf::InProcessPushClient::installed()->calls("setTags");
    // One call carrying an empty alias and an empty tag list is how the device is detached from
    // the member; a second call would mean the reset ran twice.
    ASSERT_EQ(push.size(), 1u);
    EXPECT_EQ(push[0].argument.text("alias"), "");
    EXPECT_EQ(push[0].argument.get("tags")->array()->size(), 0u);

    // The messaging record is reset when the service reports the end of the sign-out,
    // whatever its outcome.
    EXPECT_TRUE(IMGlobalInfo::sharedLoginInfo().isAutoLogin());
    // An error answer is used on purpose: the record must be cleared even when the logout fails.
    // Until this answer isAutoLogin stays true, as just checked.
    ASSERT_TRUE(pf::InProcessInstantMessagingClient::installed()->answerLogout(pf::ImError{500, "offline"}));
    ASSERT_TRUE(waitFor([] { return !IMGlobalInfo::sharedLoginInfo().isAutoLogin(); }));
    EXPECT_FALSE(IMGlobalInfo::sharedLoginInfo().userName());
    EXPECT_FALSE(IMGlobalInfo::sharedLoginInfo().userIcon());
}

TEST_F(CancelLoginTest, SigningOutTwiceRunsEveryStepAgain) {
    CancelLogin::didCancelLogin();
    int posts = 0;
    // Added after the first sign-out, so posts counts the second alone and must be 1, whereas the
    // setTags calls add up over both to 2.
    pf::NotificationCenter::defaultCenter().addObserver(this, "YOUZAN_User_LoginOut",
                                                        [&posts](const pf::Notification&) { ++posts; });
    // Without this removal the "nil" left by the first run would satisfy the last check even if
    // the second run skipped that step.
    userDefaults().removeObjectForKey("YHNL_Auto_popNameView");
    CancelLogin::didCancelLogin();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(userDefaults().stringForKey("isload"), "0");
    EXPECT_EQ(userDefaults().stringForKey("YHNL_Auto_popNameView"), "nil");
    EXPECT_EQ(pf::InProcessPushClient::installed()->calls("setTags").size(), 2u);
}

TEST_F(CancelLoginTest, ASessionTheServerEndsIsTheSameSignOutWhileAMemberIsHeld) {
    int signOuts = 0;
    pf::NotificationCenter::defaultCenter().addObserver(this, CancelLogin::kDidSignOutNotification,
                                                        [&signOuts](const pf::Notification&) { ++signOuts; });
    // The blocking client found the sign-in lost while the member's screens are open.
    ServiceStore::signOutAndDropLoginKey();
    // The sign-out is queued rather than run inside the call, so the count moves from 0 to 1 only
    // after drain().
    EXPECT_EQ(signOuts, 0) << "not while the caller still reads its reply";
    drain();
    EXPECT_EQ(signOuts, 1);
    auto& d = userDefaults();
    EXPECT_FALSE(d.objectForKey("SQL__LOCAL_HYBH"));
    EXPECT_FALSE(d.objectForKey("DoctorDict"));
    EXPECT_FALSE(d.objectForKey("APP_Mobile_Number"));
    EXPECT_FALSE(pf::SecureStore::shared().get(SignInKey::kPassword));
    EXPECT_EQ(pf::InProcessPushClient::installed()->calls("setTags").size(), 1u);
    EXPECT_FALSE(ServiceStore::loginKey());

    // Nobody is held now: a refusal of an anonymous call signs nobody out.
    ServiceStore::signOutAndDropLoginKey();
    drain();
    // The first pass removed SQL__LOCAL_HYBH, so the second finds no member and the count stays at
    // 1.
    EXPECT_EQ(signOuts, 1);
}

TEST_F(CancelLoginTest, ScreenVariantsKeepTheLastAccountAndDifferInTheirSteps) {
    struct Case {
        const char* name;
        CancelLogin::Variant variant;
        bool hadAccount;
    } cases[] = {
        {"gesture lock", CancelLogin::gestureLockVariant(), true},
        {"personal information", CancelLogin::personalInformationVariant(), true},
        {"gesture lock, no account", CancelLogin::gestureLockVariant(), false},
    };
    for (const auto& c : cases) {
        // Each case needs fresh stores and clients, as the counts of exactly one call below would
        // otherwise grow with every pass; TearDown at the end of the loop pairs with this.
        SetUp();
        // A leftover from an earlier account. With a member signed in it must become "HY1"; with
        // none it must be gone, not stay "HY0".
        userDefaults().setObject(pf::Value("HY0"), "local_HYBH");
        if (!c.hadAccount) userDefaults().removeObjectForKey("SQL__LOCAL_HYBH");
        // Records whether logout had been called when the notification arrived, which must match
        // the variant's imAfterThirdLogin.
        bool imBeforeNotification = false;
        pf::NotificationCenter::defaultCenter().addObserver(this, "Notification_User_LoginOut",
                                                            [&](const pf::Notification&) {
            imBeforeNotification = !pf::InProcessInstantMessagingClient::installed()->calls("logout").empty();
            // Cleared here so that its presence afterwards shows whether this variant writes it
            // again, as resignAgain says.
            userDefaults().removeObjectForKey("MObile_number_Resign");
        });
        pf::Log::startCapture();
        CancelLogin::signOut(c.variant);
        const auto lines = pf::Log::stopCapture();

        EXPECT_EQ(userDefaults().stringForKey("local_HYBH"), c.hadAccount ? std::optional<std::string>("HY1") : std::nullopt)
            << c.name;
        EXPECT_EQ(imBeforeNotification, c.variant.imAfterThirdLogin) << c.name;
        EXPECT_EQ(userDefaults().objectForKey("MObile_number_Resign").has_value(), c.variant.resignAgain) << c.name;
        // SetUp stored an array under this key, so the (null) in the log shows it was already
        // removed when the line was written.
        EXPECT_TRUE(std::count(lines.begin(), lines.end(), "AllMember_UpdateTime_List is (null)")) << c.name;
        // Every variant ends the push and messaging identities.
        EXPECT_EQ(pf::InProcessPushClient::installed()->calls("setTags").size(), 1u) << c.name;
        EXPECT_EQ(pf::InProcessInstantMessagingClient::installed()->calls("logout").size(), 1u) << c.name;
        // The observer holds a reference to this pass's imBeforeNotification, so it must go before
        // that variable does.
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        TearDown();
    }
}

}  // namespace
