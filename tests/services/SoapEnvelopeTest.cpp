#include "services/SoapEnvelope.h"

#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "services/ClientXMLObject.h"
#include "services/NetworkService.h"
#include "services/TxtReportNetService.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

// Values a person can type or paste that XML 1.0 cannot carry, not even escaped.
const std::vector<std::string> kUnwritable = {"138\x01" "00138000", "张\x1b[2J三", std::string("a\0b", 3),
                                              "x\xEF\xBF\xBF", "broken\xC3"};

TEST(SoapEnvelopeTest, AValueXmlCannotCarryRefusesEveryFragmentMadeFromIt) {
    for (const std::string& value : kUnwritable) {
        const XmlFragment bad = XmlFragment::element("SJHM", value);
        EXPECT_TRUE(bad.refused()) << value;
        EXPECT_TRUE(pf::Text::isXmlSafe(bad.str())) << value;  // nothing of the value is kept
        const XmlFragment wrapped = XmlFragment::element("param", XmlFragment::element("HYBH", "HY1") + bad);
        EXPECT_TRUE(wrapped.refused()) << value;
        EXPECT_FALSE(SoapEnvelope::write("ns/", "M", wrapped, std::nullopt, false)) << value;
        const XmlFragment ok = XmlFragment::element("HYBH", "HY1");
        EXPECT_FALSE(SoapEnvelope::write("ns/", "M", ok, AuthValues{"G", "M", value, "C"}, false)) << value;
    }
    // Tabs, line ends, Chinese, emoji and the escaped characters still go out.
    const auto fine = SoapEnvelope::write("ns/", "M", XmlFragment::element("XM", "张\t三\r\n😀<&>"), std::nullopt, false);
    ASSERT_TRUE(fine);
    EXPECT_TRUE(pf::Text::contains(*fine, "<XM>张\t三\r\n😀&lt;&amp;&gt;</XM>"));
}

class SoapRefusalTest : public ServiceTest {};

// Whatever road a request takes, a value XML cannot carry sends nothing and ends on the
// road's failure path: the asynchronous services' failure callback, the blocking client's
// "no reply" status.
TEST_F(SoapRefusalTest, NothingIsSentAndTheFailurePathRuns) {
    storeFreshKey();
    server.answer(soapUrlPath("Consultant.asmx"), 200, "text/xml", "<ok/>");
    server.answer(soapUrlPath("YHJK_BGLR.asmx"), 200, "text/xml", "<ok/>");
    int token = 0, ended = 0;
    pf::NotificationCenter::defaultCenter().addObserver(&token, "removeNetView", [&](const pf::Notification&) { ++ended; });
    for (const std::string& value : kUnwritable) {
        int failures = 0, successes = 0;
        NetworkService::shareNetworkService().GetUserLoginedInfoWithSJHM(
            value, "secret1", [&](const pf::HttpResponse&, const pf::Bytes&) { ++successes; },
            [&](const pf::HttpError& error, const pf::HttpResponse* response) {
                EXPECT_TRUE(error);
                EXPECT_EQ(response, nullptr);
                ++failures;
            });
        TxtReportNetService::shareTxtReportNetworkService().memberListWithHYBH(
            value, [&](ServiceResult<MemberList> result) { ++(result.transportError() ? failures : successes); });
        EXPECT_EQ(failures, 0) << "the failure runs later, as a failed exchange would";
        ASSERT_TRUE(waitFor([&] { return failures == 2; }, 5)) << value;
        EXPECT_EQ(successes, 0);

        auto& client = ClientXMLObject::clientxmlObject();
        EXPECT_EQ(client.checkPhoneNumberRegisterGUID("G", "IsRegisterByMobile", "R", "C", value)[0].text(
                      "Web_Service_Status"),
                  "1");
        EXPECT_EQ(client.ConsultantLoginWithGUID("G", "ConsultantLogin", "R", "C", "", value, "13800138000", "", "")[0]
                      .text("Web_Service_Status"),
                  "1");
        EXPECT_FALSE(client.Personal_Get_ReportList_WithHYBH("HY1", value, ""));
    }
    EXPECT_TRUE(server.requests().empty());
    // The blocking roads end their activity view as an exchange without a reply does.
    EXPECT_EQ(ended, 3 * static_cast<int>(kUnwritable.size()));
    pf::NotificationCenter::defaultCenter().removeObserver(&token);
}

}  // namespace
