// The chat's sign-in to the messaging service with the signed-in account's number, name and
// portrait, and what it leaves when it is refused or no member is signed in.
#include "chat/IMSignIn.h"

#include "foundation/Configuration.h"
#include "tests/chat/MessagingSignInFixture.h"

namespace {

using IMSignInTest = chattest::MessagingSignInTest;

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

}  // namespace
