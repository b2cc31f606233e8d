// The member header of 我的 kept current: a name saved in the personal information shows in
// it at once, before the member comes back to it.
#include "personal/PersonHeaderView.h"
#include "personal/PersonalCenterVC.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/account/PersonalInformationFixture.h"

using namespace accounttest;
using namespace pf::test;

TEST_F(PersonalInformationTest, ANameSavedThereShowsInTheHeaderOfMyPageAtOnce) {
    signIn();
    auto centre = std::make_shared<PersonalCenterVC>();
    showAsRoot(centre);
    auto& header = *centre->personHeaderView();
    EXPECT_EQ(header.userNameLabel()->text(), "张伟");
    ASSERT_TRUE(tap(*header.userIconControl()));
    drain();
    auto screen = std::dynamic_pointer_cast<PersonalInformation>(nav->topViewController());
    ASSERT_NE(screen, nullptr);

    typeName(*screen, "李娜");
    ASSERT_TRUE(tap(*button("确定")));
    EXPECT_EQ(lastToast(), "修改成功");
    EXPECT_EQ(header.userNameLabel()->text(), "李娜") << "told by the account's notice";
    ASSERT_TRUE(goBack(window()));
    EXPECT_EQ(header.userNameLabel()->text(), "李娜");
}
