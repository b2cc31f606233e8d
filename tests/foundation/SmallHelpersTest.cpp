#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <gtest/gtest.h>

#include "foundation/DeviceNetWorkInfo.h"
#include "foundation/NSArray_NSArray_Expend.h"
#include "foundation/ui/GetRgbColor.h"
#include "foundation/ui/UMShare.h"
#include "platform/sdk/ShareKit.h"
#include "tests/support/AppTest.h"

namespace {

TEST(NSArrayExpend, ReadsNothingPastTheEndOrForNull) {
    const pf::Array list{pf::Value("a"), pf::Value(), pf::Value(3)};
    ASSERT_TRUE(NSArray_NSArray_Expend::objectAt(list, 0));
    EXPECT_EQ(*NSArray_NSArray_Expend::objectAt(list, 0), pf::Value("a"));
    EXPECT_EQ(NSArray_NSArray_Expend::objectAt(list, 1), nullptr);
    EXPECT_EQ(NSArray_NSArray_Expend::objectAt(list, 3), nullptr);
    EXPECT_EQ(NSArray_NSArray_Expend::objectAt(list, static_cast<std::size_t>(-1)), nullptr);
    const std::vector<std::shared_ptr<int>> objects{std::make_shared<int>(7)};
    EXPECT_EQ(*NSArray_NSArray_Expend::objectAt(objects, 0), 7);
    EXPECT_EQ(NSArray_NSArray_Expend::objectAt(objects, 1), nullptr);

    pf::Array grown;
    NSMutableArray_NSMutableArray_Expend::addObjectForNil(grown, std::nullopt);
    NSMutableArray_NSMutableArray_Expend::addObjectForNil(grown, pf::Value("x"));
    EXPECT_EQ(grown, pf::Array{pf::Value("x")});
    std::vector<std::shared_ptr<int>> ptrs;
    NSMutableArray_NSMutableArray_Expend::addObjectForNil(ptrs, std::shared_ptr<int>());
    EXPECT_TRUE(ptrs.empty());
}

TEST(GetRgbColor, FixedTable) {
    using C = pf::Color;
    struct Case {
        std::int64_t group, row, type;
        std::optional<C> color;
    };
    const Case cases[] = {
        {0, 0, 1, C::rgb(223, 111, 111)}, {3, 2, 1, C::rgb(255, 90, 0)}, {6, 1, 1, C::rgb(235, 168, 115)},
        {0, 1, 2, C::rgb(198, 75, 233)},  {3, 1, 2, C::rgb(238, 56, 139)}, {6, 0, 2, C::black().withAlpha(0.5)},
        {6, 1, 2, std::nullopt},          {6, 2, 2, std::nullopt},         {1, 0, 1, std::nullopt},
        {0, 3, 1, std::nullopt},          {0, -1, 1, std::nullopt},        {0, 0, 3, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRgbColor::getRGBColorWithGropus(c.group, c.row, c.type), c.color)
            << c.type << "/" << c.group << "/" << c.row;
}

TEST(DeviceNetWorkInfo, SecondInterfaceThatIsUp) {
    // What the system lists: distinct IPv4 interfaces that are up, in order.
    std::vector<std::pair<std::string, std::string>> up;
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof(text));
        if (up.empty() || up.back().first != i->ifa_name) up.emplace_back(i->ifa_name, text);
    }
    freeifaddrs(list);

    const std::string address = DeviceNetWorkInfo::deviceIPAdress();
    EXPECT_EQ(address, up.size() > 1 ? up[1].second : "");
    EXPECT_EQ(DeviceNetWorkInfo::deviceIPAdress(), address);
}

class UMShareTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        pf::ShareKit::resetForTesting();
    }
};

TEST_F(UMShareTest, EveryTargetGetsTheTitleAndAddress) {
    namespace t = pf::share_target;
    UMShare::shareWithTitle("健康资讯", "http://example.com/news/1");
    const pf::ShareContent& data = pf::ShareKit::shared()->defaultContent();
    EXPECT_EQ(data.title, "健康资讯");
    EXPECT_EQ(data.wechatMessageType, 4);
    EXPECT_EQ(data.qqMessageType, 0);
    for (const char* target : {t::WechatSession, t::WechatTimeline, t::WechatFavorite, t::QQ, t::Qzone, t::Renren})
        EXPECT_EQ(data.targets.at(target).url, "http://example.com/news/1") << target;
    EXPECT_EQ(data.targets.at(t::Renren).appName, "健康资讯");

    UMShare::shareWithTitle("食谱", "http://example.com/recipe/2");
    EXPECT_EQ(data.title, "食谱");
    for (const char* target : {t::WechatSession, t::WechatTimeline, t::WechatFavorite, t::QQ, t::Qzone, t::Renren})
        EXPECT_EQ(data.targets.at(target).url, "http://example.com/recipe/2") << target;
    EXPECT_EQ(data.targets.at(t::Renren).appName, "食谱");
}

}  // namespace
