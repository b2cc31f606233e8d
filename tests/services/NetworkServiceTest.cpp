/*
 * Drives the shared NetworkService against a recording test server and checks what it puts on the
 * wire: path, SOAPAction, header order, AuthHeader and the XML of the method element. Requests to
 * be inspected go through send, which clears the recorder, waits for either callback and returns
 * the last request for authHeader and methodXml to take apart. The other checks pin the enciphered
 * search parameters and make sure that a SOAP fault sent with status 500 reaches only the failure
 * callback.
 */
#include "services/NetworkService.h"

#include <set>

#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

class NetworkServiceTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey("GUID-1");
    }
    // Sends one request and waits for its callback.
    pf::test::RecordedRequest send(const std::function<void(NetworkService&, NetworkService::Success,
                                                            NetworkService::Failure)>& call) {
        // Drops what earlier calls recorded, so the request returned below can't be a leftover
        // from a previous send in the same test.
        server.clear();
        bool done = false;
        // Both callbacks set the same flag, since send is about the request that went out and not
        // about whether the reply was a success.
        call(NetworkService::shareNetworkService(), [&](const pf::HttpResponse&, const pf::Bytes&) { done = true; },
             [&](const pf::HttpError&, const pf::HttpResponse*) { done = true; });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return *server.lastRequest();
    }
    static pf::Value authHeader(const pf::test::RecordedRequest& r) {
        auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
        return *doc->get("soap:Envelope")->get("soap:Header")->get("AuthHeader");
    }
    static std::string methodXml(const pf::test::RecordedRequest& r) {
        const std::string text = r.bodyText();
        // The 11 is the length of "<soap:Body>", so the slice starts just behind the opening tag
        // and stops before the closing one, leaving the bare method element to compare character
        // by character.
        const auto start = text.find("<soap:Body>") + 11;
        return text.substr(start, text.find("</soap:Body>") - start);
    }
};

TEST_F(NetworkServiceTest, DietCallsSignAsDoDudoziAndCarryTheClientIdentityLast) {
    pf::UserDefaults::standard().setObject(pf::Value("HY5"), "SQL__LOCAL_HYBH");
    auto r = send([](NetworkService& s, auto ok, auto fail) { s.getSYJLResultsWithDate("2016-06-15", "HY5", ok, fail); });
    EXPECT_EQ(r.path, soapUrlPath("YYCF_SWCX.asmx"));
    EXPECT_EQ(r.header("SOAPAction"), std::string(kNamespace) + "GetSYJLList");
    EXPECT_EQ(authHeader(r).text("FunName"), "DoDudozi");
    EXPECT_EQ(authHeader(r).text("GUID"), "GUID-1");
    // Comparing vectors checks order as well as content, so a header added, dropped or moved fails
    // here; OperationLog has to come last.
    EXPECT_EQ(headerNames(r), (std::vector<std::string>{"Content-Type", "Content-Length", "SOAPAction", "OperationLog"}));
    EXPECT_TRUE(pf::Text::hasPrefix(*r.header("OperationLog"), "YHNL,iOS,"));
    EXPECT_TRUE(pf::Text::hasSuffix(*r.header("OperationLog"), ",App Store,HY5"));
    EXPECT_FALSE(pf::Text::hasPrefix(r.bodyText(), "<?xml"));
    EXPECT_EQ(methodXml(r), "<GetSYJLList xmlns=\"http://ws.example-operator.cn/\"><model><Date>2016-06-15</Date>"
                            "<HYBH>HY5</HYBH></model></GetSYJLList>");

    r = send([](NetworkService& s, auto ok, auto fail) { s.getCXGJZListWithSuccess(ok, fail); });
    EXPECT_EQ(methodXml(r), "<GetCXGJZList xmlns=\"http://ws.example-operator.cn/\" />");
    EXPECT_EQ(authHeader(r).text("FunName"), "DoDudozi");

    // Calls of the other services carry their own FunName.
    struct Case {
        const char* funName;
        std::function<void(NetworkService&, NetworkService::Success, NetworkService::Failure)> call;
        std::string xml;
    };
    const std::vector<Case> others = {
        {"ConsultantLogin", [](NetworkService& s, auto ok, auto fail) { s.GetUserLoginedInfoWithSJHM("138", "pw", ok, fail); },
         "<Account><HYZH></HYZH><HYMM>pw</HYMM><SJHM>138</SJHM><DZYX></DZYX><QQHM></QQHM></Account>"},
        {"GetMyAccount", [](NetworkService& s, auto ok, auto fail) { s.getGetMyAccount("HY5", ok, fail); },
         "<HYBH>HY5</HYBH>"},
        {"GetPicList", [](NetworkService& s, auto ok, auto fail) { s.GetPicListGJZ("k", "2", ok, fail); },
         "<param><LB>2</LB><GJZ>k</GJZ><W>0</W><H>0</H><BL></BL></param>"},
        {"OperateMember",
         [](NetworkService& s, auto ok, auto fail) {
             // The & in the name checks escaping: it must arrive as &amp; while the Chinese
             // characters pass through unchanged, and 3 and 19600101 are written as plain decimal
             // text.
             s.Personal_AddMember_WithCYBH("C1", "李&", "t", "HY5", 3, "父亲", "1", 19600101, "0", "Add", ok, fail);
         },
         "<param><model><CYBH>C1</CYBH><CYMC>李&amp;</CYMC><CYTX>t</CYTX><HYBH>HY5</HYBH><CYXH>3</CYXH><GX>父亲</GX>"
         "<GXBH>1</GXBH><CSNY>19600101</CSNY><XB>0</XB></model><type>Add</type></param>"},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.funName);
        r = send(c.call);
        EXPECT_EQ(authHeader(r).text("FunName"), c.funName);
        EXPECT_EQ(r.header("SOAPAction"), std::string(kNamespace) + c.funName);
        EXPECT_TRUE(pf::Text::contains(methodXml(r), c.xml));
    }
}

