/*
 * Sends the report-entry requests through the one shared client to a stubbed operator and reads
 * back what went over the wire. Each stub has to be in place before its call. The checks then
 * compare the body text, the XML declaration at its start and the SOAPAction header, or the number
 * of requests the server has counted.
 */
#include "services/ClientXMLObject.h"

#include "services/SoapParams.h"
#include "tests/reports/entry/EntryTestSupport.h"

using namespace pf::test;

namespace {

class ReportEntryRequestsTest : public entrytest::EntryTest {
protected:
    ClientXMLObject& client() { return ClientXMLObject::clientxmlObject(); }
    // Takes the latest request of that method, so one must have been sent already: back() on an
    // empty list is undefined.
    std::string body(const std::string& method) { return op.requestsFor(method).back().bodyText(); }
};

TEST_F(ReportEntryRequestsTest, ThePhotoRequestsCarryTheirFieldsInOrderAndThoseThatReadADeclaration) {
    op.onSoap("GetReportImageDetial", soapReply("GetReportImageDetial", statusBlock(0, "成功") +
                                                                            "<modelList><TJ_TJBG_LR_PZ><TPMD5>ab</TPMD5>"
                                                                            "<Upload>N</Upload></TJ_TJBG_LR_PZ></modelList>"));
    op.onSoap("GetImageReportResults", soapReply("GetImageReportResults", statusBlock(0, "成功")));
    op.onSoap("SetImageReportResults", soapReply("SetImageReportResults", statusBlock(0, "成功")));
    const pf::Array& pictures = client().Personal_Get_Single_ReportImageDetialWithHYBH("HY1", "VM1", "C<1>");
    ASSERT_FALSE(pictures.empty());
    // The stubbed row holds just TPMD5 and Upload, so this status is put on the row by the client,
    // not read from it.
    EXPECT_EQ(pictures[0].text("Web_Service_Status"), "4");
    client().Photo_Indentifation_ImageWithHYBH("HY1", "VM1", "md5", "XD");
    client().Photo_Set_Indentifation_Content_ImageWithHYBH("HY1", "VM1", "md5", "血糖<7.0&偏高");
    struct Case {
        const char* method;
        const char* param;
        bool declaration;
    } cases[] = {
        {"GetReportImageDetial", "<param><HYBH>HY1</HYBH><TJPH>VM1</TJPH><CYBH>C&lt;1&gt;</CYBH></param>", true},
        {"GetImageReportResults", "<param><HYBH>HY1</HYBH><TJPH>VM1</TJPH><TPMD5>md5</TPMD5><XDSM>XD</XDSM></param>",
         true},
        {"SetImageReportResults",
         "<param><HYBH>HY1</HYBH><TJPH>VM1</TJPH><TPMD5>md5</TPMD5><TPNR>血糖&lt;7.0&amp;偏高</TPNR></param>", true},
    };
    for (const auto& c : cases) {
        const std::string sent = body(c.method);
        EXPECT_NE(sent.find(c.param), std::string::npos) << sent;
        // rfind from position 0 can match at the very start and nowhere else, so this asks whether
        // the body opens with the declaration.
        EXPECT_EQ(sent.rfind("<?xml", 0) == 0, c.declaration) << c.method;
        EXPECT_EQ(op.requestsFor(c.method).back().header("SOAPAction"),
                  std::string(kOperatorNamespace) + c.method);
    }
}

TEST_F(ReportEntryRequestsTest, ADeletionSendsAnEmptyItemListAndTheSamplePhotoReportIsReadWithoutARequest) {
    op.onSoap("OperateReport", soapReply("OperateReport", returnFields(0, "删除成功")));
    client().Personal_AddReport_WithHYBH("HY1", XmlFragment::element("model", XmlFragment()), std::nullopt, 0,
                                         "Delete", "NL1");
    EXPECT_NE(body("OperateReport").find("<modelList></modelList><type>Delete</type>"), std::string::npos);
    EXPECT_EQ(body("OperateReport").rfind("<?xml", 0), std::string::npos);
    // The count is taken before the call and compared after it, so a request to the server would
    // show as a difference.
    const auto before = server.requestCount();
    const auto rows = client().Local_Test_Last_Image_Report();
    ASSERT_TRUE(rows);
    ASSERT_FALSE(rows->empty());
    EXPECT_TRUE((*rows)[0].text("TJPH"));
    EXPECT_EQ(server.requestCount(), before);
}

}  // namespace
