// A report-query registration that succeeds goes on to the report home.
#include "app/SignInRoutes.h"
#include "tests/account/ReportQueryRegistrationFixture.h"

using namespace accounttest;
using namespace pf::test;

namespace {

// Adds the application's routes to the registration fixture, so a success can be followed to the
// screen it leads to and not just to the end of the registration.
class ReportQueryRegistrationTestAcross : public ReportQueryRegistrationTest {
protected:
    void SetUp() override {
        ReportQueryRegistrationTest::SetUp();
        // Where a sign-in goes on to, as the application installs it at start-up.
        sign_in_routes::install();
    }
};

}  // namespace

// Runs a refused and then an accepted attempt on the same screen. The form has no password of the
// member's own, so the one sent as HYMM is read back from each request and compared with the
// secret store.
TEST_F(ReportQueryRegistrationTestAcross, EachAttemptSendsANewMadeUpPasswordAndSuccessOpensTheReportHome) {
    show(std::make_shared<Register2ViewController>());
    answer("ConsultantRegV3", accountReply("ConsultantRegV3", -1, "体检报告帐号或密码错误"));
    fill("13900001111", "TJ001", "tj-pass");
    ASSERT_TRUE(tapText("下一步"));
    EXPECT_EQ(lastToast(), "体检报告帐号或密码错误");
    const std::string first = sent("ConsultantRegV3", "HYMM");
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(secret("APP_Register_PassWord"), first);  // the attempt's password stays
    // With no name asked for, the mobile number stands in for it, its middle four digits masked:
    // 13900001111 becomes 139XXXX1111.
    EXPECT_EQ(sent("ConsultantRegV3", "HYXM"), "139XXXX1111");
    EXPECT_EQ(sent("ConsultantRegV3", "TJBGZH"), "TJ001");
    EXPECT_EQ(sent("ConsultantRegV3", "TJBGMM"), "tj-pass");
    EXPECT_FALSE(defaultText("isload"));

    // The form is not filled again: the refused attempt left its entries in place, and the second
    // tap sends a request of its own.
    answer("ConsultantRegV3", accountReply("ConsultantRegV3", 0, "注册成功"));
    ASSERT_TRUE(tapText("下一步"));
    const std::string second = sent("ConsultantRegV3", "HYMM");
    EXPECT_EQ(secret("APP_Register_PassWord"), second);
    EXPECT_EQ(requestsFor("ConsultantRegV3").size(), 2u);
    EXPECT_EQ(defaultText("isload"), "1");
    EXPECT_EQ(defaultText("Save_First_MobileNumber"), "13900001111");
    drain();
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen", "Register2ViewController", "NewTopViewController"}));
}
