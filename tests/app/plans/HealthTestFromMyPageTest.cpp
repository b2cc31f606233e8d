// 健康自测 and 健康习惯 as 我的 opens them: the personal centre's entries lead to the plans'
// real screens, the self-test on the member's last result.
#include "personal/PersonalCenterVC.h"
#include "plans/HealthTestViewController.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

class HealthTestFromMyPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pf::UserDefaults::standard().setObject(pf::Value("HY123"), "SQL__LOCAL_HYBH");
        pf::UserDefaults::standard().setObject(pf::Value("T"), "Rand");
    }
};

TEST_F(HealthTestFromMyPageTest, MyPageOpensHabitsAndTheLastResult) {
    showAsRoot(std::make_shared<PersonalCenterVC>(), true);
    ASSERT_TRUE(tap(*findByText(window(), "健康习惯")->superview()));  // the entry around its title
    drain();
    advance(1);
    EXPECT_EQ(navigationStackClassNames(window()).back(), "QRBHealthySelfTestViewController");
    ASSERT_TRUE(goBack(window()));
    advance(1);
    ASSERT_TRUE(tap(*findByText(window(), "我的自测")->superview()));
    drain();
    advance(1);
    auto test = std::dynamic_pointer_cast<HealthTestViewController>(nav->topViewController());
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->iskey());
    EXPECT_NE(test->webView()->loads().at(0).url.find("LastResult?pramList="), std::string::npos);
}

}  // namespace
