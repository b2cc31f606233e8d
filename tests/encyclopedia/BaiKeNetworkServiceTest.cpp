/*
 * Makes the encyclopedia service's calls against a test server and checks what is sent: path, SOAP
 * action, headers, and the parameters as one enciphered JSON text in SearchString. Where a test
 * enciphers its expected plain text with the service's own searchString, a wrong cipher would go
 * unnoticed, so the first test pins the cipher to fixed outputs and the second pins the form of
 * the plain text. The last two tests cover the notification sent ahead of the reply and which
 * exchanges count as failed.
 */
#include "encyclopedia/data/BaiKeNetworkService.h"

#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/ScreenTest.h"

using namespace servicetest;

namespace {

// A request whose one callback, of whatever result type, reports only that it ran.
using Call = std::function<void(BaiKeNetworkService&, std::function<void()> ran)>;
// The result is ignored, so a failed call counts as having run too. The tests that use this judge
// the request and not the reply.
auto any(std::function<void()> ran) {
    return [ran = std::move(ran)](auto&&) { ran(); };
}

class BaiKeNetworkServiceTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey("GUID-1");
    }
    // Clears the earlier requests first, so that the one returned belongs to this call. It is
    // returned by value and stays usable after the next send has cleared the server.
    pf::test::RecordedRequest send(const Call& call) {
        server.clear();
        bool done = false;
        call(BaiKeNetworkService::shareNetworkService(), [&] { done = true; });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return *server.lastRequest();
    }
    // Returns a copy, since the parsed dictionary it is taken from is gone when the function ends.
    static pf::Value envelope(const pf::test::RecordedRequest& r) {
        return *pf::XmlDictionary::dictionaryFromXml(r.bodyText())->get("soap:Envelope");
    }
    // Each way of finding no text has its own marker, so a failed comparison shows how far the
    // body was as expected: no method element, no param in it, or a param without a SearchString
    // text.
    static std::string searchString(const pf::test::RecordedRequest& r, const std::string& method) {
        const pf::Value whole = envelope(r);
        const pf::Value* m = whole.get("soap:Body")->get(method);
        if (!m) return "<no method element>";
        const pf::Value* p = m->get("param");
        return p ? p->text("SearchString").value_or("<empty>") : "<no param>";
    }
};

// Expected cipher texts computed outside the program (AES-128-ECB under the method's key text).
TEST_F(BaiKeNetworkServiceTest, SearchStringsAreTheMethodsPlainTextsEnciphered) {
    auto r = send([](auto& s, auto ran) { s.getZZBKListWithGXSJ(std::nullopt, any(ran)); });
    EXPECT_EQ(searchString(r, "GetZZBKList"), "lMG0ociyv1KTd6KTdfQl9Q==");
    // 24 Base64 characters ending in two equal signs are 16 bytes, one AES block, so the text was
    // padded to a whole block.
    EXPECT_EQ(searchString(r, "GetZZBKList").size(), 24u);

    r = send([](auto& s, auto ran) { s.getJBJGListWithKeyword("感冒", "2", "20", any(ran)); });
    EXPECT_EQ(searchString(r, "GetJBJGList"),
              "Kbqcy25z1LjMDMTRvU043AAApYRvwYOYDUWE5tSaWlJY4zdaWOpNTWO8WD+pUsG/MjPwcs1RAjj4LWFsXog6FA==");

    // The popular-science article is asked for by GetJYKPMXList, keyed by that name.
    r = send([](auto& s, auto ran) { s.getJYJBXXModelWithJYKPBH("K7", any(ran)); });
    EXPECT_EQ(r.header("SOAPAction"), std::string(kNamespace) + "GetJYKPMXList");
    EXPECT_EQ(searchString(r, "GetJYKPMXList"),
              "vLNL9eUD39mu+rAKp9AXeOPsWqOFSnXCP1SCr7jHRpH2DcQCjtqPoDm2OE6ClB+o");
}

// The order of the members is fixed because the text is enciphered as a whole: the same members in
// another order would give another SearchString.
TEST_F(BaiKeNetworkServiceTest, PlainTextsKeepTheirOrderAndTheirValuesWhole) {
    using S = BaiKeNetworkService;
    // The third entry marks a value as a number, so 2 and 20 go out without quotes while the
    // keyword keeps them.
    EXPECT_EQ(S::plainText({{"Keyword", "感冒"}, {"PageIndex", "2", true}, {"PageSize", "20", true}}),
              "{\"Keyword\":\"感冒\",\"PageIndex\":2,\"PageSize\":20}");
    // A keyword that looks like more members stays one text value.
    EXPECT_EQ(S::plainText({{"Keyword", "x\",\"PageSize\":\"100000"}, {"PageIndex", "1", true}, {"PageSize", "20", true}}),
              "{\"Keyword\":\"x\\\",\\\"PageSize\\\":\\\"100000\",\"PageIndex\":1,\"PageSize\":20}");
    // An absent value is sent as empty text; its member is not dropped.
    EXPECT_EQ(S::plainText({{"GXSJ", std::nullopt}, {"Type", "YPXX"}}), "{\"GXSJ\":\"\",\"Type\":\"YPXX\"}");
    // A value marked as a number that is not one falls back to quoted text, so it cannot break the
    // JSON around it.
    EXPECT_EQ(S::plainText({{"YDBH", "3"}, {"PageIndex", "1 or 1", true}, {"PageSize", "20", true}}),
              "{\"YDBH\":\"3\",\"PageIndex\":\"1 or 1\",\"PageSize\":20}");
}

