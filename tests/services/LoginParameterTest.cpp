/*
 * These tests cover the login key: when it is asked for, how the key request is signed, where the
 * key is kept and how it goes into the four values that each signed call carries. getRightGUID
 * hands out the stored key or renews it by age through a Login request, and
 * getFourBasicLoginParameterUseFunName builds its values around that key. The tests move a
 * controlled clock and count Login requests to tell a stored key from a renewed one. The secure
 * store, user defaults and the clock are shared state, so the order of storing, advancing and
 * calling decides each result.
 */
#include "services/LoginParameter.h"

#include "foundation/HashObject.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "services/ClientXMLObject.h"
#include "services/SoapReply.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

class LoginParameterTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Login answers with "NEW-KEY" by default, so a renewal can be seen both in the key and in
        // the request count.
        answerSoap("Authentication.asmx", "Login", loginReply("NEW-KEY"));
    }
    std::size_t loginRequests() const { return requestsTo("Authentication.asmx").size(); }
    // The four fields of a Login request, as the server reads them.
    static pf::Value loginFields(const pf::test::RecordedRequest& r) {
        // Walks down the SOAP envelope to the Login element. Each step is dereferenced unchecked,
        // so this is only for recorded Login requests.
        auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
        return *doc->get("soap:Envelope")->get("soap:Body")->get("Login");
    }
};

TEST_F(LoginParameterTest, FourValuesShareTheKeyAndCarryTheirOwnTagAndCode) {
    storeFreshKey("KEY");
    const AuthValues a = LoginParameter::getFourBasicLoginParameterUseFunName("GetMemberList");
    const AuthValues b = LoginParameter::getFourBasicLoginParameterUseFunName("GetMemberList");
    EXPECT_EQ(a[0], "KEY");
    EXPECT_EQ(b[0], "KEY");
    EXPECT_EQ(a[1], "GetMemberList");
    // Tag and code are made anew for each call even though the key stays the same, so values from
    // two calls must not be mixed.
    EXPECT_NE(a[2], b[2]);
    EXPECT_NE(a[3], b[3]);
    EXPECT_EQ(a[3], HashObject::returnMD5Hash(a[2] + "KEY" + "GetMemberList"));
    auto parts = pf::Text::split(a[2], ",");
    // The tag has the form number,YHNL,IOS,V followed by the app version, with at most seven
    // characters in the first part.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_LE(parts[0].size(), 7u);
    EXPECT_EQ(parts[1] + parts[2], "YHNLIOS");
    EXPECT_EQ(parts[3], "V" + pf::Bundle::shortVersion());
    EXPECT_EQ(loginRequests(), 0u);
}

TEST_F(LoginParameterTest, KeyIsRenewedOnlyWhenMoreThanOneDayOld) {
    storeFreshKey("KEY");
    pf::UserDefaults::standard().setObject(pf::Value("1"), "isload");
    // 23 hours and then 1 more make exactly 86400 s, which still counts as fresh. One further
    // second, 86401 in all, brings the renewal.
    advance(23 * 3600);
    EXPECT_EQ(LoginParameter::getRightGUID(), "KEY");
    advance(3600);  // exactly one day
    EXPECT_EQ(LoginParameter::getRightGUID(), "KEY");
    EXPECT_EQ(loginRequests(), 0u);
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isload"), "1");

    advance(1);
    EXPECT_EQ(LoginParameter::getRightGUID(), "NEW-KEY");
    EXPECT_EQ(loginRequests(), 1u);
    // Renewing the key because of its age also signs the user out, which is why isload changed
    // from "1" to "0".
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isload"), "0");
    // The key and its time live in the secure store, never in user defaults.
    EXPECT_EQ(pf::SecureStore::shared().get("GUID"), "NEW-KEY");
    // The stored time is that of the renewal, one day and one second after the key was first
    // stored, so the next day is counted from here.
    EXPECT_EQ(pf::SecureStore::shared().get("GUID_Get_Time"), "2016-06-16 10:00:01");
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("GUID"));
    EXPECT_FALSE(pf::UserDefaults::standard().objectForKey("GUID_Get_Time"));
}

TEST_F(LoginParameterTest, WithoutAStoredTimeTheFirstRequestRenewsAndSignsOut) {
    pf::UserDefaults::standard().setObject(pf::Value("1"), "isload");
    // With no stored time the age can't be worked out, and the key is treated as too old.
    EXPECT_EQ(LoginParameter::getRightGUID(), "NEW-KEY");
    EXPECT_EQ(loginRequests(), 1u);
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isload"), "0");
    // The tag of the key request stays in user defaults and is the one sent as Rand.
    auto rand = pf::UserDefaults::standard().stringForKey("Rand");
    ASSERT_TRUE(rand);
    EXPECT_EQ(loginFields(requestsTo("Authentication.asmx")[0]).text("Rand"), rand);
}

