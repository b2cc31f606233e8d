// The demo service's consulted doctors and their older detail, read as the screens read
// them: twelve doctors over two pages, fourteen reviews over two, and the follows of the run.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "services/SoapReply.h"
#include "tests/support/AppTest.h"
#include "tests/support/SoapReplies.h"
#include "tools/DemoOperatorService.h"

namespace {

using ConsultedDoctorsDemoTest = pf::test::AppTest;

// Posts one call and reads the answer through SoapReply, so a reply that breaks its contract fails
// the test. DoDudozi is read by another contract than the rest. After a failure the caller gets an
// empty Value and the test runs on. soapRequest sets no Host, so it is added here.
pf::Value consultedDemoCall(const std::string& file, const std::string& method, const std::string& params) {
    pf::test::RecordedRequest r = pf::test::soapRequest(file, method, "<param>" + params + "</param>");
    r.headers.push_back({"Host", "127.0.0.1:8080"});
    auto answer = DemoOperatorService::answer(r);
    EXPECT_TRUE(answer) << method;
    if (!answer) return {};
    const auto result = SoapReply::read(pf::Bytes(answer->body.begin(), answer->body.end()), method,
                                        method == "DoDudozi" ? reply_contracts::kOperatorResult : reply_contracts::kOperatorStatus);
    EXPECT_TRUE(result.value()) << method << ": " << answer->body;
    return result.value() ? *result.value() : pf::Value();
}

// Anything present that isn't an array counts as one record, which covers a list whose record
// element occurs once; an absent list or record counts as 0.
std::size_t consultedDemoCount(const pf::Value* list, const char* record) {
    const pf::Value* records = list ? list->get(record) : nullptr;
    if (!records) return 0;
    return records->array() ? records->array()->size() : 1;
}

TEST_F(ConsultedDoctorsDemoTest, TwelveDoctorsFourteenReviewsAndTheFollowsOfTheRun) {
    // RecordCount is the total of all pages: 12 at ten a page leaves 2 for the second.
    const pf::Value first = consultedDemoCall("Consultant.asmx", "MyConsultedDoctor",
                                              "<HYBH>HY20160001</HYBH><PageIndex>1</PageIndex><PageSize>10</PageSize>");
    EXPECT_EQ(first.text("RecordCount"), "12");
    EXPECT_EQ(consultedDemoCount(first.get("DoctorList"), "YSJBXX"), 10u);
    const pf::Value* doctor = first.get("DoctorList")->get("YSJBXX")->at(1);
    ASSERT_TRUE(doctor);
    // The field holds the literal text "<null>", which is not the same as being absent or empty.
    EXPECT_EQ(doctor->text("HYBH"), "<null>");
    EXPECT_EQ(doctor->text("XB"), "女");
    EXPECT_TRUE(pf::Text::contains(doctor->text("YSZP").value_or(""), "demo/doctor-photos/"));
    const pf::Value second = consultedDemoCall("Consultant.asmx", "MyConsultedDoctor",
                                               "<HYBH>HY20160001</HYBH><PageIndex>2</PageIndex><PageSize>10</PageSize>");
    EXPECT_EQ(consultedDemoCount(second.get("DoctorList"), "YSJBXX"), 2u);

    // Fourteen reviews at ten a page come as 10 and 4.
    const auto reviews = [](int page) {
        return consultedDemoCall("Doctor.asmx", "ViewReadReviews",
                                 "<YSBH>D1</YSBH><HYBH>HY20160001</HYBH><SFBJ>N</SFBJ><PageIndex>" +
                                     std::to_string(page) + "</PageIndex><PageSize>10</PageSize>");
    };
    EXPECT_EQ(consultedDemoCount(reviews(1).get("list"), "ReadReviewsInfo"), 10u);
    EXPECT_EQ(consultedDemoCount(reviews(2).get("list"), "ReadReviewsInfo"), 4u);

    // Asks the service anew at each call, so every check sees what the calls before it left
    // behind.
    const auto followed = [] {
        return consultedDemoCall("Doctor.asmx", "GetDoctorDetailInfo", "<YSBH>D3</YSBH><HYBH>HY20160001</HYBH>")
            .get("DoctorDetail")
            ->text("SFGZ");
    };
    EXPECT_EQ(followed(), "N");
    // CZLX 1 turns SFGZ to "Y" and 0 turns it back, so the order of these calls matters and D3
    // ends as it began. The returned value isn't needed, as consultedDemoCall itself checks that
    // the reply can be read.
    consultedDemoCall("Consultant.asmx", "DoDudozi", "<HYBH>HY20160001</HYBH><YSBH>D3</YSBH><CZLX>1</CZLX>");
    EXPECT_EQ(followed(), "Y");
    consultedDemoCall("Consultant.asmx", "DoDudozi", "<HYBH>HY20160001</HYBH><YSBH>D3</YSBH><CZLX>0</CZLX>");
    EXPECT_EQ(followed(), "N");
}

}  // namespace
