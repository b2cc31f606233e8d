#include "tools/DemoOperatorService.h"

#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "tests/support/AppTest.h"

namespace {

using DemoOperatorServiceTest = pf::test::AppTest;

pf::test::RecordedRequest reportList(const std::string& member) {
    pf::test::RecordedRequest r;
    r.method = "POST";
    r.target = r.path = "/InterFace/WebService/YHJK_BGLR.asmx";
    r.headers.push_back({"SOAPAction", "\"http://ws.example-operator.cn/GetReportList\""});
    const std::string body = "<soap:Envelope><soap:Body><GetReportList><CYBH>" + member +
                             "</CYBH></GetReportList></soap:Body></soap:Envelope>";
    r.body = pf::Bytes(body.begin(), body.end());
    return r;
}

// Each family member's archive comes from the sample replies; a member number that would
// name a file outside them is answered with an empty list.
TEST_F(DemoOperatorServiceTest, MembersReportListsComeFromTheSamplesAndNowhereElse) {
    auto holder = DemoOperatorService::answer(reportList("1001"));
    ASSERT_TRUE(holder);
    EXPECT_TRUE(pf::Text::contains(holder->body, "<ListRepTJ>"));

    auto second = DemoOperatorService::answer(reportList("1002"));
    ASSERT_TRUE(second);
    EXPECT_TRUE(pf::Text::contains(second->body, "TJ2016050302"));

    for (const char* odd : {"../demo/GetReportList-1002", "1002/../../images/images", "9999"}) {
        auto answer = DemoOperatorService::answer(reportList(odd));
        ASSERT_TRUE(answer) << odd;
        EXPECT_FALSE(pf::Text::contains(answer->body, "<RepInfo>")) << odd;
        EXPECT_TRUE(pf::Text::contains(answer->body, "<ReturnSuccess>0</ReturnSuccess>")) << odd;
    }
}

}  // namespace
