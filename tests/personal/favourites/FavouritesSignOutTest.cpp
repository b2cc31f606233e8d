// 我的收藏's doctor pages (专家, 咨询) on a lost sign-in: the member is signed out once and
// told so once, with the server's words only where they say it themselves.
#include <gtest/gtest.h>

#include "personal/favourites/MyAllMarkAVC.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

class FavouritesSignOutTest : public ScreenTest {};

TEST_F(FavouritesSignOutTest, ALostSignInOnTheDoctorPagesSignsOutOnceAndSaysSo) {
    const struct {
        const char* page;
        const char* method;
        const char* said;
        const char* told;
    } cases[] = {
        // Words that do not say the sign-in ended leave the member to learn it from us.
        {"专家", "MyDoDudozi", "服务暂停，请稍后再试", "登录已失效，请重新登录"},
        {"咨询", "MyConsultedDoctor", "服务暂停，请稍后再试", "登录已失效，请重新登录"},
        {"专家", "MyDoDudozi", "帐号已在别处登录", "帐号已在别处登录"},
        {"咨询", "MyConsultedDoctor", "", "登录已失效，请重新登录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.said);
        signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
        op.onJson("apiGene/News/Favorite//InforCollectList", R"({"data":[],"Recordcount":0})");
        op.onSoap(c.method, soapReply(c.method, statusBlock(-1, c.said)));
        const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
        showOver(std::make_shared<pf::ViewController>(), std::make_shared<MyAllMarkAVC>());
        drain();
        const std::size_t before = pf::Toast::shownToasts().size();
        ASSERT_TRUE(tapButton(c.page));
        ASSERT_TRUE(waitFor([&] {
            drain();
            return door_fakes::callsOf("AccountDoors::signOut").size() > signOuts;
        }));
        advance(1);
        drain();
        std::vector<std::string> told;
        const auto& toasts = pf::Toast::shownToasts();
        for (std::size_t i = before; i < toasts.size(); ++i) told.push_back(toasts[i].text);
        EXPECT_EQ(told, std::vector<std::string>{c.told});
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + 1);
    }
}

}  // namespace
