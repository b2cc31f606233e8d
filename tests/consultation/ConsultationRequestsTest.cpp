// The consultation's requests to the JSON service, made from the consultation's own message
// records: what reaches the server and how the parameter text is enciphered.
#include <cairo.h>

#include "consultation/QRBMessageObject.h"
#include "foundation/MyMD5.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/net/Http.h"
#include "services/NewsListNetWorkService.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

// What the peer reads from a ParamList item: unescape, Base64, decipher under the key name.
std::optional<pf::Value> readParamList(const std::string& escaped, const std::string& keyName) {
    // Undoes the sender's steps in reverse order. Failed Base64, failed deciphering or unreadable
    // JSON each end in nullopt, so callers assert the result before they use it.
    auto base64 = pf::Http::percentUnescape(escaped);
    auto sealed = pf::Crypto::base64Decode(base64);
    if (!sealed) return std::nullopt;
    // The cipher key is made of the characters of the MD5 text of the key name, not of the key
    // name itself.
    const std::string key = MyMD5::md5(keyName);
    auto plain = pf::Crypto::aes128EcbDecrypt(*sealed, pf::Bytes(key.begin(), key.end()));
    if (!plain) return std::nullopt;
    return pf::Json::parse(std::string(plain->begin(), plain->end()));
}

std::string rawParamList(const pf::test::RecordedRequest& r) {
    const auto at = r.query.find("ParamList=");
    // "ParamList=" is 10 characters long, hence at + 10. All the rest of the query is taken, so
    // ParamList has to be its last item; without one the result is an empty text.
    return at == std::string::npos ? "" : r.query.substr(at + 10);
}

std::shared_ptr<pf::Image> smallPicture() {
    // Cairo clears a new image surface, so this is a picture of 4 by 3 transparent pixels. The
    // destroy below gives up this function's own reference once the image has been made.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3);
    auto image = pf::Image::fromSurface(s);
    cairo_surface_destroy(s);
    return image;
}

class ConsultationRequestsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.setFallback([](const pf::test::RecordedRequest&) -> std::optional<pf::test::LoopbackAnswer> {
            pf::test::LoopbackAnswer a;
            a.contentType = "application/json";
            a.body = "{\"ReturnSuccess\":0}";
            return a;
        });
    }
    NewsListNetWorkService& service() { return NewsListNetWorkService::shareNewsListNetWorkService(); }
    // Runs one request to its callback and hands back what the server received.
    std::optional<pf::test::RecordedRequest> run(const std::function<void(NewsListNetWorkService::Success,
                                                                          NewsListNetWorkService::Failure)>& call,
                                                 bool* failed = nullptr) {
        // Forgets earlier requests, so that lastRequest below can only be one made by this call,
        // and is empty when the call sent nothing.
        server.clear();
        bool done = false, failure = false;
        // Both callbacks set done, so a failing call ends the wait as well; failure tells the two
        // outcomes apart for callers that pass a pointer.
        call([&](const pf::Value&) { done = true; },
             [&](const pf::HttpError&) {
                 done = true;
                 failure = true;
             });
        EXPECT_TRUE(waitFor([&] { return done; }));
        if (failed) *failed = failure;
        return server.lastRequest();
    }
};

TEST_F(ConsultationRequestsTest, TextQuestionSendsItsParameterTextEnciphered) {
    QRBMessageObject message;
    message.setStrContent("hi");
    auto r = run([&](auto ok, auto fail) { service().myQuestionToDoctorWithHYBH("HY1", 1, message.outgoing(), ok, fail); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->method, "GET");
    EXPECT_EQ(r->path, "/InterFace/WebService/WebApi.aspx");
    // The enciphered text can be compared whole because ECB uses no random start value: the same
    // key and text give the same result each time. %2B and %2F are the "+" and "/" of Base64,
    // escaped because a bare "+" in a query is commonly read as a space.
    EXPECT_EQ(r->query, "type=9&ParamList=hZmV2rsn%2BBkXFPLZa%2FL7wz3PGZvU0F5eoeOZl%2Br2RPuSEDien9dJumZUo5bhwKTr");

    // Quotes and back-slashes in the text still make a valid parameter text.
    message.setStrContent("他说\"好\\坏\"");
    r = run([&](auto ok, auto fail) { service().myQuestionToDoctorWithHYBH("HY1", 1, message.outgoing(), ok, fail); });
    const std::string raw = rawParamList(*r);
    // Only letters, digits and "%" may remain, so "+", "/" and "=" must all have been escaped. The
    // cast is needed because isalnum is undefined for negative char values, which bytes above 127
    // can give.
    for (char c : raw) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '%') << raw;
    auto params = readParamList(raw, "wdtwquest");
    ASSERT_TRUE(params);
    EXPECT_EQ(params->text("Message"), "他说\"好\\坏\"");
    EXPECT_EQ(params->text("LYLB"), "1");
}

