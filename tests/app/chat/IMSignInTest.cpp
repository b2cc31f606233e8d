// The chat follows the account's notices of signing in and out through the observers the
// application's install of the doors adds, once however often it installs them.
#include "app/InstallDoors.h"
#include "doors/AccountDoors.h"
#include "platform/core/NotificationCenter.h"
#include "tests/chat/MessagingSignInFixture.h"

namespace {

using IMSignInTest = chattest::MessagingSignInTest;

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
