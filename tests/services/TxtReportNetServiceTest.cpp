/*
 * Checks the report service from both ends: the SOAP text each call posts, and how a reply, an
 * HTTP error, a time-out or an oversized reply comes back to the caller. A test stores a session
 * key or scripts a login, scripts an answer for a service path, makes the call, waits for its
 * callback and then reads what the server recorded. The callbacks write into an Outcome on the
 * test's own stack, so a test has to wait for each call before it returns. Many expected bodies
 * are compared as literal text, so element order and empty elements count.
 */
#include "foundation/Configuration.h"
#include "services/TxtReportNetService.h"

#include "foundation/MyMD5.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

class TxtReportNetServiceTest : public ServiceTest {
protected:
    // Use a new one for each call: done is never set back, so a second wait on the same Outcome
    // would end at once with the first call's values.
    struct Outcome {
        bool done = false;
        bool succeeded = false;
        bool onMain = false;
        std::string body;
        pf::HttpError error;
        bool signInLost = false;
    };
    TxtReportNetService::Success onSuccess(Outcome& o) {
        // Captures the Outcome by reference, so it must outlive the request. The body is copied
        // because the data is only lent for the call.
        return [&o](const pf::HttpResponse&, const pf::Bytes& data) {
            o.onMain = pf::RunLoop::main().isMainThread();
            o.succeeded = true;
            o.body.assign(data.begin(), data.end());
            o.done = true;
        };
    }
    TxtReportNetService::Failure onFailure(Outcome& o) {
        return [&o](const pf::HttpError& error, const pf::HttpResponse*) {
            o.onMain = pf::RunLoop::main().isMainThread();
            o.error = error;
            o.done = true;
        };
    }
    // The requests read here: a reply that arrived is a successful exchange whatever it said;
    // a failed one brings its error code and HTTP status as the raw callbacks had them.
    template <class T>
    ServiceCallback<T> onResult(Outcome& o) {
        // signInLost is worked out only for a reply that arrived. After a transport error it keeps
        // its false, which then says nothing about the session.
        return [&o](ServiceResult<T> result) {
            o.onMain = pf::RunLoop::main().isMainThread();
            if (const TransportError* e = result.transportError()) {
                o.error = pf::HttpError{e->code, e->message, e->httpStatus};
            } else {
                o.succeeded = true;
                o.signInLost = result.refusedAs(ServiceRefusal::Kind::SignInLost);
            }
            o.done = true;
        };
    }
    // Returns false if done is still unset when the time is up. Tests assert on that first, since
    // an untouched Outcome has succeeded == false and would pass for a failed exchange.
    bool wait(Outcome& o, double seconds = 30) { return waitFor([&] { return o.done; }, seconds); }

    // Every level is dereferenced unchecked, so the request must be an envelope with these
    // prefixes and hold the named method. The element is returned by value because the parsed
    // document ends with this function.
    static pf::Value bodyOf(const pf::test::RecordedRequest& r, const std::string& method) {
        auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
        return *doc->get("soap:Envelope")->get("soap:Body")->get(method);
    }
    static pf::Value authOf(const pf::test::RecordedRequest& r) {
        auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
        return *doc->get("soap:Envelope")->get("soap:Header")->get("AuthHeader");
    }
    TxtReportNetService& service() { return TxtReportNetService::shareTxtReportNetworkService(); }
};

