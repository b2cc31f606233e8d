/*
 * These tests pin down how the blocking web-service client builds its requests and how it judges
 * replies. Each call signs its values, sends a GET or POST and returns a dictionary whose
 * Web_Service_Status tells the outcome: "1" for no usable reply, "2" for an error or a body that
 * is not JSON, "3" for an accepted reply. Most tests set an answer on the loopback server, make
 * one call, then read the returned dictionary and the recorded request. The last tests cover the
 * member signature and the list of hosts that a push confirmation may be sent to.
 */
#include "services/JSONParser.h"

#include "foundation/HashObject.h"
#include "platform/core/Text.h"
#include "services/MemberSignature.h"
#include "services/OperatorHosts.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

class JSONParserTest : public ServiceTest {
protected:
    JSONParser& client() { return JSONParser::jsonParser(); }
    // A missing status comes back as a marker text, so it can't equal any of the digits and shows
    // clearly in a failed comparison.
    static std::string status(const pf::Dict& d) {
        const pf::Value* v = d.find("Web_Service_Status");
        return v ? v->description() : "<absent>";
    }
};

// On the general path the "error" rule looks for a member of that name at the top of the reply
// object, not for the word somewhere in the text.
TEST_F(JSONParserTest, ErrorRule) {
    struct Case {
        const char* body;
        const char* status;
        bool rawText;
        const char* member;  // a member the reply must carry, or nullptr
    };
    // The word inside the data text, or as an element of an array, leaves the status at "3". The
    // body's own Web_Service_Status of "9" is replaced by "3", so a server can't set the status. A
    // reply with an error member keeps that member but gets no JSON_Return_Str.
    const std::vector<Case> cases = {
        {R"({"error":"账号不存在"})", "2", false, "error"},
        {R"({"data":"an error in the text","success":true})", "3", true, "data"},
        {"server error", "2", false, nullptr},
        {"plain text", "2", false, nullptr},
        {"", "2", false, nullptr},
        {R"(["error"])", "3", true, nullptr},
        {R"({"Web_Service_Status":"9"})", "3", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.answer("/api/News/Category/", 200, "application/json", c.body);
        pf::Dict reply = client().News_Category_GetType_WithHYBH("HY1", "138", "r");
        EXPECT_EQ(status(reply), c.status);
        EXPECT_EQ(reply.contains("JSON_Return_Str"), c.rawText);
        if (c.rawText) {
            // The raw text must be the body exactly as sent, not the parsed value written out
            // again.
            EXPECT_EQ(reply.find("JSON_Return_Str")->description(), c.body);
        }
        if (c.member) {
            EXPECT_TRUE(reply.contains(c.member));
        }
    }
    // Hospital report services judge no "error" member: a refusal they write is read by its
    // "success".
    server.answer("/hospital/Report/QueryRepList", 200, "application/json", R"({"error":"x","success":false})");
    pf::Dict third = client().GetYHHomeHealethReportList_HYBH__In_Third_Services__WithThird_Service(
        server.url("hospital"), "HY1");
    // The same kind of body that gives "2" on the general path gives "3" here, so callers of the
    // hospital services have to look at "success" themselves.
    EXPECT_EQ(status(third), "3");
    EXPECT_EQ(third.find("success")->boolValue(), false);
}

TEST_F(JSONParserTest, ABodyThatDoesNotParseIsAFailureWhateverItSays) {
    // Texts no JSON reader may take, several of them holding a success or no "error" word at
    // all: each is a failure ("2") on the general path and on the hospital services' path,
    // and nothing of it is handed on as the reply.
    const char* const mustReject[] = {
        R"({"success":true,})",       R"({"success":true)",           R"([1,])",
        R"({"success":tru})",         R"({'success':true})",          R"({"success" true})",
        R"({"a":01})",                R"([.5])",                      R"([NaN])",
        R"([1 2])",                   R"([1]])",                      R"({"a":"\x41"})",
        "{\"a\":\"tab\tinside\"}",  R"({"a":1}x)",                  "<html><body>success</body></html>",
        "Bad Gateway",                R"(["unclosed)",                R"({"success":true}/*note*/)",
    };
    // Many of these are texts a lenient reader would accept: trailing commas, single quotes, a
    // leading zero, NaN, a \x escape, a raw tab or a comment after the value. The others are cut
    // off, have something left over or are no JSON at all.
    for (const char* body : mustReject) {
        SCOPED_TRACE(body);
        server.answer("/api/News/Category/", 200, "application/json", body);
        server.answer("/hospital/Report/QueryRepList", 200, "application/json", body);
        const pf::Dict general = client().News_Category_GetType_WithHYBH("HY1", "138", "r");
        // Comparing the whole dictionary shows that the status stands alone: no parsed member and
        // no JSON_Return_Str comes with it.
        EXPECT_EQ(general, (pf::Dict{{"Web_Service_Status", "2"}}));
        const pf::Dict hospital = client().GetYHHomeHealethReportList_HYBH__In_Third_Services__WithThird_Service(
            server.url("hospital"), "HY1");
        EXPECT_EQ(hospital, (pf::Dict{{"Web_Service_Status", "2"}}));
    }
}

