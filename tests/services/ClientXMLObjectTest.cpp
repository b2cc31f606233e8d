/*
 * Checks what the client puts on the wire and what it makes of the answer, against a test server
 * that records requests. Most tests store a key, register a SOAP answer, call checkPhone and then
 * read either the recorded request or the returned dictionary. The answer has to be registered
 * before the call, because the request has finished by the time the call returns. The client is
 * one shared object that hands back a reference to one reused array, and it also reads and writes
 * the user defaults, the secure store and the notification center. The later tests cover list and
 * flat replies, hostile nesting, leftovers between replies and the renewal of an expired key.
 */
#include "services/ClientXMLObject.h"

#include <atomic>

#include "foundation/HashObject.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "services/LoginParameter.h"
#include "services/ServiceStore.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

class ClientXMLObjectTest : public ServiceTest {
protected:
    // Returns a copy of the first dictionary, because the next request refills the array behind
    // the reference. An empty array, or a first entry that is no dictionary, gives an empty Dict;
    // the emptiness test has to come first so that result[0] is never read from an empty array.
    pf::Dict checkPhone(const std::optional<std::string>& phone) {
        pf::Array& result =
            ClientXMLObject::clientxmlObject().checkPhoneNumberRegisterGUID("G", "IsRegisterByMobile", "7,YHNL,IOS,V3.7", "C", phone);
        return result.empty() || !result[0].dict() ? pf::Dict() : *result[0].dict();
    }
    // Takes only what stands inside the result element; soapReply supplies the wrapping. Tests
    // that need a malformed or oddly placed body call answerSoap themselves.
    void answerCheckPhone(const std::string& inner) {
        answerSoap("Consultant.asmx", "IsRegisterByMobile", soapReply("IsRegisterByMobile", inner));
    }
};

TEST_F(ClientXMLObjectTest, IsRegisterByMobileSendsTheExactEnvelopeAndHeadersInOrder) {
    storeFreshKey();
    answerCheckPhone("<ReturnSuccess>0</ReturnSuccess><ReturnMsg>已注册</ReturnMsg>");
    pf::Dict reply = checkPhone("13800000000");

    auto sent = requestsTo("Consultant.asmx");
    // Has to be an ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(sent.size(), 1u);
    const auto& r = sent[0];
    EXPECT_EQ(r.method, "POST");
    // The body is compared as one string, so a changed element order, namespace or stray space
    // between elements fails here, even where a parser would see the same document.
    EXPECT_EQ(r.bodyText(),
              "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Header>"
              "<AuthHeader xmlns=\"http://ws.example-operator.cn/\"><GUID>G</GUID><FunName>IsRegisterByMobile</FunName>"
              "<random>7,YHNL,IOS,V3.7</random><Code>C</Code></AuthHeader></soap:Header><soap:Body>"
              "<IsRegisterByMobile xmlns=\"http://ws.example-operator.cn/\"><param><SJHM>13800000000</SJHM></param>"
              "</IsRegisterByMobile></soap:Body></soap:Envelope>");
    // Comparing whole vectors pins the order of the headers as well as their names.
    EXPECT_EQ(headerNames(r), (std::vector<std::string>{"Content-Type", "Content-Length", "SOAPAction", "OperationLog"}));
    EXPECT_EQ(r.header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(r.header("SOAPAction"), "http://ws.example-operator.cn/IsRegisterByMobile");
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));
    // Before sign-in the member number (and here the device model) are "(null)".
    EXPECT_EQ(r.header("OperationLog"),
              pf::format("YHNL,IOS,%@,(null),%@,App Store,(null)", pf::Bundle::shortVersion(),
                         pf::Device::current().systemVersion()));

    // A ReturnSuccess of 0 is reported to the caller as status "4", placed beside the result
    // element and not inside it.
    EXPECT_EQ(reply.find("Web_Service_Status")->description(), "4");
    EXPECT_EQ(reply.find("IsRegisterByMobileResult")->text("ReturnMsg"), "已注册");
}