TEST_F(LoginParameterTest, KeyRequestSignsWithTheMobileNumberOrTheDeviceIdentifier) {
    auto& d = pf::UserDefaults::standard();
    struct Case {
        const char* name;
        int guideSeen;
        std::optional<std::string> mobile, deviceId, expectedMobile;
    };
    // The mobile number is used only once the guide has been seen, here version code 37. With 0
    // the device identifier takes its place, and without that the request says "(null)".
    const std::vector<Case> cases = {
        {"guide seen", 37, "13800000000", "DEV", "13800000000"},
        {"guide not seen", 0, "13800000000", "DEV", "DEV"},
        {"nothing known", 0, "13800000000", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear();
        d.setObject(pf::Value(std::to_string(c.guideSeen)), "Local_Verson_Code");
        d.setObject(pf::Value(*c.mobile), "APP_Mobile_Number");
        if (c.deviceId) {
            d.setObject(pf::Value(*c.deviceId), "Only_OpenUUID_Feedback");
        } else {
            // User defaults keep their values between the passes of this loop, so the identifier
            // of the case before has to be removed.
            d.removeObjectForKey("Only_OpenUUID_Feedback");
        }
        GetGUID::getGuid();
        ASSERT_EQ(loginRequests(), 1u);
        auto r = requestsTo("Authentication.asmx")[0];
        pf::Value f = loginFields(r);
        // Tag is the MD5 of the number or identifier, and empty when there is neither.
        const std::string tag = c.expectedMobile ? HashObject::returnMD5Hash(c.expectedMobile) : "";
        EXPECT_EQ(f.text("Mobile"), c.expectedMobile.value_or("(null)"));
        EXPECT_EQ(f.text("Tag"), tag);
        // The code digests Rand, Mobile and Tag as they are sent. In the last case the text
        // "(null)" is part of the digest while Tag adds nothing.
        EXPECT_EQ(f.text("VerifyCode"),
                  HashObject::returnMD5Hash(*f.text("Rand") + c.expectedMobile.value_or("(null)") + tag));
        // The key request has no AuthHeader and its own four header fields.
        EXPECT_FALSE(pf::Text::contains(r.bodyText(), "soap:Header"));
        EXPECT_EQ(headerNames(r),
                  (std::vector<std::string>{"Content-Type", "Content-Length", "SOAPAction", "OperationLog"}));
        EXPECT_EQ(r.header("SOAPAction"), std::string(kNamespace) + "Login");
    }
}

TEST_F(LoginParameterTest, AKeyThatCannotBeHadIsAskedOnceAndNoCallGoesWithoutIt) {
    answerSoap("Authentication.asmx", "Login", "");
    answerSoap("Consultant.asmx", "IsRegisterByMobile", soapReply("IsRegisterByMobile", "<ReturnSuccess>0</ReturnSuccess>"));
    storeFreshKey("OLD");
    advance(86401);
    // The renewal for age fails: no second key request at once, and no key.
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("IsRegisterByMobile");
    // A missing key is passed on as the text "(null)", which the transport takes as the sign not
    // to send the call.
    EXPECT_EQ(auth[0], "(null)");
    EXPECT_EQ(loginRequests(), 1u);
    // The outdated key is gone as well, so a failed renewal doesn't leave it in use.
    EXPECT_FALSE(pf::SecureStore::shared().get("GUID"));
    // A call without a key is not sent: the caller hears of a failure as of no reply.
    server.clear();
    const pf::Array& result =
        ClientXMLObject::clientxmlObject().checkPhoneNumberRegisterGUID(auth[0], auth[1], auth[2], auth[3], "1");
    EXPECT_TRUE(requestsTo("Consultant.asmx").empty());
    ASSERT_FALSE(result.empty());
    EXPECT_TRUE(SoapReply::blocking(result[0]).transportError());

    // The transport's own check asks for a missing key once more, for a call that carries one.
    server.clear();
    // "g" stands in the key's place, so the call counts as one that carries a key. The transport
    // finds none stored, asks for one first and then sends the call.
    ClientXMLObject::clientxmlObject().checkPhoneNumberRegisterGUID("g", "f", "r", "c", "1");
    EXPECT_EQ(loginRequests(), 1u);
    EXPECT_EQ(requestsTo("Consultant.asmx").size(), 1u);
}

TEST_F(LoginParameterTest, ASuccessWithoutAKeyIsAFailedKeyRequest) {
    storeFreshKey("OLD");
    answerSoap("Authentication.asmx", "Login", soapReply("Login", "<ReturnSuccess>0</ReturnSuccess>"));
    const auto oldTime = pf::SecureStore::shared().get("GUID_Get_Time");
    advance(10);
    // getGuid asks the server whatever the age of the stored key, so ten seconds are enough here.
    GetGUID::getGuid();
    EXPECT_FALSE(pf::SecureStore::shared().get("GUID"));
    // The key is removed but its time stays, since only a key that was really received sets a new
    // time.
    EXPECT_EQ(pf::SecureStore::shared().get("GUID_Get_Time"), oldTime);

    // Any other refusal leaves the stored key alone.
    storeFreshKey("KEPT");
    answerSoap("Authentication.asmx", "Login", soapReply("Login", "<ReturnSuccess>2</ReturnSuccess><ReturnMsg>later</ReturnMsg>"));
    GetGUID::getGuid();
    // ReturnSuccess 2 is a refusal, not a success that lacks its key, so nothing is removed.
    EXPECT_EQ(pf::SecureStore::shared().get("GUID"), "KEPT");
}

TEST_F(LoginParameterTest, ChargeCodeEndsWithTheCurrentKey) {
    storeFreshKey("KEY");
    auto parts = pf::Text::split(GetGUID::getChargeSJMWithGUID(), ",");
    // The four parts of an ordinary tag with the key added as the fifth.
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[1], "YHNL");
    EXPECT_EQ(parts[2], "IOS");
    EXPECT_TRUE(pf::Text::hasPrefix(parts[3], "V"));
    EXPECT_EQ(parts[4], "KEY");
}

}  // namespace
