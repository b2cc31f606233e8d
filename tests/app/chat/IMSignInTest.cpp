#include "chat/IMSignIn.h"

#include "app/InstallDoors.h"
#include "chat/IMGlobalInfo.h"
#include "doors/AccountDoors.h"
#include "foundation/Configuration.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/AppTest.h"

namespace {

class IMSignInTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("1"), "isload");
        d.setObject(pf::Value("HY77"), "SQL__LOCAL_HYBH");
        d.setObject(pf::Value(pf::Dict{{"XM", pf::Value("张伟")}, {"ZPURL", pf::Value("http://p/z.png")}}), "DoctorDict");
    }
    std::shared_ptr<pf::InProcessInstantMessagingClient> im() { return pf::InProcessInstantMessagingClient::installed(); }
    // Runs the sign-in and answers it; the outcome once it reached the main queue.
    std::optional<IMSignIn::Outcome> signInAnswered(std::optional<pf::ImError> answer) {
        std::optional<IMSignIn::Outcome> outcome;
        IMSignIn::signInIfNeeded([&](IMSignIn::Outcome o) { outcome = o; });
        if (answer) {
            EXPECT_TRUE(im()->answerLogin(*answer));
            im()->flush();
            EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        }
        return outcome;
    }
    const IMGlobalInfo& info() { return IMGlobalInfo::sharedLoginInfo(); }
};

TEST_F(IMSignInTest, AnsweredTwoHundredSignsInWithTheAccountAndItsNameAndPhoto) {
    Configuration::shared().set("Kit.IM.AppKey", "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(signInAnswered(pf::ImError{}), IMSignIn::Outcome::SignedIn);
    const auto login = im()->lastLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->userName, "HY77");
    EXPECT_EQ(login->appKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(login->appToken, Configuration::shared().string("Kit.IM.AppToken"));
    EXPECT_EQ(login->authType, 1);
    EXPECT_EQ(login->mode, 1);
    ASSERT_EQ(im()->calls("environment").size(), 1u);
    EXPECT_TRUE(info().isAutoLogin());
    EXPECT_EQ(info().userName(), "张伟");
    EXPECT_EQ(info().userIcon(), "http://p/z.png");

    // Already in: answered at once, nothing asked of the service.
    EXPECT_EQ(signInAnswered(std::nullopt), IMSignIn::Outcome::SignedIn);
    EXPECT_EQ(im()->calls("login").size(), 1u);
}

TEST_F(IMSignInTest, AnotherCodeLeavesTheMemberOut) {
    EXPECT_EQ(signInAnswered(pf::ImError{500, "busy"}), IMSignIn::Outcome::Refused);
    EXPECT_FALSE(info().isAutoLogin());
    EXPECT_EQ(info().userName(), std::nullopt);
}

TEST_F(IMSignInTest, NoSignedInMemberAsksNothing) {
    struct Case {
        const char* isload;
        const char* member;
    };
    for (const Case& c : {Case{"0", "HY77"}, Case{"1", ""}}) {
        pf::UserDefaults::standard().setObject(pf::Value(c.isload), "isload");
        pf::UserDefaults::standard().setObject(pf::Value(c.member), "SQL__LOCAL_HYBH");
        EXPECT_EQ(signInAnswered(std::nullopt), IMSignIn::Outcome::SignedOut) << c.isload << "/" << c.member;
        EXPECT_TRUE(im()->calls("login").empty());
        EXPECT_FALSE(info().isAutoLogin());
    }
}

TEST_F(IMSignInTest, TheRecordIsWrittenOnTheMainQueueOnly) {
    IMSignIn::signInIfNeeded();
    ASSERT_TRUE(im()->answerLogin());
    im()->flush();  // answered on the client's thread; the record waits for the main queue
    EXPECT_FALSE(info().isAutoLogin());
    drain();
    EXPECT_TRUE(info().isAutoLogin());
}

TEST_F(IMSignInTest, TheChatFollowsTheAccountsNoticesAlone) {
    // The test kit dropped every observer before this test: the chat observes again all the
    // same.
    auto& center = pf::NotificationCenter::defaultCenter();
    center.post(AccountDoors::kDidSignInNotification);
    ASSERT_EQ(im()->calls("login").size(), 1u);
    EXPECT_EQ(im()->lastLogin()->userName, "HY77");
    ASSERT_TRUE(im()->answerLogin());
    im()->flush();
    ASSERT_TRUE(waitFor([&] { return info().isAutoLogin(); }));
    EXPECT_EQ(info().userName(), "张伟");
    EXPECT_EQ(info().userIcon(), "http://p/z.png");

    // The account's sign-out notice alone leaves the identity until the service let it go.
    center.post(AccountDoors::kDidSignOutNotification);
    EXPECT_TRUE(info().isAutoLogin());
    center.post(AccountDoors::kMessagingDidSignOutNotification);
    EXPECT_FALSE(info().isAutoLogin());
    EXPECT_EQ(info().userName(), std::nullopt);
    EXPECT_EQ(info().userIcon(), std::nullopt);

    // Installing the doors once more (a new application delegate) adds no second observer.
    app_doors::installAll();
    center.post(AccountDoors::kDidSignInNotification);
    EXPECT_EQ(im()->calls("login").size(), 2u);
}

}  // namespace