TEST_F(JSONParserTest, AJsonTextIsTheWholeBody) {
    // A success object followed by a NUL or a second value is no JSON text: a failure, and
    // nothing of the success is kept.
    using namespace std::string_literals;
    // The s suffix keeps the bytes after \0. A plain literal turned into a string would end there,
    // and the first case would be a valid success object.
    for (const std::string& body : {"{\"ReturnSuccess\":0}\0{\"error\":\"denied\"}"s,
                                   "{\"ReturnSuccess\":0} {\"error\":\"denied\"}"s}) {
        SCOPED_TRACE(body);
        // The bytes go straight to the reply handler, without a server, so the NUL reaches it
        // unchanged.
        const pf::Dict reply = client().handleWebServiceStausUseReturnData(pf::Bytes(body.begin(), body.end()));
        EXPECT_EQ(status(reply), "2");
        EXPECT_FALSE(reply.contains("ReturnSuccess"));
    }
}

TEST_F(JSONParserTest, NoReplyGivesStatusOne) {
    pf::test::RefusingPort closed;
    Configuration::shared().set(ConfigKey::kApiHost, closed.baseUrl());
    pf::Dict reply = client().getSickBaiKeNewDataWithTime("2016-01-01 00:00:00");
    EXPECT_EQ(reply, (pf::Dict{{"Web_Service_Status", "1"}}));
}

// The client's own OperationLog item closes the query, after the member's values and the call's
// own.
TEST_F(JSONParserTest, GetCarriesEscapedValuesAndTheClientIdentityLast) {
    server.answer("/api/News/List/", 200, "application/json", "{}");
    // The tag holds "&type=20001" on purpose: unescaped, it would split into a second item named
    // type, which the checks below rule out.
    client().News_List_GetType_WithHYBH("HY1", "13800000000", "7,YHNL,IOS,V3.7", "5", "x&type=20001", "20", "1");
    auto r = *server.lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.queryItem("Tag"), "x&type=20001");
    EXPECT_FALSE(r.queryItem("type"));
    EXPECT_EQ(r.queryItem("Cateogry"), "5");
    EXPECT_EQ(r.queryItem("user.UserID"), "HY1");
    EXPECT_EQ(r.queryItem("user.VerifyCode"), "7,YHNL,IOS,V3.7");
    // The signature is the MD5 of the member, the MD5 of the password and the code, joined in that
    // order. Here that is "HY1", the digest of "13800000000" and "7,YHNL,IOS,V3.7".
    EXPECT_EQ(r.queryItem("user.EncryptPwd"),
              HashObject::returnMD5Hash("HY1" + HashObject::returnMD5Hash("13800000000") + "7,YHNL,IOS,V3.7"));
    ASSERT_FALSE(r.queryItems.empty());
    EXPECT_EQ(r.queryItems.back().first, "OperationLog");
    // The space is written as %20 in the query, not as "+".
    EXPECT_TRUE(pf::Text::contains(r.query, "App%20Store"));
    EXPECT_TRUE(pf::Text::hasPrefix(r.query, "user.UserID=HY1&"));

    // An address that already holds "?" gets the items after "&".
    Configuration::shared().set(ConfigKey::kOperatorHosts, "127.0.0.1");
    // The host is listed without a port, so the loopback server is accepted on whatever port it
    // runs.
    server.answer("/push/ack", 200, "application/json", "{}");
    client().commitNotificationURLGiveWebServiceUseUrl(server.url("push/ack?id=3"), "HY1", "138", "r");
    EXPECT_TRUE(pf::Text::hasPrefix(server.lastRequest()->query, "id=3&u.HYBH=HY1&u.EncryptPwd="));
}