TEST_F(TxtReportNetServiceTest, AReplyReachesItsCallbackOnTheMainQueue) {
    // With a key in store no login is sent first, so the last recorded request is the report call
    // itself and its GUID can be compared with this key.
    storeFreshKey("KEY");
    // A ReturnSuccess of -1 is taken as a lost sign-in. It travels in a reply with a good HTTP
    // status, so succeeded and signInLost are both expected to be true.
    const std::string reply = soapReply("GetReportDetial", "<Status><ReturnSuccess>-1</ReturnSuccess></Status>");
    answerSoap("YHJK_BGLR.asmx", "GetReportDetial", reply);
    Outcome o;
    service().getTxtReportDeatailWithHYBH("HY1", "张三的报告", onResult<pf::Value>(o));
    ASSERT_TRUE(wait(o));
    EXPECT_TRUE(o.succeeded);  // a server-reported failure is still a successful exchange
    EXPECT_TRUE(o.onMain);
    EXPECT_TRUE(o.signInLost);

    auto r = *server.lastRequest();
    EXPECT_EQ(r.header("SOAPAction"), std::string(kNamespace) + "GetReportDetial");
    EXPECT_EQ(authOf(r).text("FunName"), "OperateReport");
    EXPECT_EQ(authOf(r).text("GUID"), "KEY");
    // Compares the whole list, so an additional header or another order fails too.
    EXPECT_EQ(headerNames(r), (std::vector<std::string>{"Content-Type", "Content-Length", "SOAPAction"}));
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));
    // Proves that the length counts bytes, not characters. The five Chinese characters take 15
    // bytes in UTF-8 but 5 units in UTF-16, so a length taken from the text would cut off at least
    // 10 bytes.
    EXPECT_GT(r.body.size(), pf::Text::utf16Length(r.bodyText()));
    // This request goes out without an XML declaration, while the reading uploads tested below
    // must start with one.
    EXPECT_FALSE(pf::Text::hasPrefix(r.bodyText(), "<?xml"));
    EXPECT_EQ(bodyOf(r, "GetReportDetial").get("param")->text("TJPH"), "张三的报告");
}

TEST_F(TxtReportNetServiceTest, SoapFaultAndTimeOutAreFailedExchanges) {
    storeFreshKey();
    answerSoap("YHJK_BGLR.asmx", "GetMemberList", "<soap:Fault/>", 500);
    Outcome fault;
    service().memberListWithHYBH("HY1", onResult<MemberList>(fault));
    ASSERT_TRUE(wait(fault));
    EXPECT_FALSE(fault.succeeded);
    EXPECT_TRUE(fault.onMain);
    EXPECT_EQ(fault.error.statusCode, 500);

    // The server answers after the time-out (shortened here from its 13 seconds).
    Configuration::shared().set(ConfigKey::kRequestTimeoutSeconds, "0.3");
    // The answer is held back for 3 seconds, ten times the shortened limit, so the time-out comes
    // first even on a slow machine. The 10 seconds waited below leave room for both.
    server.answer(soapUrlPath("Doctor.asmx"), 200, "text/xml", "late", {}, 3);
    Outcome late;
    service().getSingleDoctorInfomationWithYSBH("YS1", "HY1", onSuccess(late), onFailure(late));
    ASSERT_TRUE(wait(late, 10));
    EXPECT_FALSE(late.succeeded);
    EXPECT_EQ(late.error.code, pf::HttpErrorCode::TimedOut);
}

TEST_F(TxtReportNetServiceTest, AReplyPastTheServiceLimitIsAFailedExchange) {
    storeFreshKey();
    // A member list of 9 MiB, past the 8 MiB every SOAP reply may have.
    const std::string padding(9 << 20, ' ');
    answerSoap("YHJK_BGLR.asmx", "GetMemberList",
               soapReply("GetMemberList", "<Status><ReturnSuccess>0</ReturnSuccess></Status>" + padding));
    Outcome big;
    service().memberListWithHYBH("HY1", onResult<MemberList>(big));
    ASSERT_TRUE(wait(big));
    EXPECT_FALSE(big.succeeded);
    // The code tells this case from a dropped connection or a time-out, which would leave
    // succeeded false as well.
    EXPECT_EQ(big.error.code, pf::HttpErrorCode::DataLengthExceedsMaximum);
}

