/*
 * Checks the requests HealthNetworkService builds and how it sorts the replies into values,
 * refusals and transport errors. The service answers through a callback, so each test hands it a
 * callback that fills an Outcome and waits until that is marked done. For request checks, send
 * does both and returns the recorded request, which is then read back as raw text where order
 * matters or as parsed XML where values matter. Answers, and usually a key, have to be in place
 * first, since a request without a key triggers a login ahead of it.
 */
#include "services/HealthNetworkService.h"

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using namespace servicetest;

class HealthNetworkServiceTest : public ServiceTest {
protected:
    // Has to outlive the request, because the callback writes into it by reference. The result
    // stays empty until the callback has run.
    struct Outcome {
        bool done = false;
        bool onMain = false;
        std::optional<ServiceResult<pf::Value>> result;
    };
    HealthNetworkService::Done onResult(Outcome& o) {
        return [&o](ServiceResult<pf::Value> result) {
            o.onMain = pf::RunLoop::main().isMainThread();
            o.result = std::move(result);
            // Set last, so that a waiter that sees done also finds the result and the thread flag
            // filled in.
            o.done = true;
        };
    }
    bool wait(Outcome& o) { return waitFor([&] { return o.done; }); }

    // The method must be the name of the element in the body, since every step down the tree is
    // dereferenced without a check.
    static pf::Value paramOf(const pf::test::RecordedRequest& r, const std::string& method) {
        auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
        return *doc->get("soap:Envelope")->get("soap:Body")->get(method)->get("param");
    }
    static pf::Value authOf(const pf::test::RecordedRequest& r) {
        auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
        return *doc->get("soap:Envelope")->get("soap:Header")->get("AuthHeader");
    }
    // The parameter elements of a request, in the order they were written.
    static std::string paramsText(const pf::test::RecordedRequest& r) {
        const std::string body = r.bodyText();
        const auto from = body.find("<param>"), to = body.find("</param>");
        // Skips the 7 characters of "<param>" at both ends of the sum. For "<param><A/></param>"
        // from is 0 and to is 11, so 4 characters from position 7 are taken: "<A/>". Working on
        // raw text keeps the order and the escaping, which a parsed dictionary would not show.
        return body.substr(from + 7, to - from - 7);
    }
    HealthNetworkService& service() { return HealthNetworkService::shareHealthNetworkService(); }
    // The body carries no status, which is enough for tests that look only at the request.
    void answerAll() {
        server.answer(soapUrlPath("YHJK_MZBL.ASMX"), 200, "text/xml", "<ok/>");
        server.answer(soapUrlPath("DA_YHJK_CFCX.asmx"), 200, "text/xml", "<ok/>");
    }
    // Waits before returning, so the local Outcome is still alive when the callback writes to it.
    // The request is handed back as a copy, which lets a test hold several and compare them.
    pf::test::RecordedRequest send(const std::function<void(HealthNetworkService::Done)>& request) {
        Outcome o;
        request(onResult(o));
        EXPECT_TRUE(wait(o));
        return *server.lastRequest();
    }
};