TEST_F(JSONParserTest, PushConfirmationGoesOnlyToOperatorHosts) {
    server.answer("/push/ack", 200, "application/json", "{}");
    // An unlisted host, a scheme other than HTTP, and a listed host with a user name in front of
    // it. The third address does lead to the test server, so the count of 0 below shows that it
    // was turned down before sending.
    for (const std::string& url : {std::string("http://evil.example.com/push/ack"), std::string("file:///etc/passwd"),
                                  "http://x@127.0.0.1:" + std::to_string(server.port()) + "/push/ack"}) {
        SCOPED_TRACE(url);
        pf::Dict reply = client().commitNotificationURLGiveWebServiceUseUrl(url, "HY1", "138", "r");
        // A refused address gives the same status as no reply, so the caller needs no separate
        // case for it.
        EXPECT_EQ(status(reply), "1");
    }
    EXPECT_EQ(server.requestCount(), 0u);
    pf::Dict ok = client().commitNotificationURLGiveWebServiceUseUrl(server.url("push/ack"), "HY1", "138", "r");
    EXPECT_EQ(status(ok), "3");
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(JSONParserTest, PostSendsTheClientIdentityUnescapedAndChoosesTheReportBase) {
    server.answer("/Report/GetPhysicalInfo", 200, "application/json", "{}");
    // The text "(null)", an empty text and no value at all each count as no base, and the request
    // goes to the configured host instead.
    for (const std::optional<std::string>& base : {std::optional<std::string>("(null)"), std::optional<std::string>(""),
                                                   std::optional<std::string>()}) {
        server.clear();
        client().findHealthReportDetailInfoUseHospitalCode("H1", "R1", "pw", "rand", base);
        ASSERT_EQ(server.requestCount(), 1u);
        auto r = *server.lastRequest();
        EXPECT_EQ(r.path, "/Report/GetPhysicalInfo");
        EXPECT_EQ(headerNames(r), (std::vector<std::string>{"Content-Type", "Content-Length", "OperationLog"}));
        // In a POST the identity travels as a header with a plain space, while a GET carries it as
        // an escaped query item.
        EXPECT_TRUE(pf::Text::contains(*r.header("OperationLog"), ",App Store,"));
        auto form = r.formItems();
        ASSERT_EQ(form.size(), 4u);
        // This signature digests the password as it is, "R1" + "pw" + "rand", without the inner
        // MD5 that the news calls use.
        EXPECT_EQ(form[2], (std::pair<std::string, std::string>{"user.EncryptPwd", HashObject::returnMD5Hash("R1pwrand")}));
    }
    server.answer("/own/Report/GetPhysicalInfo", 200, "application/json", "{}");
    client().findHealthReportDetailInfoUseHospitalCode("H1", "R1", "pw", "rand", server.url("own"));
    EXPECT_EQ(server.lastRequest()->path, "/own/Report/GetPhysicalInfo");
}

TEST_F(JSONParserTest, HospitalServicesCarryTheFourHeaderValues) {
    storeFreshKey("KEY");
    server.answer("/hospital/Report/QueryRepByPwd", 200, "application/json", R"({"success":true,"data":[]})");
    // The base ends in "/" and the answer waits at /hospital/Report/QueryRepByPwd, so status "3"
    // also shows that the joined address has no double slash.
    pf::Dict reply = client().GetYHHomeHealethReportList__In_Third_Services__HospitalSearch_WithThird_Service(
        server.url("hospital/"), "HY1", "Y1", "acct", "p&w=1");
    EXPECT_EQ(status(reply), "3");
    auto form = server.lastRequest()->formItems();
    // Four fields of the call's own, then the four header values from index 4 on: key, function
    // name, tag and code.
    ASSERT_EQ(form.size(), 8u);
    EXPECT_EQ(form[3], (std::pair<std::string, std::string>{"Pwd", "p&w=1"}));
    EXPECT_EQ(form[4], (std::pair<std::string, std::string>{"header.GUID", "KEY"}));
    EXPECT_EQ(form[5], (std::pair<std::string, std::string>{"header.FunName", "QueryRepByPwd"}));
    // The code is the MD5 of tag, key and function name in that order, so it has to be computed
    // from the very tag that is sent.
    EXPECT_EQ(form[7].second, HashObject::returnMD5Hash(form[6].second + "KEY" + "QueryRepByPwd"));
}

TEST_F(JSONParserTest, ItemInterpretationSendsItsFixedHospital) {
    server.answer("/apiGene/Sick/TJXMDetail", 200, "application/json", "{}");
    client().getHealthItmesReadingWithYYBH("999", "血 糖", "X1", "O1", "P1", "E", "V");
    auto r = *server.lastRequest();
    // The caller passed "999", yet 85 is sent: the first argument has no effect on the hospital in
    // the request.
    EXPECT_EQ(r.queryItem("YYBH"), "85");
    EXPECT_EQ(r.queryItem("XMMC"), "血 糖");
    EXPECT_FALSE(r.queryItem("XMBH"));
}

TEST_F(JSONParserTest, ABlockingReplyPastItsKindsLimitReadsAsNoReply) {
    Configuration::shared().set(ConfigKey::kReplyLimitInterpretation, "100");
    // The body is 9 bytes of opening, 100 of "x" and 2 of closing, 111 in all, which is over the
    // limit of 100 set above.
    const std::string reply = R"({"XMMC":")" + std::string(100, 'x') + R"("})";
    server.answer("/apiGene/Sick/TJXMDetail", 200, "application/json", reply);
    EXPECT_EQ(status(client().getHealthItmesReadingWithYYBH("85", "血糖", "X1", "O1", "P1", "E", "V")), "1");
    // The same reply is a news reply's ordinary size.
    server.answer("/apiGene/News/List/", 200, "application/json", reply);
    // The limit belongs to the kind of reply, not to the client, so the same 111 bytes pass as
    // news.
    EXPECT_EQ(status(client().news_relate("HY1", "p", "r", "1", "t", "10", "1")), "3");
}

TEST_F(JSONParserTest, SignatureWithAnEmptyPasswordDigestsMemberAndCodeOnly) {
    // With no password the digest step is left out altogether: the text is "HY1R", with no MD5 of
    // an empty text in the middle.
    EXPECT_EQ(MemberSignature::encryptPwd("HY1", "", "R"), HashObject::returnMD5Hash("HY1R"));
    EXPECT_EQ(MemberSignature::encryptPwd("", "", ""), "");
}

// Runs without the fixture, so it resets the shared configuration itself, before and after.
TEST(OperatorHostsTest, OnlyHttpOnConfiguredHosts) {
    Configuration::resetForTesting();
    // Entries are parted by commas, and the space after one is ignored. An entry without a port
    // admits every port, while one with a port admits only that port.
    Configuration::shared().set(ConfigKey::kOperatorHosts, "www.example-operator.cn, api.example-operator.cn:8080");
    // Scheme and host are compared without regard to case. The api host without a port is refused,
    // because only 8080 is listed for it. The refused look-alikes carry the listed name as a
    // prefix of a longer host, in the query, before an "@" or after a backslash, where it is not
    // the plain host of the address.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://www.example-operator.cn/push?id=1", true},
        {"HTTPS://WWW.Example-Operator.cn", true},
        {"http://www.example-operator.cn:81/x", true},
        {"http://api.example-operator.cn:8080/x", true},
        {"http://api.example-operator.cn/x", false},
        {"http://www.example-operator.cn.evil.com/", false},
        {"http://evil.com/?h=www.example-operator.cn", false},
        {"http://www.example-operator.cn@evil.com/", false},
        {"http://evil.com\\@www.example-operator.cn/", false},
        {"ftp://www.example-operator.cn/", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(OperatorHosts::isOperatorAddress(url), allowed) << url;
    Configuration::resetForTesting();
}

}  // namespace
