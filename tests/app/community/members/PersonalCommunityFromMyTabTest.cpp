// 个人社区 on 我的: signed in it opens the member's community centre, signed out the sign-in.
#include "community/circles/ShareData.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "doors/AccountDoors.h"
#include "personal/PersonalCenterVC.h"
#include "tests/community/circles/CommunityTestSupport.h"

namespace {

using namespace communitytest;
using pf::test::navigationStackClassNames;

// Signs a member in and serves the community's replies: the lookup that turns the account into a
// community user, then the centre's details and score. The lookup reply must be in place before
// the entry is tapped.
class PersonalCommunityFromMyTabTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        ShareData::resetForTesting();
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}});
        serve("getUserId_User.do", signInReply(pf::Value(10086), pf::Value("阿伟")));
        serve("getPersonCenterInfo_PersonalCenter.do",
              pf::Value(pf::Dict{{"result", pf::Value("success")},
                                 {"userInfo", pf::Value(pf::Dict{{"user_name", pf::Value("阿伟")}})}}));
        serve("getPersonScore_PersonalCenter.do", pf::Value(pf::Dict{}));
    }
    std::string front() { return navigationStackClassNames(window()).back(); }
};

// Taps the same entry twice, once signed in and once signed out, and compares the screen that ends
// up in front.
TEST_F(PersonalCommunityFromMyTabTest, MyTabOpensTheCentreSignedInAndTheSignInScreenSignedOut) {
    showAsRoot(std::make_shared<PersonalCenterVC>(), true);
    ASSERT_TRUE(pf::test::tap(*pf::test::findByText(window(), "个人社区")->superview()));  // the entry around its title
    drain();
    EXPECT_EQ(front(), "QDPesonnalCommunityVC");
    // The centre asks for its details after it has appeared, so the request is waited for before
    // the sign-out changes the state under it.
    ASSERT_TRUE(waitFor([&] { return asked("getPersonCenterInfo_PersonalCenter.do").size() == 1; }));
    drain();
    AccountDoors::installed().signOut();
    drain();
    // A fresh tab as root drops the centre opened before, so the screen found in front next comes
    // from the second tap.
    showAsRoot(std::make_shared<PersonalCenterVC>(), true);
    ASSERT_TRUE(pf::test::tap(*pf::test::findByText(window(), "个人社区")->superview()));  // the entry around its title
    drain();
    const auto stack = navigationStackClassNames(window());
    EXPECT_EQ(stack.back(), "UserLoginViewController");
    // The one lookup belongs to the signed-in tap; signed out, the entry goes to the sign-in
    // without asking the community.
    EXPECT_EQ(asked("getUserId_User.do").size(), 1u);
}

}  // namespace
