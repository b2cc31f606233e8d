/*
 * Checks the demo's health report replies by feeding them to the parsers the application uses, not
 * by comparing text. A request is built in memory and answered by reading_demo, then its body goes
 * through the JSON or SOAP reader and the resulting model is counted. No server or screen is
 * needed.
 */
#include "tools/ReadingDemoReplies.h"

#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "records/HospitalReportDetail.h"
#include "reports/reading/ItemInterpretation.h"
#include "reports/reading/TxtReportDetail.h"
#include "services/TxtReportNetService.h"

namespace {

// The path is the target up to its question mark, or the whole target when there is none. The
// query is not split into items, so a test that needs them sets them itself.
pf::test::RecordedRequest request(const std::string& method, const std::string& target, const std::string& body = "") {
    pf::test::RecordedRequest r;
    r.method = method;
    r.target = target;
    r.path = target.substr(0, target.find('?'));
    r.body = pf::Bytes(body.begin(), body.end());
    r.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    return r;
}

// The demo's reading replies read as the screens read them.
TEST(ReadingDemoRepliesTest, TheDemoReportsAndInterpretationsReadAsTheScreensReadThem) {
    auto hospital = reading_demo::answer(request("POST", "/Report/GetPhysicalInfo",
                                                 "user.OrganID=H0571&user.PublishID=TJ2016050301&user.EncryptPwd=X&user.VerifyCode=1"));
    ASSERT_TRUE(hospital);
    auto detail = HospitalReportDetail::fromReply(*pf::Json::parse(hospital->body));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->departments.size(), 4u);
    EXPECT_EQ(detail->abnormalItems().size(), 5u);
    // A second report id must be answered too, here without the other user fields.
    auto older = reading_demo::answer(request("POST", "/Report/GetPhysicalInfo", "user.PublishID=TJ2015051102"));
    ASSERT_TRUE(older && HospitalReportDetail::fromReply(*pf::Json::parse(older->body)));

    auto asked = request("GET", "/apiGene/Sick/TJXMDetail?YYBH=85&XMMC=%E6%80%BB%E8%83%86%E5%9B%BA%E9%86%87");
    // The item name is given decoded, while the target above holds it percent-encoded.
    asked.queryItems = {{"YYBH", "85"}, {"XMMC", "总胆固醇"}};
    auto interpretation = reading_demo::answer(asked);
    ASSERT_TRUE(interpretation);
    auto reading = ItemInterpretation::fromReply(*pf::Json::parse(interpretation->body));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->sections.size(), 3u);

    // No SOAPAction header is sent, so the method name stands only in the body.
    auto typed = reading_demo::answer(request("POST", "/InterFace/WebService/YHJK_BGLR.asmx",
                                              "<soap:Body><GetReportDetial xmlns=\"x\"><param/></GetReportDetial></soap:Body>"));
    ASSERT_TRUE(typed);
    auto result = TxtReportNetService::readReportDetail(pf::Bytes(typed->body.begin(), typed->body.end()));
    ASSERT_TRUE(result.value());
    EXPECT_EQ(TxtReportDetail::fromResult(*result.value()).abnormalCount(), 2u);
    // A path outside these replies gets no answer at all, rather than an empty one.
    EXPECT_FALSE(reading_demo::answer(request("GET", "/apk/iphoneyhnl.xml")));
}

}  // namespace
