/*
 * Checks the device and bundle values a test starts with, and that a changed system version lasts
 * until the reset.
 */
#include "platform/core/Device.h"

#include "tests/support/AppTest.h"

using namespace pf;

class DeviceTest : public pf::test::AppTest {};

TEST_F(DeviceTest, DefaultsAndSettings) {
    Device& d = Device::current();
    EXPECT_EQ(d.systemVersionFloat(), 8.1f);
    EXPECT_EQ(d.machineModel(), "iPhone7,2");
    EXPECT_EQ(Bundle::shortVersion(), "3.7");
    EXPECT_EQ(Bundle::buildVersion(), "37");

    d.setSystemVersion("7.0");
    EXPECT_GE(d.systemVersionFloat(), 7.0f);
    EXPECT_LT(d.systemVersionFloat(), 8.0f);

    // The reference taken earlier still serves after the reset.
    Device::resetForTesting();
    EXPECT_EQ(d.systemVersion(), "8.1.2");
}