TEST_F(HealthNetworkServiceTest, EachOperationWritesItsParametersInOrderUnderItsHeader) {
    storeFreshKey("KEY");
    answerAll();
    // The method names the body element and the SOAPAction, while funName goes into the auth
    // header. They differ for QueryDZBLByMobile, which is announced as DoDudozi. The written order
    // is not the argument order either: the first row passes "1" last but writes it first, as
    // YYBH. The third argument of the delete call, "secret", does not appear among its parameters.
    const struct {
        const char* method;
        const char* funName;
        const char* file;
        std::function<void(HealthNetworkService::Done)> request;
        std::string params;
    } cases[] = {
        {"QueryDZBLByPWD", "QueryDZBLByPWD", "YHJK_MZBL.ASMX",
         [this](auto d) { service().getDZBLlISTByHYBH("HY1", "7979", "D1", "1", d); },
         "<YYBH>1</YYBH><HYBH>HY1</HYBH><CXZH>7979</CXZH><CXMM>D1</CXMM>"},
        {"DeleteDZBL", "DeleteDZBL", "YHJK_MZBL.ASMX",
         [this](auto d) { service().deleteDZBLWithHYBH("HY1", "JZ9", "secret", d); }, "<HYBH>HY1</HYBH><JZBH>JZ9</JZBH>"},
        {"QueryDZBLByMobile", "DoDudozi", "YHJK_MZBL.ASMX",
         [this](auto d) { service().queryDZBLByMobileWithHYBH("HY1", "138", "张伟", d); },
         "<HYBH>HY1</HYBH><SJHM>138</SJHM><XM>张伟</XM>"},
        {"GetCFListByCXZH", "GetCFListByCXZH", "DA_YHJK_CFCX.asmx",
         [this](auto d) { service().getCFxxByHYBH("HY1", "DD6", "D1", "1", d); },
         "<CXZH>DD6</CXZH><CXMM>D1</CXMM><HYBH>HY1</HYBH><YYBH>1</YYBH>"},
        {"GetCFDetail", "GetCFDetail", "DA_YHJK_CFCX.asmx",
         [this](auto d) { service().getCFDetailByHYBH("HY1", "CF1", d); }, "<HYBH>HY1</HYBH><CFBH>CF1</CFBH>"},
        {"DeleteCFXX", "DeleteCFXX", "DA_YHJK_CFCX.asmx",
         [this](auto d) { service().deleteCFXXByHYBH("HY1", "CF1", d); }, "<HYBH>HY1</HYBH><CFBH>CF1</CFBH>"},
        {"GetCFListBySJHM", "GetCFListBySJHM", "DA_YHJK_CFCX.asmx",
         [this](auto d) { service().getCFListWithHYBH("HY1", "138", "张伟", d); },
         "<SJHM>138</SJHM><BRXM>张伟</BRXM><HYBH>HY1</HYBH>"},
    };
    for (const auto& c : cases) {
        const auto r = send(c.request);
        EXPECT_TRUE(pf::Text::hasSuffix(r.path, c.file)) << c.method;
        EXPECT_EQ(paramsText(r), c.params) << c.method;
        EXPECT_EQ(r.header("SOAPAction"), std::string(kNamespace) + c.method) << c.method;
        EXPECT_EQ(authOf(r).text("FunName"), c.funName) << c.method;
        EXPECT_EQ(authOf(r).text("GUID"), "KEY") << c.method;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix, XML declaration included.
        EXPECT_EQ(r.bodyText().rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope", 0), 0u) << c.method;
    }
}

// The password argument is never expected as plain text: CXMM is the MD5 of the record number, the
// password and the random tag of the auth header. The tag is sent again as Random, so the digest
// can be recomputed from the request's own values.
TEST_F(HealthNetworkServiceTest, DetailQueriesDigestWithTheirOwnTagSoTwoOpeningsDiffer) {
    storeFreshKey();
    answerAll();
    const auto a = send([this](auto d) { service().queryDZBLItemsWithHYBH("HY1", "1", "JZ9", "PWD", d); });
    const auto b = send([this](auto d) { service().queryDZBLItemsWithHYBH("HY1", "1", "JZ9", "PWD", d); });
    for (const auto* r : {&a, &b}) {
        const std::string tag = *authOf(*r).text("random");
        const pf::Value p = paramOf(*r, "QueryDZBLItems");
        EXPECT_EQ(p.text("Random"), tag);
        // For this call the digested text is "JZ9PWD" followed by the tag, with no separators.
        EXPECT_EQ(p.text("CXMM"), MyMD5::md5for32("JZ9PWD" + tag));
    }
    // Both calls had the same arguments, so only a new tag for each request can make the digests
    // differ.
    EXPECT_NE(paramOf(a, "QueryDZBLItems").text("CXMM"), paramOf(b, "QueryDZBLItems").text("CXMM"));
    // The comparison stops at the opening CXMM tag, because what follows changes with every
    // request.
    EXPECT_EQ(paramsText(a).rfind("<HYBH>HY1</HYBH><YYBH>1</YYBH><JZBH>JZ9</JZBH><CXMM>", 0), 0u);

    const auto c = send([this](auto d) { service().getCFXXDetailWithHYBH("HY1", "CF7", "1", "PWD", d); });
    const std::string tag = *authOf(c).text("random");
    // The same rule with the prescription's own number in front: "CF7PWD" and then the tag. This
    // is the same GetCFDetail operation as in the table above, there sent with two parameters and
    // no digest.
    EXPECT_EQ(paramOf(c, "GetCFDetail").text("CXMM"), MyMD5::md5for32("CF7PWD" + tag));
    EXPECT_EQ(paramOf(c, "GetCFDetail").text("Random"), tag);
    EXPECT_EQ(paramsText(c).rfind("<YYBH>1</YYBH><HYBH>HY1</HYBH><CFBH>CF7</CFBH><CXMM>", 0), 0u);
}

TEST_F(HealthNetworkServiceTest, PartnerListSendsDigestsOfMobileAndNameAndEscapesTheName) {
    storeFreshKey();
    answerAll();
    // The name has spaces at both ends and angle brackets, to show that it is neither trimmed nor
    // sent as markup.
    const auto r = send([this](auto d) { service().getDZBLListForQinglangWithSJHM("13800138000", " 张<伟> ", d); });
    EXPECT_EQ(r.header("SOAPAction"), std::string(kNamespace) + "QueryBLList");
    // The digests are taken from the text as it was passed in, spaces and raw brackets included,
    // while the XM element carries the escaped form. Digesting the escaped name would give a
    // different value.
    EXPECT_EQ(paramsText(r), "<SJHM>13800138000</SJHM><XM> 张&lt;伟&gt; </XM><SJHMMD5>" +
                                 MyMD5::md5for32("13800138000") + "</SJHMMD5><XMMD5>" + MyMD5::md5for32(" 张<伟> ") +
                                 "</XMMD5>");
    // Chinese text counts in UTF-8 octets.
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));
    EXPECT_GT(r.body.size(), pf::Text::utf16Length(r.bodyText()));
    EXPECT_EQ(headerNames(r),
              (std::vector<std::string>{"Content-Type", "Content-Length", "SOAPAction", "OperationLog"}));
    // Unlike the header ClientXMLObject writes, this one spells iOS in mixed case and takes the
    // model from the device. The last field is "(null)" because no member number is stored.
    EXPECT_EQ(r.header("OperationLog"), pf::format("YHNL,iOS,%@,%@,%@,App Store,(null)", pf::Bundle::shortVersion(),
                                                   pf::Device::current().model(),
                                                   pf::Device::current().systemVersion()));
}