TEST_F(ClientXMLObjectTest, ValuesAreEscapedAndCountedInUtf8Bytes) {
    storeFreshKey();
    answerCheckPhone("<ReturnSuccess>0</ReturnSuccess>");
    // Both stored values end up in OperationLog, the member number last and the model in the
    // middle. The model contains a comma itself, so that header cannot be split into its fields by
    // counting commas.
    pf::UserDefaults::standard().setObject(pf::Value("HY0001"), "SQL__LOCAL_HYBH");
    pf::UserDefaults::standard().setObject(pf::Value("iPhone7,2"), "MORA_Advice_Model");
    // Holds the five characters XML reserves, plus two Chinese ones. Each Chinese character is
    // three bytes in UTF-8 but one UTF-16 unit, so 张三 makes the body four bytes longer than its
    // UTF-16 length.
    const std::string value = "张三 a<b>&c'\"";
    checkPhone(value);

    auto r = *server.lastRequest();
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));
    // Makes the check above meaningful: with pure ASCII text a length counted in characters would
    // pass too.
    EXPECT_GT(r.body.size(), pf::Text::utf16Length(r.bodyText()));
    EXPECT_TRUE(pf::Text::hasSuffix(*r.header("OperationLog"), ",App Store,HY0001"));
    EXPECT_TRUE(pf::Text::contains(*r.header("OperationLog"), ",iPhone7,2,"));
    // The peer reads the value back as the same text, inside the one SJHM element.
    auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
    ASSERT_TRUE(doc);
    const pf::Value* param = doc->get("soap:Envelope")->get("soap:Body")->get("IsRegisterByMobile")->get("param");
    ASSERT_TRUE(param && param->dict());
    // If the <b> in the value had been written unescaped, it would have been read as markup and
    // not as part of the text.
    EXPECT_EQ(param->dict()->size(), 1u);
    EXPECT_EQ(param->text("SJHM"), value);
}

// A missing phone number does not drop the element. It is written with the same "(null)" text that
// OperationLog uses for values not yet known.
TEST_F(ClientXMLObjectTest, AbsentValueIsWrittenAsNull) {
    storeFreshKey();
    answerCheckPhone("<ReturnSuccess>0</ReturnSuccess>");
    checkPhone(std::nullopt);
    EXPECT_TRUE(pf::Text::contains(server.lastRequest()->bodyText(), "<SJHM>(null)</SJHM>"));
}

// One row of the table below: the reply to serve and the traces it must leave. An absent inner
// selects rawBody, which is the only way to serve broken bodies or an error status.
struct StatusCase {
    const char* name;
    std::optional<std::string> inner;  // nothing: the raw body below is sent as it is
    std::string rawBody;
    // Nothing here means that the reply must carry no Web_Service_Status entry at all, which is
    // how a failure unrelated to the sign-in shows.
    std::optional<std::string> status;
    // Expects three effects together: isload goes from "1" to "0", the stored GUID disappears, and
    // the session-ended notification is posted once.
    bool signedOut;
    // Compared only for rows whose result element is kept; nothing here then means that the result
    // has no ReturnMsg.
    std::optional<std::string> message;
    // Reaches the server only for rows without inner, since answerCheckPhone has no way to pass it
    // on.
    int httpStatus = 200;
};