TEST_F(NetworkServiceTest, EncipheredParametersAreExactAndDifferByMethod) {
    auto fl = send([](NetworkService& s, auto ok, auto fail) { s.getFLListWithParams("{\"a\":\"b\"}", ok, fail); });
    EXPECT_TRUE(pf::Text::contains(methodXml(fl), "<param><SearchString>9lMCHP+FaHdtiU48kV4wsA==</SearchString></param>"));
    // Same JSON as in the first call but another method, and another expected text: the result
    // depends on the method as well as on the input.
    auto sw = send([](NetworkService& s, auto ok, auto fail) { s.getSWXXListWithParams("{\"a\":\"b\"}", ok, fail); });
    EXPECT_TRUE(pf::Text::contains(methodXml(sw), "<SearchString>BXgLarjyQrNkUhLscHMCbw==</SearchString>"));
    auto again = send([](NetworkService& s, auto ok, auto fail) { s.getFLListWithParams("{\"a\":\"b\"}", ok, fail); });
    // Repeating the first call must give the same text, so nothing random may enter the
    // encipherment.
    EXPECT_EQ(methodXml(again), methodXml(fl));

    // Every enciphered method has its own key name.
    const std::string json = "{\"x\":1}";
    std::set<std::string> seen;
    for (const char* key : {ConfigKey::kCipherDietFLList, ConfigKey::kCipherDietSWXXList,
                            ConfigKey::kCipherDietFLListByGJZ, ConfigKey::kCipherDietSWXXListByGJZ,
                            ConfigKey::kCipherDietSPXXDetail, ConfigKey::kCipherDietSCXXDetail,
                            ConfigKey::kCipherDietSCSWXXList}) {
        // A set drops duplicates, so seven key names leave seven entries only if each gives a
        // different text for the same JSON; two names leading to the same text would leave six.
        seen.insert(NetworkService::searchString(json, key));
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(NetworkServiceTest, ASoapFaultReachesTheFailureCallback) {
    answerSoap("YYCF_SWCX.asmx", "GetCXLBList", "<soap:Fault/>", 500);
    int successes = 0, failures = 0;
    NetworkService::shareNetworkService().getCXLBListWithSuccess(
        [&](const pf::HttpResponse&, const pf::Bytes&) { ++successes; },
        [&](const pf::HttpError& e, const pf::HttpResponse* response) {
            ++failures;
            EXPECT_EQ(e.statusCode, 500);
            EXPECT_NE(response, nullptr);
        });
    EXPECT_TRUE(waitFor([&] { return failures + successes > 0; }));
    // The wait ends at the first callback; draining lets anything still queued run, so a second
    // callback would show in the counts below.
    drain();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
}

}  // namespace