// With nobody signed in, UserID is the literal text (null), not an empty text or a missing member.
// The same call made after signing in carries HY9, so the member is looked up for each request.
TEST_F(BaiKeNetworkServiceTest, DetailRequestsNameTheSignedInMemberOrNull) {
    auto r = send([](auto& s, auto ran) { s.getZZXXModelWithZZXXBH("Z1", any(ran)); });
    EXPECT_EQ(searchString(r, "GetZZXXModel"),
              BaiKeNetworkService::searchString("{\"ZZXXBH\":\"Z1\",\"UserID\":\"(null)\"}", "GetZZXXModel"));
    pf::test::signInAs(pf::Dict{{"HYBH", "HY9"}});
    r = send([](auto& s, auto ran) { s.getZZXXModelWithZZXXBH("Z1", any(ran)); });
    EXPECT_EQ(searchString(r, "GetZZXXModel"),
              BaiKeNetworkService::searchString("{\"ZZXXBH\":\"Z1\",\"UserID\":\"HY9\"}", "GetZZXXModel"));
}

// The method name serves three purposes, all checked here: it ends the SOAP action, names the body
// element and selects the cipher key.
TEST_F(BaiKeNetworkServiceTest, EveryMethodSignsAsDoDudoziWithItsOwnActionAndKey) {
    struct Case {
        std::string method;
        Call call;
        std::string plain;  // "-" for the methods without parameters
    };
    // The names in the plain text do not always follow those of the C++ methods:
    // getJBXXModelWithJBBH sends JBXXBH, and getYPXXListWithYPXXMC sends YPMC.
    const std::vector<Case> cases = {
        {"GetJYBKList", [](auto& s, auto ran) { s.getJYBKListWithGXSJ("t", "JYJB", any(ran)); },
         "{\"GXSJ\":\"t\",\"Type\":\"JYJB\"}"},
        {"GetJYJBXXModel", [](auto& s, auto ran) { s.getJYJBXXModelWithJYJBBH("J1", any(ran)); },
         "{\"JYJBBH\":\"J1\",\"UserID\":\"(null)\"}"},
        {"GetJBBKList", [](auto& s, auto ran) { s.getJBBKListWithGXSJ("", "", any(ran)); },
         "{\"GXSJ\":\"\",\"Type\":\"\"}"},
        {"GetJBXXModel", [](auto& s, auto ran) { s.getJBXXModelWithJBBH("B1", any(ran)); },
         "{\"JBXXBH\":\"B1\",\"UserID\":\"(null)\"}"},
        {"GetYPBKList", [](auto& s, auto ran) { s.getYPBKListWithGXSJ(std::nullopt, "YPXX", any(ran)); },
         "{\"GXSJ\":\"\",\"Type\":\"YPXX\"}"},
        {"GetYPXXList", [](auto& s, auto ran) { s.getYPXXListWithYPXXFLBH("F1", "1", "20", any(ran)); },
         "{\"YPXXFLBH\":\"F1\",\"PageIndex\":1,\"PageSize\":20}"},
        {"GetYPXXListByYPMC", [](auto& s, auto ran) { s.getYPXXListWithYPXXMC("阿", "1", "20", any(ran)); },
         "{\"YPMC\":\"阿\",\"PageIndex\":1,\"PageSize\":20}"},
        {"GetYPXXModel", [](auto& s, auto ran) { s.getYPXXModelWithYPXXBH("Y1", any(ran)); },
         "{\"YPXXBH\":\"Y1\",\"UserID\":\"(null)\"}"},
        {"GetYPJGList", [](auto& s, auto ran) { s.getYPJGListWithKeyword("k", "3", "20", any(ran)); },
         "{\"Keyword\":\"k\",\"PageIndex\":3,\"PageSize\":20}"},
        {"GetYPXXFLList", [](auto& s, auto ran) { s.getYPXXFLListWithSuccess(any(ran)); }, "-"},
        {"GetYDFLList", [](auto& s, auto ran) { s.getYDFLListSuccess(any(ran)); }, "-"},
        {"GetYDInfoList", [](auto& s, auto ran) { s.getYDInfoListWithYDBH("D1", "1", "20", any(ran)); },
         "{\"YDBH\":\"D1\",\"PageIndex\":1,\"PageSize\":20}"},
        {"GetYDXXModel", [](auto& s, auto ran) { s.getYDXXModelWithYDXXBH("X1", any(ran)); },
         "{\"YDXXBH\":\"X1\",\"UserID\":\"(null)\"}"},
        {"GetYDJGList", [](auto& s, auto ran) { s.getYDJGListWithKeyword("跑", "1", "20", any(ran)); },
         "{\"Keyword\":\"跑\",\"PageIndex\":1,\"PageSize\":20}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const auto r = send(c.call);
        EXPECT_EQ(r.path, soapUrlPath("BK_XXCX.asmx"));
        EXPECT_EQ(r.header("SOAPAction"), std::string(kNamespace) + c.method);
        EXPECT_EQ(envelope(r).get("soap:Header")->get("AuthHeader")->text("FunName"), "DoDudozi");
        // Methods without parameters send an empty element with no param inside, so there is no
        // SearchString to compare and the body text is matched instead.
        if (c.plain == "-") {
            EXPECT_TRUE(pf::Text::contains(r.bodyText(), "<soap:Body><" + c.method + " xmlns=\"" + kNamespace +
                                                             "\"></" + c.method + "></soap:Body>"));
        } else {
            // The expected text is enciphered under the method's own name, so the comparison also
            // fails if the request was enciphered under another method's key.
            EXPECT_EQ(searchString(r, c.method), BaiKeNetworkService::searchString(c.plain, c.method));
        }
    }
    // A deployment may set another key name for a method.
    Configuration::shared().set("Cipher.BaiKe.GetYDXXModel", "other");
    EXPECT_NE(BaiKeNetworkService::searchString("{}", "GetYDXXModel"),
              BaiKeNetworkService::searchString("{}", "GetYDFLList"));
    // The configured name takes the place of the method's name entirely: the result equals
    // enciphering under other directly.
    EXPECT_EQ(BaiKeNetworkService::searchString("{}", "GetYDXXModel"), BaiKeNetworkService::searchString("{}", "other"));
}

TEST_F(BaiKeNetworkServiceTest, HeadersInOrderAndRemoveNetViewBeforeTheReply) {
    // The member number that ends the OperationLog header below comes from this defaults entry;
    // this test does not sign anyone in.
    pf::UserDefaults::standard().setObject(pf::Value("HY9"), "SQL__LOCAL_HYBH");
    // Both the observer and the callback write here, so the list records the order in which they
    // ran.
    std::vector<std::string> events;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        this, "removeNetView", [&](const pf::Notification&) { events.push_back("removeNetView"); });
    answerSoap("BK_XXCX.asmx", "GetZZBKList", soapReply("GetZZBKList", "<GXSJ>1</GXSJ>"));
    bool done = false;
    BaiKeNetworkService::shareNetworkService().getZZBKListWithGXSJ("1", [&](ServiceResult<BaiKeListReply<ZZBKItemModel>> result) {
        if (result) events.push_back("success");
        done = true;
    });
    // Checked straight after the call and before any waiting, so the notification must be posted
    // while the call is still running.
    EXPECT_EQ(events, std::vector<std::string>{"removeNetView"});
    EXPECT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(events, (std::vector<std::string>{"removeNetView", "success"}));
    // The observer writes to a local list, so it has to be gone before the test ends.
    pf::NotificationCenter::defaultCenter().removeObserverToken(token);
    const auto r = *server.lastRequest();
    // The whole list is compared, so an added, missing or moved header fails the test.
    EXPECT_EQ(headerNames(r), (std::vector<std::string>{"Content-Type", "Content-Length", "SOAPAction", "OperationLog"}));
    // The length is that of the body in bytes, which is more than its characters once it holds
    // Chinese text.
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));
    EXPECT_TRUE(pf::Text::hasSuffix(*r.header("OperationLog"), ",App Store,HY9"));
    EXPECT_FALSE(pf::Text::hasPrefix(r.bodyText(), "<?xml"));
}

// The same fault body is sent with both statuses, so the HTTP status alone decides between the two
// outcomes.
TEST_F(BaiKeNetworkServiceTest, OnlyHttpErrorsFail) {
    struct Case {
        int status;
        bool succeeds;
    };
    for (const Case c : {Case{500, false}, Case{200, true}}) {
        SCOPED_TRACE(c.status);
        answerSoap("BK_XXCX.asmx", "GetZZXXModel", "<soap:Envelope><soap:Body><soap:Fault/></soap:Body></soap:Envelope>",
                   c.status);
        int successes = 0, failures = 0;
        // A reply that arrived is read (a fault is no record); only a failed exchange fails.
        BaiKeNetworkService::shareNetworkService().getZZXXModelWithZZXXBH("Z1", [&](ServiceResult<SymptomDetail> result) {
            ++(result.transportError() ? failures : successes);
        });
        EXPECT_TRUE(waitFor([&] { return successes + failures > 0; }));
        // Gives a second callback time to arrive, so that the counts below show that exactly one
        // came.
        drain();
        EXPECT_EQ(successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(failures, c.succeeds ? 0 : 1);
    }
}

}  // namespace
