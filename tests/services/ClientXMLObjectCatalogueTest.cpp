/*
 * Checks what the blocking client sends for its operations and what it makes of the replies,
 * against a local server that records requests and plays scripted answers. A test usually sets an
 * answer, calls the client, then compares the last recorded request and the first element of the
 * returned array. That element carries Web_Service_Status, where the tests expect "4" for success,
 * "3" for a refusal and "1" for no usable reply. Many calls return a reference to an array the
 * client owns, so a result is examined before the next call. The last tests cover work outside the
 * usual SOAP path: bundled sample files and the version check.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/AppHome.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

// Compared byte for byte, so the attribute order and the single spaces matter. It ends right after
// the tag, because some operations put a space there and others do not.
const std::string kEnvelopeStart =
    "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">";

// The defaults match the "G", "R" and "C" that the cases pass to the client, so a case normally
// names only its function. Values are inserted as they are, without escaping.
std::string header(const std::string& funName, const std::string& guid = "G", const std::string& random = "R",
                   const std::string& code = "C") {
    return "<soap:Header><AuthHeader xmlns=\"http://ws.example-operator.cn/\"><GUID>" + guid + "</GUID><FunName>" +
           funName + "</FunName><random>" + random + "</random><Code>" + code +
           "</Code></AuthHeader></soap:Header>";
}

// Closes the envelope as well as the body, so the start, header() and body() joined in that order
// make a complete message. The params are raw XML, and a case must write its escapes itself.
std::string body(const std::string& method, const std::string& params) {
    return "<soap:Body><" + method + " xmlns=\"http://ws.example-operator.cn/\">" + params + "</" + method +
           "></soap:Body></soap:Envelope>";
}

// The web-method element of a sent envelope, as the peer reads it.
const pf::Value* methodElement(const pf::test::RecordedRequest& r, const std::string& method,
                               std::optional<pf::Value>& holder) {
    // The parsed document is stored in the caller's holder because the returned pointer points
    // into it. It stays valid only as long as the holder lives and is not assigned again.
    holder = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
    // Text that does not parse, or a level that is missing, gives null, which lets a test stop at
    // its assertion.
    if (!holder) return nullptr;
    const pf::Value* b = holder->get("soap:Envelope");
    b = b ? b->get("soap:Body") : nullptr;
    return b ? b->get(method) : nullptr;
}

// Stores a key before each test, since some operations take no header values from the caller and
// must obtain them.
class CatalogueTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey("GUID-1");
    }
    ClientXMLObject& client() { return ClientXMLObject::clientxmlObject(); }
    // The four header values of an operation that obtains them itself.
    static std::string funNameOf(const pf::test::RecordedRequest& r) {
        // Expects a request that holds a SOAP envelope with a header; only a missing AuthHeader or
        // FunName is turned into an empty string. The name is returned by value because the parsed
        // document ends with this function.
        auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
        const pf::Value* h = doc->get("soap:Envelope")->get("soap:Header")->get("AuthHeader");
        return h ? h->text("FunName").value_or("") : "";
    }
};

// Representative envelopes of each family, byte for byte as the peer receives them.
TEST_F(CatalogueTest, EnvelopesOfEachFamilyAreExact) {
    // The path is only the service file and soapAction only the method name. The loop adds the URL
    // path and the namespace.
    struct Case {
        const char* name;
        std::function<void(ClientXMLObject&)> send;
        std::string path;
        std::string soapAction;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"verification code reusing the number check's values",
         [](ClientXMLObject& c) {
             // The header keeps the function name the caller passed, IsRegisterByMobile, although
             // the method called is GetVerifyCode. The last argument has no value and is written
             // out as the text "(null)", not as an empty element.
             c.GetVerifyCodeWithGUID("G", "IsRegisterByMobile", "R", "C", "1", "张三", "13800000000", std::nullopt);
         },
         "Consultant.asmx", "GetVerifyCode",
         kEnvelopeStart + header("IsRegisterByMobile") +
             body("GetVerifyCode", "<VerifyCode><YZLB>1</YZLB><XM>张三</XM><SJHM>13800000000</SJHM><HZBH>(null)</HZBH>"
                                   "</VerifyCode>")},
        {"registration escapes every value",
         [](ClientXMLObject& c) {
             // The name and the password together hold all five characters that XML reserves, so a
             // value that skipped escaping would change the body.
             c.getNewRegisterWithGUID("G", "ConsultantRegV2", "R", "C", "a<b>&", "1", "p'\"w", "9", "X");
         },
         "Consultant.asmx", "ConsultantRegV2",
         kEnvelopeStart + header("ConsultantRegV2") +
             body("ConsultantRegV2", "<reg><XM>a&lt;b&gt;&amp;</XM><SJHM>1</SJHM><MM>p&apos;&quot;w</MM><YZM>9</YZM>"
                                     "<XTBH>X</XTBH></reg>")},
        {"advertisements: declaration and an empty method element",
         [](ClientXMLObject& c) { c.GetADListWithGUID("G", "GetADList", "R", "C"); }, "Consultant.asmx", "GetADList",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kEnvelopeStart + header("GetADList") +
             "<soap:Body><GetADList xmlns=\"http://ws.example-operator.cn/\" /></soap:Body></soap:Envelope>"},
        {"reviews: one space after the envelope's and the method's start tags",
         [](ClientXMLObject& c) { c.ViewReadReviewsWithGUID("G", "ViewReadReviews", "R", "C", "HY1", "YS1", "0", "1", "10", "0"); },
         "Doctor.asmx", "ViewReadReviews",
         kEnvelopeStart + " " + header("ViewReadReviews") +
             "<soap:Body><ViewReadReviews xmlns=\"http://ws.example-operator.cn/\"> <condition><YSBH>YS1</YSBH>"
             "<HYBH>HY1</HYBH><SFBJ>0</SFBJ><PageIndex>1</PageIndex><PageSize>10</PageSize><RecordCount>0"
             "</RecordCount></condition></ViewReadReviews></soap:Body></soap:Envelope>"},
        {"hospital report list by mobile",
         [](ClientXMLObject& c) {
             // The caller gives two search values, yet the request still has to carry an empty
             // Param3.
             c.GetYHHomeHealethReportList_SJHM_WithGUID("G", "QueryRepByMobile", "R", "C", "HY1", "138", "王");
         },
         "YHJK.ASMX", "QueryRepByMobile",
         kEnvelopeStart + header("QueryRepByMobile") +
             body("QueryRepByMobile", "<param><HYBH>HY1</HYBH><Param1>138</Param1><Param2>王</Param2><Param3></Param3>"
                                      "</param>")},
        {"new report deletion on the lower-case service file",
         [](ClientXMLObject& c) {
             c.deleteHealthReport__NewMethod__WithGUID("G", "DeleteReport", "R", "C", "HY1", "Y1", "B1", "D1");
         },
         "yhjk.asmx", "DeleteReport",
         kEnvelopeStart + header("DeleteReport") +
             body("DeleteReport", "<param><HYBH>HY1</HYBH><YYBH>Y1</YYBH><BGBH>B1</BGBH><DABH>D1</DABH></param>")},
    };
    // Clears the recorded requests before each send, so that a case which sends nothing fails
    // instead of passing on the request of the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        c.send(client());
        auto sent = server.lastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->path, soapUrlPath(c.path));
        EXPECT_EQ(sent->header("SOAPAction"), std::string(kNamespace) + c.soapAction);
        EXPECT_EQ(sent->bodyText(), c.body);
        // Compares the names as an ordered list, so an added, missing or moved header fails. The
        // sign-in has a different order and its own test.
        EXPECT_EQ(headerNames(*sent),
                  (std::vector<std::string>{"Content-Type", "Content-Length", "SOAPAction", "OperationLog"}));
    }
}

TEST_F(CatalogueTest, DictionaryOperationsReadTheirKeysAndObtainTheirOwnHeader) {
    // A dictionary without YSLX sends an empty ZXLB; "(null)" and empty count as missing.
    for (const std::optional<std::string>& kind : {std::optional<std::string>(), std::optional<std::string>(""),
                                                   std::optional<std::string>("(null)")}) {
        // YSLX is left out on purpose. The loop runs with no such key, then an empty value, then
        // "(null)", and each time ZXLB must be sent as an empty string.
        pf::Dict d{{"HYBH", "HY1"}, {"ZXZSJHM", "138"}, {"YSBH", "YS1"}};
        if (kind) d.set("YSLX", *kind);
        client().MemberConsulte(pf::Value(d));
        std::optional<pf::Value> doc;
        const pf::Value* m = methodElement(*server.lastRequest(), "MemberConsulte", doc);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->get("param")->text("ZXLB"), "");
        EXPECT_EQ(funNameOf(*server.lastRequest()), "MemberConsulte");
    }

    // The dictionary has no CZLX, and the request must then carry 0 for it.
    client().DoDudozi(pf::Value(pf::Dict{{"HYBH", "HY1"}, {"YSBH", "YS1"}}));
    EXPECT_TRUE(pf::Text::contains(server.lastRequest()->bodyText(),
                                   "<param><HYBH>HY1</HYBH><YSBH>YS1</YSBH><CZLX>0</CZLX></param>"));

    // The call gives only a code, a name and page 3. The page size of 10 and the other numbers
    // checked below are filled in by the client.
    client().GetDoctorInfo_V3NewUseKSCode("K1", "李", 3);
    std::optional<pf::Value> doc;
    const pf::Value* p = methodElement(*server.lastRequest(), "GetDoctorInfo_V3", doc)->get("param");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->text("PageIndex"), "3");
    EXPECT_EQ(p->text("PageSize"), "10");
    EXPECT_EQ(p->text("JGFWKS"), "0");
    EXPECT_EQ(p->text("JGFWJC"), "1000");
    EXPECT_EQ(p->text("CSNF"), "2100");
    EXPECT_EQ(p->text("CJGZYF"), "2100");
    EXPECT_EQ(p->text("KSBH"), "K1");
    EXPECT_EQ(p->text("YSMC"), "李");
    EXPECT_EQ(funNameOf(*server.lastRequest()), "GetDoctorInfo_V3");
}

TEST_F(CatalogueTest, DoctorListsJudgeTheirStatusAndCollectTheirRecords) {
    answerSoap("Doctor.asmx", "GetDoctorListByYHNL",
               soapReply("GetDoctorListByYHNL", "<Status><ReturnSuccess>-1</ReturnSuccess><ReturnMsg>无</ReturnMsg>"
                                                "</Status>"));
    // The result is a reference, so this refusal is checked in full before the next call can
    // overwrite it.
    pf::Array& failed = client().findDoctorListFromHealthDetailInfoWithGUID("G", "GetDoctorListByYHNL", "R", "C", "Y1",
                                                                            "内科", "", 0, 1, 10, 0);
    EXPECT_EQ(failed[0].text("Web_Service_Status"), "3");
    EXPECT_EQ(failed[0].get("Status")->text("ReturnMsg"), "无");

    answerSoap("Doctor.asmx", "GetDotoceList",
               soapReply("GetDotoceList", "<Status><ReturnSuccess>0</ReturnSuccess></Status><RecordCount>1</RecordCount>"
                                          "<DoctorList><YSJBXX><YSBH>Y9</YSBH><XM>王</XM></YSJBXX></DoctorList>"));
    // The reply holds a single doctor, and DoctorList must still be an array with that record at
    // index 0, so callers need no special case for one row.
    pf::Array& ok = client().GetDotoceListWithGUID("G", "GetDotoceList", "R", "C", "1", "2", 0, 1, 10, 0);
    EXPECT_EQ(ok[0].text("Web_Service_Status"), "4");
    ASSERT_TRUE(ok[0].get("DoctorList") && ok[0].get("DoctorList")->array());
    EXPECT_EQ(ok[0].get("DoctorList")->at(0)->text("XM"), "王");
}

TEST_F(CatalogueTest, SignInSendsItsOwnHeaderOrderAndReadsAFlatReply) {
    answerSoap("Consultant.asmx", "ConsultantLogin",
               soapReply("ConsultantLogin", "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>ok</ReturnMsg>"
                                            "</Status><HYBH>HY7</HYBH><XM>李</XM>"));
    // The first account argument is empty and only the mobile number is filled in. The empty
    // fields must still be sent as empty elements, as the exact body below shows.
    pf::Array& r = client().ConsultantLoginWithGUID("G", "ConsultantLogin", "R", "C", "", "pw", "138", "", "");
    auto sent = server.lastRequest();
    // OperationLog comes before SOAPAction here, the reverse of the other operations.
    EXPECT_EQ(headerNames(*sent),
              (std::vector<std::string>{"Content-Type", "Content-Length", "OperationLog", "SOAPAction"}));
    EXPECT_EQ(sent->bodyText(), kEnvelopeStart + header("ConsultantLogin") +
                                    body("ConsultantLogin", "<Account><HYZH></HYZH><HYMM>pw</HYMM><SJHM>138</SJHM>"
                                                            "<DZYX></DZYX><QQHM></QQHM></Account>"));
    EXPECT_EQ(r[0].text("Web_Service_Status"), "4");
    // The fields beside Status are read directly from the first element, whereas the reply to a
    // saved report is found one level down, under OperateReportResult.
    EXPECT_EQ(r[0].text("HYBH"), "HY7");
    EXPECT_EQ(r[0].get("Status")->text("ReturnMsg"), "ok");
}

// The sign-in waits 5 seconds, not the 13 of the other requests, and then reports no reply.
TEST_F(CatalogueTest, SignInGivesUpAfterFiveSeconds) {
    // The delay of 9 seconds lies between the two limits. With a limit of 13 the client would
    // receive this successful reply and report "4", so the "1" expected below tells them apart.
    server.answer(soapUrlPath("Consultant.asmx"), 200, "text/xml",
                  soapReply("ConsultantLogin", "<Status><ReturnSuccess>0</ReturnSuccess></Status>"), {}, 9.0);
    const auto start = std::chrono::steady_clock::now();
    pf::Array& r = client().ConsultantLoginWithGUID("G", "ConsultantLogin", "R", "C", "", "pw", "138", "", "");
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The answer comes after 9 seconds: "no reply" proves the client stopped waiting before
    // it, and the elapsed time that it did not give up early.
    EXPECT_EQ(r[0], pf::Value(pf::Dict{{"Web_Service_Status", "1"}}));
    // Only a lower bound is checked, half a second under the limit.
    EXPECT_GT(waited, 4.5);
}

TEST_F(CatalogueTest, ReportsAreSavedWithTheFixedItemsOrThePictureList) {
    pf::UserDefaults::standard().setObject(pf::Value("HY1"), "SQL__LOCAL_HYBH");
    const XmlFragment model = XmlFragment::element("model", XmlFragment::element("TJPH", "T1"));

    // All 13 items have a value except the first, which is emptied to show what a blank
    // measurement sends.
    std::vector<std::optional<std::string>> values(13, std::string("1"));
    values[0] = "";
    // Repeats the save for both values of sex, because a reference limit depends on it.
    for (int sex : {0, 1}) {
        client().Personal_AddReport_WithHYBH("HY1", model, values, sex, "Add", "T1");
        std::optional<pf::Value> doc;
        const pf::Value* m = methodElement(*server.lastRequest(), "OperateReport", doc);
        ASSERT_TRUE(m);
        const pf::Value* items = m->get("param")->get("modelList")->get("TJ_TJBG_LR_XM");
        ASSERT_TRUE(items && items->array());
        ASSERT_EQ(items->array()->size(), 13u);
        // The blank item is still sent, but its two reference limits are blank too. The item count
        // therefore stays at 13.
        const pf::Value* height = items->at(0);
        EXPECT_EQ(height->text("JGZ"), "");
        EXPECT_EQ(height->text("CKXX"), "");
        EXPECT_EQ(height->text("CKSX"), "");
        // Items are numbered from 1 in XMBH, so index 7 carries 8. For sex 1 the lower limit is
        // 3.5 and otherwise 4, while the upper limit of 5.5 is the same for both.
        const pf::Value* redCells = items->at(7);
        EXPECT_EQ(redCells->text("XMMC"), "红细胞计数");
        EXPECT_EQ(redCells->text("XMBH"), "8");
        EXPECT_EQ(redCells->text("CKXX"), sex == 1 ? "3.5" : "4");
        EXPECT_EQ(redCells->text("CKSX"), "5.5");
        EXPECT_TRUE(pf::Text::contains(server.lastRequest()->bodyText(),
                                       "<param><HYBH>HY1</HYBH><model><TJPH>T1</TJPH></model><modelList>"));
    }
    // Saving a report sends no XML declaration, unlike the report list request, which must begin
    // with one.
    EXPECT_FALSE(pf::Text::hasPrefix(server.lastRequest()->bodyText(), "<?xml"));

    // The checksums are deliberately out of alphabetical order. XSSX must number the pictures 0,
    // 1, 2 as they were given, so c, a, b shows that nothing sorts them.
    std::vector<ThumbInfo> pictures(3);
    pictures[0].setImageMD5("c");
    pictures[1].setImageMD5("a");
    pictures[2].setImageMD5("b");
    client().Personal_Add_Image_ReportWithTJPH("T2", pictures, model, "Update");
    const std::string sent = server.lastRequest()->bodyText();
    EXPECT_TRUE(pf::Text::contains(
        sent, "<TJ_TJBG_LR_PZ><TJPH>T2</TJPH><TPLJ></TPLJ><XSSX>0</XSSX><TPMD5>c</TPMD5><SC></SC><Upload></Upload>"
              "<Code></Code></TJ_TJBG_LR_PZ><TJ_TJBG_LR_PZ><TJPH>T2</TJPH><TPLJ></TPLJ><XSSX>1</XSSX><TPMD5>a</TPMD5>"));
    EXPECT_TRUE(pf::Text::contains(sent, "<XSSX>2</XSSX><TPMD5>b</TPMD5>"));
    EXPECT_TRUE(pf::Text::contains(sent, "<type>Update</type></param>"));
    EXPECT_EQ(funNameOf(*server.lastRequest()), "OperateImageReport");

    answerSoap("YHJK_BGLR.asmx", "OperateReport",
               soapReply("OperateReport", "<ReturnSuccess>0</ReturnSuccess><TJPH>T9</TJPH><CYBH>C1</CYBH>"));
    // The report number is empty in the call and comes back as T9 in the reply, where a caller has
    // to pick it up.
    pf::Array& saved = client().Personal_AddReport_WithHYBH("HY1", model, values, 0, "Add", "");
    EXPECT_EQ(saved[0].text("Web_Service_Status"), "4");
    EXPECT_EQ(saved[0].get("OperateReportResult")->text("TJPH"), "T9");
}

TEST_F(CatalogueTest, ReportDeletionChoosesTheRequestByKind) {
    // The deletion call takes no HYBH argument, so the HY1 expected in its request comes from this
    // stored default.
    pf::UserDefaults::standard().setObject(pf::Value("HY1"), "SQL__LOCAL_HYBH");
    const XmlFragment model = XmlFragment::element("model", XmlFragment::element("TJPH", "T1"));
    // The method is the web method expected for the kind; nothing means that no request may be
    // sent.
    struct Case {
        const char* kind;
        std::optional<std::string> method;
    };
    // The first two kinds share OperateReport and the picture kind uses OperateImageReport. The
    // fourth is a kind the client does not handle.
    for (const Case& c : {Case{"体检报告", "OperateReport"}, Case{"化验单", "OperateReport"},
                          Case{"图片报告", "OperateImageReport"}, Case{"基因报告", std::nullopt}}) {
        SCOPED_TRACE(c.kind);
        server.clear();
        // Returns a pointer, unlike the other operations, because null has to say that the kind
        // was not handled. A caller must test it before reading the result.
        pf::Array* result = client().Personal_Delete_ReportWithModel(model, std::string(c.kind), "T1");
        if (!c.method) {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(server.requestCount(), 0u);
            // Skips the checks below, which would read the absent method name and the null result.
            continue;
        }
        ASSERT_NE(result, nullptr);
        auto sent = server.lastRequest();
        EXPECT_EQ(sent->header("SOAPAction"), std::string(kNamespace) + *c.method);
        // Deletion uses the same methods as saving. What makes it a deletion is the type Delete,
        // sent with an empty modelList.
        EXPECT_TRUE(pf::Text::contains(sent->bodyText(),
                                       "<param><HYBH>HY1</HYBH><model><TJPH>T1</TJPH></model><modelList></modelList>"
                                       "<type>Delete</type></param>"));
    }
}

TEST_F(CatalogueTest, ReportListReturnsItsOwnDictionaryAndLeavesTheSharedArray) {
    answerSoap("Consultant.asmx", "GetMyAccount",
               soapReply("GetMyAccount", "<Status><ReturnSuccess>0</ReturnSuccess></Status><account><YE>5</YE></account>"));
    // Fills the shared array with a known answer first, so that a change made by the list call
    // would show.
    client().GetMyAccount("HY1");
    // Takes a copy; a reference would change along with the array and the comparison at the end
    // would prove nothing.
    const pf::Array before = ClientXMLObject::resultArray();

    answerSoap("YHJK_BGLR.asmx", "GetReportList",
               soapReply("GetReportList", "<Status><ReturnSuccess>0</ReturnSuccess></Status><ListRepTJ><RepInfo>"
                                          "<TJPH>1</TJPH></RepInfo></ListRepTJ>"));
    auto list = client().Personal_Get_ReportList_WithHYBH("HY1", "C1", "HY2");
    ASSERT_TRUE(list);
    // A single RepInfo is a dictionary here, not an array of one, because this call hands back the
    // parsed reply without reshaping its lists.
    EXPECT_EQ(list->get("ListRepTJ")->get("RepInfo")->text("TJPH"), "1");
    // No status is added to this dictionary, so a caller has to judge the reply from its own
    // Status block.
    EXPECT_FALSE(list->get("Web_Service_Status"));
    EXPECT_TRUE(pf::Text::hasPrefix(server.lastRequest()->bodyText(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_TRUE(pf::Text::contains(server.lastRequest()->bodyText(), "<c_HYBH>HY2</c_HYBH>"));
    EXPECT_EQ(ClientXMLObject::resultArray(), before);

    // With nothing listening at the service address the call returns no dictionary at all, which
    // is the only sign of a lost connection it gives.
    pf::test::RefusingPort closed;
    Configuration::shared().set(ConfigKey::kServiceHost, closed.baseUrl());
    EXPECT_FALSE(client().Personal_Get_ReportList_WithHYBH("HY1", "C1", "HY2"));
}

TEST_F(CatalogueTest, SampleArchiveIsReadFromTheBundledFiles) {
    const auto dir = home() / "bundle";
    std::filesystem::create_directories(dir);
    // The resource directory is global to the process. It is put back right after the read and
    // before the assertions, because a failing ASSERT leaves the test at once and would leave
    // later tests with the wrong directory.
    const auto previous = pf::AppHome::resources();
    pf::AppHome::setResources(dir);
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read straight away.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".xml")) << text; };
    write("SampleReport1", soapReply("GetReportList", "<Status><ReturnSuccess>0</ReturnSuccess></Status><ListRepTJ>"
                                                      "<RepInfo><TJPH>A</TJPH></RepInfo><RepInfo><TJPH>B</TJPH>"
                                                      "</RepInfo></ListRepTJ>"));
    write("SampleReport2", soapReply("GetReportList", "<Status><ReturnSuccess>0</ReturnSuccess></Status><modelList>"
                                                      "<TJ_TJBG_LR_XM><XMMC>身高</XMMC></TJ_TJBG_LR_XM></modelList>"));
    write("SampleReport3", soapReply("GetReportList", "<Status><ReturnSuccess>0</ReturnSuccess></Status><modelList>"
                                                      "</modelList>"));
    // The last three files hold a bare record without an envelope or a status, so they are read by
    // another route than the first three.
    write("SampleReport4", "<JYDInfo><JYDH>J1</JYDH></JYDInfo>");
    write("SampleReport5", "<DZBLInfo><MZBH>M1</MZBH></DZBLInfo>");
    write("SampleReport6", "<DA_CF_CFXX><CFBH>F1</CFBH></DA_CF_CFXX>");

    pf::Array demo = ClientXMLObject::sharedManager().Local_Test_Report();
    pf::AppHome::setResources(previous);
    EXPECT_EQ(server.requestCount(), 0u);
    // The first file is spread into its two reports and each of the other five gives one element:
    // 2 + 5 = 7.
    ASSERT_EQ(demo.size(), 7u);
    EXPECT_EQ(demo[0].text("TJPH"), "A");
    EXPECT_EQ(demo[1].text("TJPH"), "B");
    EXPECT_EQ(demo[2].text("Web_Service_Status"), "4");
    // The second and third files keep their whole reply as one element with a status, and the
    // items stay inside modelList.
    EXPECT_EQ(demo[2].get("modelList")->at(0)->text("XMMC"), "身高");
    EXPECT_EQ(demo[3].text("Web_Service_Status"), "4");
    // The order is not that of the file names: files 5 and 6 come first and file 4 is last. Code
    // that picks a sample by index depends on this.
    EXPECT_EQ(demo[4].text("MZBH"), "M1");
    EXPECT_EQ(demo[5].text("CFBH"), "F1");
    EXPECT_EQ(demo[6].text("JYDH"), "J1");
}

TEST_F(CatalogueTest, VersionCheckOutcomes) {
    // Holds -1 until the notification arrives, then the number of requests the server had seen by
    // then. Being atomic, it may be written from another thread than the test's.
    std::atomic<int> removedBeforeRequest{-1};
    int token = 0;
    // Only the first notification of a case is kept. A stored 0 shows that it was posted before
    // the request went out; a later one would have stored 1.
    pf::NotificationCenter::defaultCenter().addObserver(&token, "removeNetView", [&](const pf::Notification&) {
        if (removedBeforeRequest < 0) removedBeforeRequest = static_cast<int>(server.requestCount());
    });
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nothing: no server answers
        pf::Dict expected;
    };
    // An update without fields, a file that does not parse and a refused connection all give the
    // same "1", so a caller cannot tell them apart. Only the published version gives "4" along
    // with its fields, all of them as text.
    const std::vector<Case> cases = {
        {"published version",
         "<update><version>38</version><description>修复问题</description><must>1</must>"
         "<show_consult_doctor>true</show_consult_doctor></update>",
         pf::Dict{{"Web_Service_Status", "4"}, {"version", "38"}, {"description", "修复问题"}, {"must", "1"},
                  {"show_consult_doctor", "true"}}},
        {"update without fields", "<update></update>", pf::Dict{{"Web_Service_Status", "1"}}},
        {"not well-formed", "<update><version>1</update>", pf::Dict{{"Web_Service_Status", "1"}}},
        {"no connection", std::nullopt, pf::Dict{{"Web_Service_Status", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        // Must be reset for each case, or the observer would keep the first case's value and the
        // check would prove nothing for the others.
        removedBeforeRequest = -1;
        pf::test::RefusingPort closed;
        if (c.file) {
            Configuration::shared().set(ConfigKey::kUpdateHost, server.baseUrl());
            server.answer("/apk/iphoneyhnl.xml", 200, "text/xml", *c.file);
        } else {
            // The address is set in both branches, because the setting is shared and would
            // otherwise still point at the live server from the case before.
            Configuration::shared().set(ConfigKey::kUpdateHost, closed.baseUrl());
        }
        pf::Array result = client().haveNewVersion();
        ASSERT_EQ(result.size(), 1u);
        // Compares the whole dictionary, so a field left over from an earlier case would fail as
        // well.
        EXPECT_EQ(result[0], pf::Value(c.expected));
        EXPECT_EQ(removedBeforeRequest.load(), 0);
        if (c.file) {
            auto sent = server.lastRequest();
            EXPECT_EQ(sent->method, "GET");
            // The version file is fetched with a plain GET that must not carry the OperationLog
            // header of the SOAP requests.
            EXPECT_FALSE(sent->header("OperationLog"));
        }
    }
    // The observer refers to local variables of this test, so it has to be removed before they go
    // out of scope. The address of token identifies it.
    pf::NotificationCenter::defaultCenter().removeObserver(&token);
}

}  // namespace