TEST_F(HealthNetworkServiceTest, TestNetworkOperationsGoToTheConfiguredTestServer) {
    storeFreshKey();
    // Points the test-network operations at the same recording server. Their paths are registered
    // separately below, because they are fixed under /WebService/ on the configured host.
    Configuration::shared().set(ConfigKey::kClinicalTestServer, server.url(""));
    server.answer("/WebService/YHJK_MZBL.asmx", 200, "text/xml", "<ok/>");
    server.answer("/WebService/DA_YHJK_CFCX.asmx", 200, "text/xml", "<ok/>");
    const auto a = send([this](auto d) { service().queryDZBLListWithHYBH("HY1", d); });
    EXPECT_EQ(a.path, "/WebService/YHJK_MZBL.asmx");
    EXPECT_EQ(authOf(a).text("FunName"), "DoDudozi");
    const auto b = send([this](auto d) { service().getCFXXListByJZBHWithYYBH("1", "JZ9", "HY1", d); });
    // Compares the target and not the path, because the target includes the query string, which
    // names the operation.
    EXPECT_EQ(b.target, "/WebService/DA_YHJK_CFCX.asmx?op=GetCFXXListByJZBH");
    EXPECT_EQ(paramsText(b), "<YYBH>1</YYBH><JZBH>JZ9</JZBH><HYBH>HY1</HYBH>");
}

