#include "platform/Device.h"

#include "tests/support/AppTest.h"

using namespace pf;

class DeviceTest : public pf::test::AppTest {};

TEST_F(DeviceTest, DefaultsAndSettings) {
    Device& d = Device::current();
    EXPECT_EQ(d.screenSize(), (Size{320, 568}));
    EXPECT_EQ(d.systemVersionFloat(), 8.1f);
    EXPECT_EQ(d.machineModel(), "iPhone7,2");
    EXPECT_EQ(Bundle::shortVersion(), "3.7");
    EXPECT_EQ(Bundle::buildVersion(), "37");

    EXPECT_TRUE(d.setScreenSize({414, 736}));
    EXPECT_FALSE(d.setScreenSize({400, 800}));
    EXPECT_EQ(d.screenSize(), (Size{414, 736}));
    EXPECT_FALSE(d.setScale(1));
    d.setSystemVersion("7.0");
    EXPECT_GE(d.systemVersionFloat(), 7.0f);
    EXPECT_LT(d.systemVersionFloat(), 8.0f);

    Device::resetForTesting();
    EXPECT_EQ(d.screenSize(), (Size{320, 568}));
    EXPECT_EQ(d.systemVersion(), "8.1.2");
}