TEST_F(TxtReportNetServiceTest, ReadingUploadsFileTheAccountHolderUnderAnEmptyMember) {
    storeFreshKey();
    // Both upload calls below post to this path. The reply needs no real content, since the test
    // reads only the requests and waits for done, whatever the result says.
    server.answer(soapUrlPath("WLWInterface.asmx"), 200, "text/xml", "<ok/>");
    BloodpressureModel bp;
    bp.setKeyID("0");
    bp.setEquipmentID("0");
    bp.setCheckTime("2016-06-15T10:00:00");
    bp.setCreateTime("2016-06-15T10:01:00");
    bp.setState("4");
    bp.setSystolic("150");
    bp.setDiastolic("95");
    bp.setHeartrate("70");
    bp.setSource("L");
    bp.setIseffective("Y");
    Outcome a, b;
    service().addBloodPressureItemWithHYBH("HY1", "0", "0", {bp}, onResult<TxtReportNetService::Text>(a));
    ASSERT_TRUE(wait(a));
    auto r = *server.lastRequest();
    EXPECT_TRUE(pf::Text::hasPrefix(r.bodyText(), "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope"));
    // Member "0" goes out as an empty CYBH in the HY block, yet the reading itself still carries
    // CYID 0. The check time fills both CJSJ and JCSJ, and the create time goes to XGSJ.
    EXPECT_TRUE(pf::Text::contains(
        r.bodyText(),
        "<param><HY><HYBH>HY1</HYBH><CYBH></CYBH><CYGX>0</CYGX></HY><LS><WLW_SBCL_XY><CYID>0</CYID><SBID>0</SBID>"
        "<CJSJ>2016-06-15T10:00:00</CJSJ><XYPID>0</XYPID><JCSJ>2016-06-15T10:00:00</JCSJ><SSY>150</SSY><SZY>95</SZY>"
        "<XYDJID>4</XYDJID><ML>70</ML><YXBZ>Y</YXBZ><LRBZ>L</LRBZ><XGSJ>2016-06-15T10:01:00</XGSJ></WLW_SBCL_XY>"
        "</LS></param>"));

    // A family member keeps his number; an empty list still posts an empty LS.
    service().addBloodSugarItemWithHYBH("HY1", "CY2", "3", {}, onResult<TxtReportNetService::Text>(b));
    ASSERT_TRUE(wait(b));
    // The match starts at the method element, so it also pins the method name and namespace of the
    // sugar upload. LS has to be an opening and a closing tag here, not the short form.
    EXPECT_TRUE(pf::Text::contains(server.lastRequest()->bodyText(),
                                   "<XT_AddOrUpdate xmlns=\"http://ws.example-operator.cn/\"><param><HY><HYBH>HY1</HYBH>"
                                   "<CYBH>CY2</CYBH><CYGX>3</CYGX></HY><LS></LS></param></XT_AddOrUpdate>"));
}

TEST_F(TxtReportNetServiceTest, LabSheetRequestsRepeatTheHeaderTagAndDigestAsAgreed) {
    storeFreshKey();
    server.answer(soapUrlPath("YHJK_JYD.asmx"), 200, "text/xml", "<ok/>");
    server.answer(soapUrlPath("YHJK_JYBG.asmx"), 200, "text/xml", "<ok/>");
    Outcome a, b, c, d;
    service().GetChemicalTestDetailWithHYBH("HY1", "Y1", "acct", "pw", onResult<pf::Value>(a));
    ASSERT_TRUE(wait(a));
    // Each request is copied before the next call, because lastRequest then gives the newer one.
    // The copies also have to stay alive for the pointers in the table below.
    auto r1 = *server.lastRequest();
    service().GetDeTailForChemicalWithHYBH("HY1", "Y1", "JYD9", "pw", onResult<pf::Value>(b));
    ASSERT_TRUE(wait(b));
    auto r2 = *server.lastRequest();
    service().deleteChemicalWithHYBH("HY1", "Y1", "JYD9", "pw", onResult<pf::Value>(c));
    ASSERT_TRUE(wait(c));
    auto r3 = *server.lastRequest();
    service().relateGeneReportListWithHYBH("HY1", "Y1", "acct", "pw", onResult<pf::Value>(d));
    ASSERT_TRUE(wait(d));
    auto r4 = *server.lastRequest();

    const std::vector<std::pair<const pf::test::RecordedRequest*, std::string>> labSheets = {
        {&r1, "QueryJYDByPWD"}, {&r2, "QueryJYDDetail"}, {&r3, "SCJYD"}};
    for (const auto& [r, method] : labSheets) {
        // The tag is not known beforehand, so the check is that header and body of one request
        // agree, not that they hold a given value.
        EXPECT_EQ(bodyOf(*r, method).get("param")->text("Random"), authOf(*r).text("random"));
    }
    // The detail digest covers the sheet number, the password and this request's own tag joined
    // without separators, so the tag must be read back first. With a tag of 123 the digested text
    // would be JYD9pw123.
    const std::string tag2 = *authOf(r2).text("random");
    // Param3 has three forms: the digest of the password alone, the digest with number and tag,
    // and the password as given for the last two calls. Building it in one common way would break
    // some of these requests.
    EXPECT_EQ(bodyOf(r1, "QueryJYDByPWD").get("param")->text("Param3"), MyMD5::md5for32("pw"));
    EXPECT_EQ(bodyOf(r2, "QueryJYDDetail").get("param")->text("Param3"), MyMD5::md5for32("JYD9pw" + tag2));
    EXPECT_EQ(bodyOf(r3, "SCJYD").get("param")->text("Param3"), "pw");
    EXPECT_EQ(bodyOf(r4, "QueryRepByPWD").get("param")->text("Param3"), "pw");
    EXPECT_EQ(r4.header("SOAPAction"), std::string(kNamespace) + "QueryRepByPWD");
}