TEST_F(ClientXMLObjectTest, ReplyStatusAndLostSignIn) {
    // Status "3" and the sign-out are separate outcomes: -1 without a message gives "3" but leaves
    // the member signed in. Messages about the guid or SoapHeader are replaced by a fixed text,
    // while 请重新登录 is passed through. The fractions guard against cutting to a whole number, where
    // 0.5 and -0.9 would both become 0 and count as success.
    const std::vector<StatusCase> cases = {
        {"success", "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>任意</ReturnMsg>", "", "4", false, "任意"},
        // Nothing of a reply without its status is kept.
        {"no ReturnSuccess", "<ReturnMsg>x</ReturnMsg>", "", "2", false, std::nullopt},
        {"empty result", "", "", "2", false, std::nullopt},
        {"failure asking to sign in again", "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>请重新登录</ReturnMsg>", "", "3",
         true, "请重新登录"},
        {"key invalid, lower case", "<ReturnSuccess>1</ReturnSuccess><ReturnMsg>bad guid</ReturnMsg>", "", "3", true,
         "账号异常，请重新登录"},
        {"header rejected", "<ReturnSuccess> 5</ReturnSuccess><ReturnMsg>SoapHeader missing</ReturnMsg>", "", "3",
         true, "账号异常，请重新登录"},
        {"other failure", "<ReturnSuccess>2</ReturnSuccess><ReturnMsg>busy</ReturnMsg>", "", std::nullopt, false, "busy"},
        {"fraction", "<ReturnSuccess>0.5</ReturnSuccess><ReturnMsg>half</ReturnMsg>", "", std::nullopt, false, "half"},
        {"negative fraction", "<ReturnSuccess>-0.9</ReturnSuccess><ReturnMsg>m</ReturnMsg>", "", std::nullopt, false, "m"},
        {"empty status value", "<ReturnSuccess></ReturnSuccess><ReturnMsg>m</ReturnMsg>", "", std::nullopt, false, "m"},
        {"failure without message", "<ReturnSuccess>-1</ReturnSuccess>", "", "3", false, std::nullopt},
        {"empty body", std::nullopt, "", "2", false, std::nullopt},
        {"html page", std::nullopt, "<html><body>error</body></html>", "2", false, std::nullopt},
        {"not utf-8", std::nullopt, "<a>\xff\xfe</a>", "1", false, std::nullopt},
        // A server's error page is a reply that holds nothing usable, whatever it says.
        {"html error page", std::nullopt, "<html><body>Internal Server Error</body></html>", "2", false, std::nullopt,
         500},
        {"success on an error page", std::nullopt,
         soapReply("IsRegisterByMobile", "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>任意</ReturnMsg>"), "2", false,
         std::nullopt, 500},
        {"empty error page", std::nullopt, "", "2", false, std::nullopt, 503},
    };
    // The session's end is told once the caller has read the reply, for the account to sign
    // the member out.
    int ended = 0;
    pf::NotificationCenter::defaultCenter().addObserver(this, ServiceStore::kSessionEndedNotification,
                                                        [&ended](const pf::Notification&) { ++ended; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that signs the member out removes the key and clears isload, so both are put back
        // before each row.
        storeFreshKey();
        pf::UserDefaults::standard().setObject(pf::Value("1"), "isload");
        if (c.inner) {
            answerCheckPhone(*c.inner);
        } else {
            answerSoap("Consultant.asmx", "IsRegisterByMobile", c.rawBody, c.httpStatus);
        }
        ended = 0;
        pf::Dict reply = checkPhone("1");
        // The notification is queued, not posted during the call. The count must still be 0 here
        // and may rise only once drain has run the queue.
        EXPECT_EQ(ended, 0);
        drain();
        EXPECT_EQ(ended, c.signedOut ? 1 : 0);
        const pf::Value* status = reply.find("Web_Service_Status");
        // An absent entry is turned into nullopt, so a row that expects no status fails if any
        // status is present.
        EXPECT_EQ(status ? std::optional<std::string>(status->description()) : std::nullopt, c.status);
        EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isload"), c.signedOut ? "0" : "1");
        EXPECT_EQ(pf::SecureStore::shared().get("GUID").has_value(), !c.signedOut);
        // Rows expecting no status at all also take this branch, because an empty optional differs
        // from "2".
        if (c.inner && c.status != std::optional<std::string>("2")) {
            EXPECT_EQ(reply.find("IsRegisterByMobileResult")->text("ReturnMsg"), c.message);
        } else {
            // One entry means that the status stands alone, with no partial result beside it.
            EXPECT_EQ(reply.size(), 1u);
        }
    }
}

// A refused connection gives "1", as do a timeout and a body that is not UTF-8. A reply that was
// read but holds nothing usable gives "2" instead.
TEST_F(ClientXMLObjectTest, NoReplyAtAllGivesStatusOne) {
    storeFreshKey();
    pf::test::RefusingPort closed;
    Configuration::shared().set(ConfigKey::kServiceHost, closed.baseUrl());
    pf::Dict reply = checkPhone("1");
    EXPECT_EQ(reply.find("Web_Service_Status")->description(), "1");
    EXPECT_EQ(reply.size(), 1u);
}

TEST_F(ClientXMLObjectTest, AReplyLaterThanTheTimeOutGivesStatusOne) {
    storeFreshKey();
    // The same wait as the 13-second default, shortened so the test need not sit it out.
    Configuration::shared().set(ConfigKey::kRequestTimeoutSeconds, "0.3");
    // The body is an ordinary success, so status "1" can only come from the answer being held back
    // beyond the 0.3 second limit.
    server.answer(soapUrlPath("Consultant.asmx"), 200, "text/xml",
                  soapReply("IsRegisterByMobile", "<ReturnSuccess>0</ReturnSuccess>"), {}, 5);
    pf::Dict reply = checkPhone("1");
    // Comparing the whole dictionary shows that nothing of the late reply is let in.
    EXPECT_EQ(reply, (pf::Dict{{"Web_Service_Status", "1"}}));
}

TEST_F(ClientXMLObjectTest, EachRequestIsAnnouncedAndEnded) {
    storeFreshKey();
    answerCheckPhone("<ReturnSuccess>0</ReturnSuccess>");
    std::atomic<int> created{0}, removed{0};
    // Only its address matters: it identifies both observers, so one removeObserver call takes
    // them off before the counters they refer to go out of scope.
    int token = 0;
    pf::NotificationCenter::defaultCenter().addObserver(&token, "creatNetView", [&](const pf::Notification&) { ++created; });
    pf::NotificationCenter::defaultCenter().addObserver(&token, "removeNetView", [&](const pf::Notification&) { ++removed; });
    checkPhone("1");
    EXPECT_TRUE(waitFor([&] { return created.load() == 1; }));
    // Read without a further wait, so the end of the request must have been announced by the time
    // its start has been seen.
    EXPECT_EQ(removed.load(), 1);
    pf::NotificationCenter::defaultCenter().removeObserver(&token);
}

// The parser receives this message in pieces, "A ", "&" and " B", and each piece is trimmed before
// being joined. The result is "A&B", and callers have to expect that loss.
TEST_F(ClientXMLObjectTest, TextAroundAnEntityLosesTheSpacesAtThePieceBoundaries) {
    storeFreshKey();
    answerCheckPhone("<ReturnSuccess>0</ReturnSuccess><ReturnMsg>A &amp; B</ReturnMsg>");
    pf::Dict reply = checkPhone("1");
    EXPECT_EQ(reply.find("IsRegisterByMobileResult")->text("ReturnMsg"), "A&B");
}

TEST_F(ClientXMLObjectTest, ListRepliesAndTheSharedArray) {
    storeFreshKey();
    auto& client = ClientXMLObject::clientxmlObject();
    // Returns the client's own array by reference, so that the test can compare addresses between
    // calls.
    auto send = [&](const std::string& inner) -> pf::Array& {
        answerSoap("YHJK_BGLR.asmx", "GetMemberList", soapReply("GetMemberList", inner));
        return client.performRequest(57, "<x/>", "YHJK_BGLR.asmx", "GetMemberList", "Status");
    };
    pf::Array& first = send(
        "<Status><ReturnSuccess>0</ReturnSuccess></Status><RecordCount>2</RecordCount><MemberList>"
        "<HY_JTCY><CYBH>1</CYBH><CYMC>甲</CYMC></HY_JTCY><HY_JTCY><CYBH>2</CYBH></HY_JTCY></MemberList>");
    // Copied as a value, because the array that first refers to is refilled by the next send.
    const pf::Value reply1 = first[0];
    EXPECT_EQ(reply1.text("Web_Service_Status"), "4");
    EXPECT_EQ(reply1.text("RecordCount"), "2");
    ASSERT_TRUE(reply1.get("MemberList") && reply1.get("MemberList")->array());
    ASSERT_EQ(reply1.get("MemberList")->array()->size(), 2u);
    EXPECT_EQ(reply1.get("MemberList")->at(0)->text("CYMC"), "甲");
    // The second record has no CYMC, which shows that records may differ in their fields and still
    // keep their order.
    EXPECT_EQ(reply1.get("MemberList")->at(1)->text("CYBH"), "2");

    pf::Array& second = send("<Status><ReturnSuccess>0</ReturnSuccess></Status><MemberList></MemberList>");
    // Both references name the same array, so a caller still holding first now sees the second
    // reply.
    EXPECT_EQ(&first, &second);
    ASSERT_TRUE(second[0].get("MemberList") && second[0].get("MemberList")->array());
    // An empty list element gives an empty array, while a reply without the element, as in the
    // third call, gives no entry. Callers can tell the two apart.
    EXPECT_TRUE(second[0].get("MemberList")->array()->empty());
    // The count from the first reply must not survive into the second.
    EXPECT_FALSE(second[0].get("RecordCount"));

    pf::Array& third = send("<Status><ReturnSuccess>0</ReturnSuccess></Status>");
    EXPECT_FALSE(third[0].get("MemberList"));
}

// Nodes and text bytes met when walking a value, a shared part counted each time.
std::size_t weight(const pf::Value& v) {
    // Each node counts 1 plus its text bytes, and dictionary keys add theirs. A dictionary holding
    // "a" with the text "xy" weighs 1 + 1 + (1 + 2) = 5.
    std::size_t w = 1 + (v.string() ? v.string()->size() : 0);
    if (const pf::Array* a = v.array())
        for (const auto& e : *a) w += weight(e);
    if (const pf::Dict* d = v.dict())
        for (const auto& [k, e] : *d) w += k.size() + weight(e);
    return w;
}

TEST_F(ClientXMLObjectTest, NestedRecordsAreCollectedOnceEachWhateverTheReplyRepeats) {
    // Result, list and record elements nested in each other: every closing tag files the
    // innermost record and result again. The values handed back stay a small multiple of
    // the reply.
    std::string reply = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
    // The wrappers take 150 × 87 bytes and the fields about 10,200, so the reply is some 23,300
    // bytes and the limit below about 46,700. One copy of the 650 fields weighs about 5,100;
    // filing it again at each of the 150 levels would come to over 760,000.
    for (int i = 0; i < 150; ++i) reply += "<GetMemberListResult><MemberList><HY_JTCY>";
    for (int i = 0; i < 650; ++i) reply += pf::format("<F%d>值</F%d>", i, i);
    for (int i = 0; i < 150; ++i) reply += "</HY_JTCY></MemberList></GetMemberListResult>";
    reply += "</soap:Body></soap:Envelope>";
    // The parser is called directly here, with no request to set the type, so the list type is set
    // by hand first.
    ClientXMLObject::setRequestType(57);
    const pf::Array& results = ClientXMLObject::sharedManager().dataParserWithData(pf::Bytes(reply.begin(), reply.end()));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_LE(weight(pf::Value(results)), 2 * reply.size());
    const pf::Value* list = results[0].get("MemberList");
    ASSERT_TRUE(list && list->array());
    ASSERT_EQ(list->array()->size(), 1u);
    // F649 is the last field written, so finding it shows that the record was kept to its end.
    EXPECT_EQ(list->at(0)->text("F649"), "值");
}

TEST_F(ClientXMLObjectTest, AReplyNestedTooDeeplyIsAFailedParse) {
    storeFreshKey();
    std::string deep;
    // Opening and closing tags balance, so the depth is what sets this reply apart. The call has
    // to return an ordinary status and not exhaust the stack.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    answerCheckPhone(deep);
    EXPECT_EQ(checkPhone("1").find("Web_Service_Status")->description(), "2");
}

TEST_F(ClientXMLObjectTest, AFieldBeforeAnyDictionaryNeverReachesAnEarlierReply) {
    storeFreshKey();
    answerCheckPhone("<ReturnSuccess>0</ReturnSuccess><ReturnMsg>one</ReturnMsg>");
    // Leaves the message "one" in the shared array, so anything carried over would show up in the
    // second reply.
    checkPhone("1");
    // The stray field stands before the result element opens anything.
    answerSoap("Consultant.asmx", "IsRegisterByMobile",
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
               "<IsRegisterByMobileResponse><Stray>x</Stray>"
               "<IsRegisterByMobileResult><ReturnSuccess>0</ReturnSuccess></IsRegisterByMobileResult>"
               "</IsRegisterByMobileResponse></soap:Body></soap:Envelope>");
    pf::Dict reply = checkPhone("1");
    const pf::Value* result = reply.find("IsRegisterByMobileResult");
    ASSERT_TRUE(result);
    // The stray field is dropped, not attached to the result that opens after it.
    EXPECT_FALSE(result->get("Stray"));
    EXPECT_FALSE(result->get("ReturnMsg"));
}

// For this request type the fields inside Status and Member are lifted to the top level. Status is
// also kept as a dictionary of its own, but Member is not.
TEST_F(ClientXMLObjectTest, FlatRepliesKeepEveryFieldAtTheTop) {
    storeFreshKey();
    answerSoap("Consultant.asmx", "ConsultantLogin",
               soapReply("ConsultantLogin",
                         "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>ok</ReturnMsg></Status>"
                         "<Member><HYBH>HY1</HYBH><XM>李</XM></Member>"));
    // performRequest takes no result names, so they have to be set before it runs.
    ClientXMLObject::setResultElementNames("ConsultantLoginResult", "ConsultantLoginResponse");
    pf::Array& r = ClientXMLObject::clientxmlObject().performRequest(14, "<x/>", "Consultant.asmx",
                                                                     "ConsultantLogin", "Status");
    EXPECT_EQ(r[0].text("HYBH"), "HY1");
    EXPECT_EQ(r[0].text("XM"), "李");
    EXPECT_EQ(r[0].text("ReturnMsg"), "ok");
    EXPECT_EQ(r[0].get("Status")->text("ReturnSuccess"), "0");
    EXPECT_FALSE(r[0].get("Member"));
    EXPECT_EQ(r[0].text("Web_Service_Status"), "4");
}

TEST_F(ClientXMLObjectTest, AnExpiredKeyIsRenewedAndTheRequestStillReadsItsOwnReply) {
    GetGUID::RefreshGUIDWithString("OLD");
    // One second more than a day of 86,400 seconds, enough for the stored key to count as expired.
    advance(86401);
    pf::UserDefaults::standard().setObject(pf::Value("1"), "isload");
    answerSoap("Authentication.asmx", "Login", loginReply("NEW"));
    answerCheckPhone("<ReturnSuccess>0</ReturnSuccess><ReturnMsg>yes</ReturnMsg>");

    // The type is set before the auth values are fetched, and fetching them runs a login of its
    // own in between. The phone check afterwards must still be parsed as its own reply and not as
    // a login.
    ClientXMLObject::setRequestType(32);
    // The four values come in the order of the header elements: GUID, FunName, random, Code. They
    // are passed on in that same order.
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("IsRegisterByMobile");
    pf::Array& r = ClientXMLObject::clientxmlObject().checkPhoneNumberRegisterGUID(auth[0], auth[1], auth[2], auth[3], "1");

    EXPECT_EQ(auth[0], "NEW");
    EXPECT_EQ(requestsTo("Authentication.asmx").size(), 1u);
    EXPECT_EQ(r[0].text("Web_Service_Status"), "4");
    EXPECT_EQ(r[0].get("IsRegisterByMobileResult")->text("ReturnMsg"), "yes");
    // Renewing an expired key also clears the signed-in flag, although the request itself
    // succeeds.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isload"), "0");
}

}  // namespace
