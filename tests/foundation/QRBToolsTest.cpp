#include "foundation/QRBTools.h"

#include "platform/Device.h"
#include "platform/GraphicsContext.h"
#include "tests/support/AppTest.h"

namespace {

class QRBToolsTest : public pf::test::AppTest {
protected:
    void TearDown() override {
        pf::TimeZone::resetForTesting();
        pf::Bundle::resetForTesting();
        AppTest::TearDown();
    }
};

TEST_F(QRBToolsTest, PhoneNumberCheck) {
    const std::pair<const char*, bool> cases[] = {
        {"13800138000", true},  {"15912345678", true}, {"18612345678", true}, {"17012345678", true},
        {"12812345678", false}, {"19812345678", false}, {"1381234567", false}, {"138123456789", false},
        {"138 12345678", false}, {"+8613812345678", false}, {"", false}, {"1381234567a", false},
        {"13812345678\n", false},
    };
    for (auto [text, ok] : cases) EXPECT_EQ(QRBTools::checkPhoneNumber(text), ok) << text;
}

TEST_F(QRBToolsTest, ServerTimesAreWrittenInShanghaiAndReadInTheDeviceZone) {
    const pf::Date moment(pf::test::kTestNow);  // 10:00 in Shanghai
    EXPECT_EQ(QRBTools::changeChineseDateWithDate("2016-06-15T10:00:00"), moment);
    EXPECT_EQ(QRBTools::changeChineseDateWithDate("2016-06-15 10:00:00"), std::nullopt);
    EXPECT_EQ(QRBTools::changeChineseDateWithDate("2016-06-15T10:00:00.5"), std::nullopt);
    EXPECT_EQ(QRBTools::changeChineseDateWithDate(std::nullopt), std::nullopt);
    EXPECT_EQ(QRBTools::setNomalDate()->stringFromDate(moment), "2016-06-15 10:00");
    EXPECT_EQ(QRBTools::setSecendDate()->stringFromDate(moment), "2016-06-15 10:00:00");

    ASSERT_TRUE(pf::TimeZone::setDefault("UTC"));
    const std::string written = QRBTools::setDateFormatter()->stringFromDate(moment);
    EXPECT_EQ(written, "2016-06-15T10:00:00");
    EXPECT_EQ(QRBTools::setSecendDate()->stringFromDate(moment), "2016-06-15 02:00:00");
    EXPECT_EQ(QRBTools::changeChineseDateWithDate(written), moment.dateByAddingTimeInterval(8 * 3600));
}

TEST_F(QRBToolsTest, ScaleStretchesThePicture) {
    pf::ImageContext ctx({200, 100}, false, 1.0);
    ctx.context().setFillColor(pf::Color::rgb(255, 0, 0));
    ctx.context().fillRect({{0, 0}, {200, 100}});
    ctx.context().setFillColor(pf::Color::rgb(0, 255, 0));
    ctx.context().fillRect({{0, 0}, {50, 100}});
    auto out = QRBTools::scaleImage(ctx.image(), {50, 50});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixelWidth(), 50);
    EXPECT_EQ(out->pixelHeight(), 50);
    // Squeezed horizontally: the green quarter is now 12.5 points wide, over the full height.
    EXPECT_EQ(out->pixelAt(5, 1), pf::Color::rgb(0, 255, 0));
    EXPECT_EQ(out->pixelAt(5, 48), pf::Color::rgb(0, 255, 0));
    EXPECT_EQ(out->pixelAt(20, 25), pf::Color::rgb(255, 0, 0));
}

TEST_F(QRBToolsTest, VersionTag) {
    pf::Bundle::setShortVersion("2.3.1");
    EXPECT_EQ(GetVerson::getCurrentVerson(), "I2_3_1");
    pf::Bundle::setShortVersion("3");
    EXPECT_EQ(GetVerson::getCurrentVerson(), "I3");
}

}  // namespace