TEST_F(TxtReportNetServiceTest, WithoutAKeyOneIsObtainedBeforeTheRequestIsPosted) {
    // No key is stored in this test, which is what makes the service log in first.
    answerSoap("Authentication.asmx", "Login", loginReply("FIRST"));
    server.answer(soapUrlPath("Consultant.asmx"), 200, "text/xml", "<ok/>");
    Outcome o;
    // The caller's own header values are sent as they were given.
    service().getMyFinancialAdvisePicturesWithGUID("G", "GetADList", "r", "c", onSuccess(o), onFailure(o));
    ASSERT_TRUE(wait(o));
    auto all = server.requests();
    // Asserted, not merely expected, because the lines below index both entries. The login must
    // come first and the caller's request second.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(pf::Text::hasSuffix(all[0].path, "Authentication.asmx"));
    EXPECT_TRUE(pf::Text::contains(all[1].bodyText(),
                                   "<soap:Body><GetADList xmlns=\"http://ws.example-operator.cn/\" /></soap:Body>"));
    // Two keys are in play: the caller's G goes into the header, while FIRST from the login is
    // only kept in the store. Putting the new key into this header would overwrite what the caller
    // passed.
    EXPECT_EQ(authOf(all[1]).text("GUID"), "G");
    EXPECT_EQ(pf::SecureStore::shared().get("GUID"), "FIRST");
}

TEST_F(TxtReportNetServiceTest, CallerFragmentsStayWhileTheirValuesAreEscaped) {
    storeFreshKey();
    server.answer(soapUrlPath("YHJK_BGLR.asmx"), 200, "text/xml", "<ok/>");
    // Text handed to element ends up escaped, so A&B becomes A&amp;B, while a fragment handed to
    // it stays markup, as the nested item below shows. The plus sign joins siblings without a
    // parent; the service adds the model and modelList elements around them.
    const XmlFragment model = XmlFragment::element("TJPH", "1") + XmlFragment::element("TJYY", "A&B <医院>");
    const XmlFragment items = XmlFragment::element("TJ_TJBG_LR_XM", XmlFragment::element("XMMC", "血糖"));
    Outcome o;
    service().OperateReportWithHYBH("HY1", model, items, "Add", onSuccess(o), onFailure(o));
    ASSERT_TRUE(wait(o));
    EXPECT_TRUE(pf::Text::contains(server.lastRequest()->bodyText(),
                                   "<param><HYBH>HY1</HYBH><model><TJPH>1</TJPH><TJYY>A&amp;B &lt;医院&gt;</TJYY></model>"
                                   "<modelList><TJ_TJBG_LR_XM><XMMC>血糖</XMMC></TJ_TJBG_LR_XM></modelList>"
                                   "<type>Add</type></param>"));
}

TEST_F(TxtReportNetServiceTest, PagingDictionariesAreSentAsIntegers) {
    storeFreshKey();
    server.answer(soapUrlPath("Consultant.asmx"), 200, "text/xml", "<ok/>");
    Outcome o;
    // PageIndex is given as text and PageSize as a number on purpose; both must arrive as plain
    // digits. JSRQ and RecordCount are left out to show what a missing entry becomes.
    pf::Value page(pf::Dict{{"PTZH", "P1"}, {"KSRQ", "2016-01-01"}, {"PageIndex", "2"}, {"PageSize", 10}});
    service().transactionRecordWithDictionary(page, onSuccess(o), onFailure(o));
    ASSERT_TRUE(wait(o));
    // A missing text field is sent as (null) and a missing count as 0; neither element is dropped.
    EXPECT_TRUE(pf::Text::contains(server.lastRequest()->bodyText(),
                                   "<param><PTZH>P1</PTZH><KSRQ>2016-01-01</KSRQ><JSRQ>(null)</JSRQ><PageIndex>2</PageIndex>"
                                   "<PageSize>10</PageSize><RecordCount>0</RecordCount></param>"));
}

}  // namespace