TEST_F(HealthNetworkServiceTest, RepliesAreJudgedByTheirStatusAndFaultsAreTransportErrors) {
    storeFreshKey();
    const std::string records = "<modelList><DZBLInfo><MZBH>M1</MZBH></DZBLInfo></modelList>";
    // The record stands beside a status of 0, so the reply is accepted and its value can be
    // searched for the list.
    answerSoap("YHJK_MZBL.ASMX", "QueryDZBLByPWD", soapReply("QueryDZBLByPWD", pf::test::statusBlock(0, "成功") + records));
    Outcome ok;
    service().getDZBLlISTByHYBH("HY1", "A", "D", "1", onResult(ok));
    ASSERT_TRUE(wait(ok));
    ASSERT_TRUE(ok.result->ok());
    EXPECT_TRUE(ok.onMain);
    // One record element reads as a list of one.
    const pf::Array one = HealthNetworkService::recordsOf(*ok.result->value(), "modelList", "DZBLInfo");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text("MZBH"), "M1");

    answerSoap("YHJK_MZBL.ASMX", "QueryDZBLItems",
               soapReply("QueryDZBLItems", pf::test::statusBlock(-1, "请重新登录")));
    Outcome lost;
    service().queryDZBLItemsWithHYBH("HY1", "1", "J", "D", onResult(lost));
    ASSERT_TRUE(wait(lost));
    EXPECT_TRUE(lost.result->refusedAs(ServiceRefusal::Kind::SignInLost));
    storeFreshKey();  // the lost sign-in took the login key with it

    answerSoap("DA_YHJK_CFCX.asmx", "DeleteCFXX", "<soap:Fault/>", 500);
    Outcome fault;
    service().deleteCFXXByHYBH("HY1", "CF1", onResult(fault));
    ASSERT_TRUE(wait(fault));
    // Stops here when there is no transport error, since the next line dereferences the pointer.
    ASSERT_NE(fault.result->transportError(), nullptr);
    EXPECT_EQ(fault.result->transportError()->httpStatus, 500);

    // The medicine list carries no status and is handed over as it came.
    answerSoap("DA_YHJK_CFCX.asmx", "GetCFDetail",
               soapReply("GetCFDetail", "<YPXXList><DA_CF_YPXX><YPMC>阿莫西林胶囊</YPMC></DA_CF_YPXX>"
                                        "<DA_CF_YPXX><YPMC>布洛芬缓释胶囊</YPMC></DA_CF_YPXX></YPXXList>"));
    Outcome medicines;
    service().getCFXXDetailWithHYBH("HY1", "CF1", "1", "D", onResult(medicines));
    ASSERT_TRUE(wait(medicines));
    ASSERT_TRUE(medicines.result->ok());
    // Without a status block the reply still counts as ok, and repeated elements come back as one
    // entry each.
    EXPECT_EQ(HealthNetworkService::recordsOf(*medicines.result->value(), "YPXXList", "DA_CF_YPXX").size(), 2u);
}

// No key is stored here, unlike in the other tests, so the service has to log in before it can
// fill the auth header.
TEST_F(HealthNetworkServiceTest, WithoutAKeyOneIsObtainedBeforeTheRequest) {
    answerSoap("Authentication.asmx", "Login", loginReply("FIRST"));
    answerAll();
    Outcome o;
    service().deleteDZBLWithHYBH("HY1", "JZ1", "", onResult(o));
    ASSERT_TRUE(wait(o));
    auto all = server.requests();
    // Only the first and last requests matter, login first and deletion last, so further requests
    // in between would not fail the test. The check also keeps front and back from being called on
    // an empty list.
    ASSERT_GE(all.size(), 2u);
    EXPECT_TRUE(pf::Text::hasSuffix(all.front().path, "Authentication.asmx"));
    EXPECT_TRUE(pf::Text::hasSuffix(all.back().path, "YHJK_MZBL.ASMX"));
}

}  // namespace
