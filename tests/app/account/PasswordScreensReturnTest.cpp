// Where the password sign-in goes on to: the screens of the other subsystems the opener
// asked for.
#include "app/SignInRoutes.h"
#include "tests/account/PasswordScreensFixture.h"

using namespace accounttest;
using namespace pf::test;

namespace {

class PasswordScreensTestAcross : public PasswordScreensTest {
protected:
    void SetUp() override {
        PasswordScreensTest::SetUp();
        // Where a sign-in goes on to, as the application installs it at start-up.
        sign_in_routes::install();
    }
};

}  // namespace

TEST_F(PasswordScreensTestAcross, AfterSuccessTheScreenGoesWhereTheOpenerAsked) {
    const struct {
        const char* code;
        std::vector<std::string> below;
        std::vector<std::string> after;
    } cases[] = {
        {"2", {"OpenerScreen", "ReportScreen", "MobileNoViewController"}, {"OpenerScreen", "ReportScreen"}},
        {"2", {"MobileNoViewController"}, {"MobileNoViewController"}},  // fewer than three: the root
        {"3", {"OpenerScreen", "MobileNoViewController"},
         {"OpenerScreen", "MobileNoViewController", "LoginViewController"}},
        {"6", {"OpenerScreen"}, {"OpenerScreen", "LoginViewController", "BGCollectionViewController"}},
        {"1", {"OpenerScreen"}, {"OpenerScreen", "LoginViewController", "NewTopViewController"}},
        {"9", {"OpenerScreen", "MobileNoViewController"}, {"OpenerScreen"}},
    };
    answer("ConsultantLogin", accountReply("ConsultantLogin", 0, "登录成功"));
    for (const auto& c : cases) {
        setDefault("LoginAccount_Success_Back", c.code);
        openSignIn(c.below);
        ASSERT_TRUE(type(passwordField(), "secret1"));
        ASSERT_TRUE(tapText("登录"));
        drain();
        EXPECT_EQ(stack(), c.after) << c.code;
        EXPECT_FALSE(defaultText("LoginAccount_Success_Back")) << c.code;
    }
}