TEST_F(ConsultationRequestsTest, PictureQuestionPostsTheJpegAsMyfiles) {
    QRBMessageObject message;
    // The message has both a text and a picture; sent with 0 as its second argument, the picture
    // goes out and Message is left empty.
    message.setStrContent("ignored");
    message.setPicture(smallPicture());
    auto r = run([&](auto ok, auto fail) { service().myQuestionToDoctorWithHYBH("HY1", 0, message.outgoing(), ok, fail); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->method, "POST");
    auto params = readParamList(rawParamList(*r), "wdtwquest");
    ASSERT_TRUE(params);
    // Comparing the whole written object also proves that no further item is sent.
    EXPECT_EQ(pf::Json::write(*params), "{\"HYBH\":\"HY1\",\"LYLB\":\"0\",\"Message\":\"\"}");
    const std::string body = r->bodyText();
    // The file name is the time of sending as year to second: the test's clock stands at
    // 2016-06-15 10:00:00.
    EXPECT_TRUE(pf::Text::contains(body, "name=\"myfiles\"; filename=\"20160615100000.jpg\""));
    EXPECT_TRUE(pf::Text::contains(body, "Content-Type: image/jpeg"));
    // A JPEG file starts with the bytes FF D8 FF, so the body holds an encoded picture and not
    // just a part labelled as one.
    EXPECT_TRUE(pf::Text::contains(body, "\xFF\xD8\xFF"));

    // A picture question without a picture fails without sending anything.
    bool failed = false;
    auto none = run([&](auto ok, auto fail) { service().myQuestionToDoctorWithHYBH("HY1", 0, QRBMessageObject().outgoing(), ok, fail); },
                    &failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(none);

    // This call names its consultation in a plain ZXBH item and has no ParamList, but uses the
    // same "myfiles" part for the picture.
    r = run([&](auto ok, auto fail) { service().sendPictures("Z1", pf::Image::jpegEncoder(smallPicture()), ok, fail); });
    EXPECT_EQ(r->query, "type=10&ZXBH=Z1");
    EXPECT_TRUE(pf::Text::contains(r->bodyText(), "name=\"myfiles\""));
}

TEST_F(ConsultationRequestsTest, EvaluationTypesShareOneParamListAndSocialSignInUsesItsOwnInterface) {
    // Both calls get the same arguments, so any difference between the two queries comes from the
    // service method.
    auto twelve = run([&](auto ok, auto fail) {
        service().submitEvaluationHYBH("HY1", "Z1", "Y1", 5, 4, 3, 2, "好", "很好", "1", ok, fail);
    });
    auto thirtyThree = run([&](auto ok, auto fail) {
        service().evaluationDoctorSubmitWithHYBH("HY1", "Z1", "Y1", 5, 4, 3, 2, "好", "很好", "1", ok, fail);
    });
    EXPECT_TRUE(pf::Text::hasPrefix(twelve->query, "type=12&"));
    EXPECT_TRUE(pf::Text::hasPrefix(thirtyThree->query, "type=33&"));
    // Equal enciphered texts mean equal parameters under the same key, so deciphering one of them
    // below is enough for both.
    EXPECT_EQ(rawParamList(*twelve), rawParamList(*thirtyThree));
    auto params = readParamList(rawParamList(*twelve), "pjsubm");
    ASSERT_TRUE(params);
    EXPECT_EQ(params->text("ZHPJ"), "5");
    // The score goes in as the number 5 and must travel as the JSON string "5".
    EXPECT_TRUE(params->get("ZHPJ")->isString());

    auto social = run([&](auto ok, auto fail) {
        // The OpenId contains "&type=20002" on purpose. Inside the enciphered parameter it must
        // arrive unchanged and must not turn into a second type item of the query.
        service().thirdLoginWithDLType(1, "tok", "open&type=20002", "1", "昵称", "http://x/a.png", ok, fail);
    });
    EXPECT_EQ(social->path, "/InterFace/WebService/Api.aspx");
    EXPECT_TRUE(pf::Text::hasPrefix(social->query, "type=20001&ParamList="));
    auto login = readParamList(rawParamList(*social), "thirdlogin");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->text("OpenId"), "open&type=20002");
    EXPECT_EQ(login->text("imgSrc"), "http://x/a.png");
    EXPECT_FALSE(social->queryItem("OperationLog"));
}

TEST_F(ConsultationRequestsTest, PlainItemsAreEscapedOneByOne) {
    // The key word holds a space, "&" and "=". Each value is escaped before the items are joined,
    // so "&x=1" becomes "%26x%3D1" and stays part of KeyWord.
    auto r = run([&](auto ok, auto fail) { service().searchDoctorWithKeyWord("王 医生&x=1", "1", "10", ok, fail); });
    EXPECT_EQ(r->query, "type=31&KeyWord=%E7%8E%8B%20%E5%8C%BB%E7%94%9F%26x%3D1&PageIndex=1&PageSize=10");
    r = run([&](auto ok, auto fail) { service().reportDetailForDoctorListWithYYBH("Y1", "内科", "", "2", ok, fail); });
    EXPECT_EQ(r->queryItem("KSMC"), "内科");
    // PageIndex is the last argument of the call; the page size of 10 and the record count of 0
    // are not passed in, so the service supplies them.
    EXPECT_TRUE(pf::Text::hasSuffix(r->query, "&PXFS=0&PageIndex=2&PageSize=10&RecordCount=0"));
    r = run([&](auto ok, auto fail) {
        // This method reports through one ServiceResult callback, so the lambda splits it into the
        // two callbacks that run waits for. It copies ok and fail because it may be called after
        // the enclosing lambda has returned.
        service().coverpageDoctorListWithHYBH("HY1", "Y1", [ok, fail](ServiceResult<pf::Value> result) {
            if (const pf::Value* v = result.value()) ok(*v);
            else fail(pf::HttpError{pf::HttpErrorCode::Unknown, "failed", 0});
        });
    });
    EXPECT_EQ(r->query, "type=26&YYBH=Y1&HYBH=HY1&RecordCount=11");
}

TEST_F(ConsultationRequestsTest, PictureAddressIsBuiltWithoutARequest) {
    const std::string address = NewsListNetWorkService::downUploadPicturesHYBH("HY1", "Z1", "3");
    EXPECT_EQ(server.requestCount(), 0u);
    const std::string prefix = server.baseUrl() + "InterFace/webservice/ImageReport/DownUpload.ashx?ParamList=";
    ASSERT_TRUE(pf::Text::hasPrefix(address, prefix));
    // The part after the fixed prefix is the escaped parameter, so it can be read back in the same
    // way as one taken from a request.
    auto params = readParamList(address.substr(prefix.size()), "downupload");
    ASSERT_TRUE(params);
    EXPECT_EQ(pf::Json::write(*params), "{\"HYBH\":\"HY1\",\"ZXBH\":\"Z1\",\"JLXH\":\"3\"}");
}

TEST_F(ConsultationRequestsTest, MessageTimeLabels) {
    // Now: 2016-06-15 10:00:00 in the test zone.
    QRBMessageObject m;
    m.setWithDict(pf::Value(pf::Dict{{"strTime", "2016-06-15 09:05:00.123"}, {"type", 0}, {"strContent", "问"},
                                     {"from", "1"}, {"TPXZLJ", "p"}}));
    EXPECT_EQ(m.strTime(), "今天 09:05");
    EXPECT_EQ(m.strContent(), "问");
    EXPECT_EQ(m.from(), 1);
    EXPECT_EQ(m.strTPXZLJ(), "p");
    // A date in the current year loses its year and one from an earlier year keeps it; both drop
    // the seconds. Today's date, checked above, becomes "今天" and the time.
    EXPECT_EQ(QRBMessageObject::changeTheDateString("2016-06-01 08:00:00"), "06月01日 08:00");
    EXPECT_EQ(QRBMessageObject::changeTheDateString("2015-12-31 23:59:00"), "2015-12-31 23:59");

    // The first argument is the time of the message before. Without one the date label shows; a
    // gap of 120 seconds hides it and 121 seconds shows it, so the gap must be more than two
    // minutes.
    m.minuteOffSetStart(std::nullopt, "2016-06-15 09:05:00");
    EXPECT_TRUE(m.showDateLabel());
    m.minuteOffSetStart("2016-06-15 09:03:00", "2016-06-15 09:05:00");
    EXPECT_FALSE(m.showDateLabel());
    m.minuteOffSetStart("2016-06-15 09:02:59", "2016-06-15 09:05:00");
    EXPECT_TRUE(m.showDateLabel());
}

}  // namespace
