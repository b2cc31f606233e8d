// The doctor record's fill rules and the consultation interface calls of the doctor screens.
#include "services/ConsultDoctorIMService.h"
#include "consultation/DoctorCalls.h"
#include "records/QRBDoctorQuestionModel.h"
#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "platform/core/Crypto.h"
#include "platform/net/Http.h"
#include "services/NewsListNetWorkService.h"
#include "tests/consultation/ConsultationTestSupport.h"

using namespace consulttest;

namespace {

// Takes the value straight out of the parse result without a check, so a literal handed to it has
// to be well-formed JSON. The readers under test then get the reply as a value tree in which
// numbers, strings and nulls are still told apart.
pf::Value parsed(const std::string& json) { return *pf::Json::parse(json); }

TEST(DoctorRecordTest, ListAndDetailTextsFollowTheReplyValuesTextForms) {
    // A missing key reads as "(null)" and a JSON null as "<null>", while a number and a string
    // give the same plain text: 12 becomes "12" and "7" stays "7". Both placeholders are ordinary
    // non-empty strings, so a test for emptiness does not find a missing value.
    const struct {
        const char* item;
        const char* collect;
        const char* phoneFlag;
        const char* count;
    } cases[] = {
        {R"({"ZXCS":12,"SFTGZXFW":"Y","IsGZ":"1"})", "1", "Y", "12"},
        {R"({"ZXCS":"7","SFTGZXFW":null})", "(null)", "<null>", "7"},  // IsGZ missing, the flag null
        {R"({})", "(null)", "(null)", "(null)"},
    };
    for (const auto& c : cases) {
        auto m = QRBDoctorQuestionModel::fromListItem(parsed(c.item), true);
        EXPECT_EQ(m->dCollectStr(), c.collect) << c.item;
        EXPECT_EQ(m->dteleIsWork(), c.phoneFlag) << c.item;
        EXPECT_EQ(m->dReferCountStr(), c.count) << c.item;
        // The text has to turn back into the number 1 for "1" alone. A doctor without IsGZ carries
        // the placeholder "(null)" here, which must come out as something other than 1.
        EXPECT_EQ(pf::Value(*m->dCollectStr()).intValue() == 1, std::string(c.collect) == "1") << c.item;
    }
    // Type 25's items never set the two service flags.
    auto report = QRBDoctorQuestionModel::fromListItem(parsed(R"({"SFTGZXFW":"Y","SFTGTWZXFW":"Y"})"), false);
    // Both keys stand in the item with "Y", so the unset flags follow from the second argument
    // being false and not from missing data. Unset is a further state beside the placeholder texts
    // above.
    EXPECT_FALSE(report->dteleIsWork().has_value());
    EXPECT_FALSE(report->dTuwenIsWork().has_value());
}

TEST(DoctorRecordTest, TheDetailRatesTheDoctorAndKeepsOnlyAListOfReviews) {
    // The ratings fit the mean of the three scores divided by ten: 45, 45 and "45" give 135 / 3 /
    // 10 = 4.5, the string counting like a number, and without scores the result is 0.0. Reviews
    // are kept from a list with entries; an empty list and a lone object both leave the field
    // unset.
    const struct {
        const char* detail;
        const char* rating;
        bool reviews;
    } cases[] = {
        {R"({"YSSP":50,"FWTD":50,"TJZS":50,"PJXXList":[{"XM":"王","PJNR":"好"}]})", "5.0", true},
        {R"({"YSSP":45,"FWTD":45,"TJZS":"45","PJXXList":[]})", "4.5", false},
        {R"({"PJXXList":{"XM":"王"}})", "0.0", false},
        {R"({"YSSP":null})", "0.0", false},
    };
    for (const auto& c : cases) {
        auto m = doctor_calls::doctorFromDetail(parsed(c.detail));
        EXPECT_EQ(m->dEvaluatePointStr(), c.rating) << c.detail;
        EXPECT_EQ(m->dReviewArray().has_value(), c.reviews) << c.detail;
        if (c.reviews) {
            EXPECT_EQ(m->dReviewArray()->size(), 1u);
        }
    }
}

TEST(DoctorRecordTest, AListReplyWithoutItsListIsAPageWithoutDoctors) {
    // The replies break the path from ResultList over its first record to YSList at different
    // steps: no list, an object in its place, no record, a record without YSList, and a YSList
    // that is a text. Each has to end as an empty page and not as an access to something that is
    // not there.
    for (const char* reply : {R"({"ReturnSuccess":0})", R"({"ReturnSuccess":0,"ResultList":{}})",
                              R"({"ReturnSuccess":0,"ResultList":[]})", R"({"ReturnSuccess":0,"ResultList":[{}]})",
                              R"({"ReturnSuccess":0,"ResultList":[{"Recordcount":3,"YSList":"x"}]})"}) {
        const DoctorPage page = doctor_calls::readPage(parsed(reply), true);
        EXPECT_TRUE(page.doctors.empty()) << reply;
    }
    // The reply announces 23 doctors but carries 10, so recordCount has to come from the announced
    // total and not from the length of the list.
    const DoctorPage page = doctor_calls::readPage(parsed(listReply(23, 1, 10)), true);
    EXPECT_EQ(page.recordCount, 23);
    ASSERT_EQ(page.doctors.size(), 10u);
    EXPECT_EQ(page.doctors[0]->dIdStr(), "D1");
}

// The first question opens the first record that names a consultation; a success that
// names none is told apart from a reply without records, and keeps the server's word.
TEST(ConsultReadersTest, TheFirstQuestionOpensTheFirstRecordThatNamesAConsultation) {
    // An empty or null ZXBH names nothing: the first row skips the "" record and opens the second,
    // whose number 7 becomes the text "7". An object or an empty array as ResultList counts as no
    // records, so openedNone stays false there, while [{}] has a record and sets it.
    const struct {
        const char* reply;
        const char* ZXBH;  // nullptr: nothing opened
        bool openedNone;
        const char* told;
    } cases[] = {
        {R"({"ReturnSuccess":0,"ResultList":[{"ZXBH":""},{"ZXBH":7,"TPLJ":"p"}]})", "7", false, ""},
        {R"({"ReturnSuccess":0,"ResultList":{"ZXBH":"Z1"}})", nullptr, false, "网络不给力"},
        {R"({"ReturnSuccess":0,"ResultList":[]})", nullptr, false, "网络不给力"},
        {R"({"ReturnSuccess":0,"ReturnMsg":"医生忙","ResultList":[{"ZXBH":null}]})", nullptr, true, "医生忙"},
        {R"({"ReturnSuccess":0,"ResultList":[{}]})", nullptr, true, "网络不给力"},
        {R"({"ReturnSuccess":2,"ReturnMsg":"不可咨询","ResultList":[{"ZXBH":"Z1"}]})", nullptr, false, "不可咨询"},
        // The interface gives its verdict in ReturnSuccess: a reply without one opens nothing
        // and its words are never told, nor are words that are no text.
        {R"({"ReturnMsg":"查询成功","ResultList":[{"ZXBH":"Z1"}]})", nullptr, false, "网络不给力"},
        {R"({"ReturnSuccess":"ok","ReturnMsg":"成功","ResultList":[{"ZXBH":"Z1"}]})", nullptr, false, "网络不给力"},
        {R"({"ReturnSuccess":1,"ReturnMsg":12345})", nullptr, false, "网络不给力"},
    };
    for (const auto& c : cases) {
        const auto result = doctor_calls::readOpened(parsed(c.reply));
        // Ends the test on a mismatch, because the branch below dereferences the value whenever a
        // ZXBH is expected.
        ASSERT_EQ(result.value() != nullptr, c.ZXBH != nullptr) << c.reply;
        EXPECT_EQ(doctor_calls::openedNone(result), c.openedNone) << c.reply;
        if (c.ZXBH) {
            EXPECT_EQ(result.value()->ZXBH, c.ZXBH) << c.reply;
        } else {
            EXPECT_EQ(result.failureText(), c.told) << c.reply;
        }
    }
}

// An empty ResultList is a consultation without messages yet; a list without a record is no
// answer at all.
TEST(ConsultReadersTest, AHistoryPageIsReadFromItsFirstRecord) {
    const auto empty = doctor_calls::readHistory(parsed(R"({"ReturnSuccess":0,"ResultList":[]})"));
    ASSERT_TRUE(empty.value());
    EXPECT_EQ(empty.value()->recordCount(), 0);
    EXPECT_FALSE(empty.value()->SFJS);
    EXPECT_TRUE(empty.value()->messages.empty());
    // The second reply does have an entry, but a text instead of an object, so there is no record
    // to read a page from.
    for (const char* reply : {R"({"ReturnSuccess":0})", R"({"ReturnSuccess":0,"ResultList":["x"]})"})
        EXPECT_FALSE(doctor_calls::readHistory(parsed(reply)).value()) << reply;
    // The count arrives as the string "3" and Iswork as the number 1, and both are read as
    // numbers. A null SFJS reads as false, the same as in the empty history above.
    const auto page = doctor_calls::readHistory(parsed(
        R"({"ReturnSuccess":0,"ResultList":[{"Recordcount":"3","Iswork":1,"SFJS":null,"ZXXXList":[{"HFWT":"好"}]}]})"));
    ASSERT_TRUE(page.value());
    EXPECT_EQ(page.value()->recordCount(), 3);
    EXPECT_EQ(page.value()->isWork(), 1);
    EXPECT_FALSE(page.value()->SFJS);
    EXPECT_EQ(page.value()->messages.size(), 1u);
}

class DoctorCallsTest : public ConsultationTest {
protected:
    // Turns a callback call into a returned result: the callback stores its result in got while
    // waitFor waits for it. If none arrives, the expectation records the failure and a
    // TransportError is returned, so the caller still has a result to check. T has to be named at
    // the call, as it cannot be deduced from a lambda.
    template <class T>
    ServiceResult<T> run(const std::function<void(ServiceCallback<T>)>& call) {
        std::optional<ServiceResult<T>> got;
        call([&](ServiceResult<T> r) { got = std::move(r); });
        EXPECT_TRUE(waitFor([&] { return got.has_value(); }));
        return got ? *got : ServiceResult<T>(TransportError{});
    }
};

TEST_F(DoctorCallsTest, AMemberWithoutReportsAsksForAnEmptyHospitalListTenAtATime) {
    answer("15", listReply(0, 1, 0));
    auto result = run<DoctorPage>([](auto done) { doctor_calls::hospitalDoctors("", 1, std::move(done)); });
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.value()->doctors.empty());
    const auto r = requestsOfType("15").back();
    // Comparing the whole query shows that YYBH is sent even when it is empty, and also fixes the
    // order of the parameters.
    EXPECT_EQ(r.query, "type=15&YYBH=&PageIndex=1&PageSize=10");
}

TEST_F(DoctorCallsTest, AKeywordArrivesAsTypedAndARefusalCarriesTheServersText) {
    answer("31", refused("查询失败"));
    auto result = run<DoctorPage>([](auto done) { doctor_calls::searchDoctors("a b&中", 2, std::move(done)); });
    EXPECT_TRUE(result.refusedAs(ServiceRefusal::Kind::Refused));
    EXPECT_EQ(result.refusalMessage(), "查询失败");
    const auto r = requestsOfType("31").back();
    // The blank, the ampersand and the Chinese character all need escaping in a query. A raw &
    // would end the keyword at "a b" and start another parameter.
    EXPECT_EQ(r.queryItem("KeyWord"), "a b&中");
    EXPECT_EQ(r.queryItem("PageIndex"), "2");
    EXPECT_EQ(r.queryItem("PageSize"), "10");
}

TEST_F(DoctorCallsTest, TheMessageCountReadsRecordcountAndAFailedExchangeIsATransportError) {
    answer("23", R"({"ReturnSuccess":0,"ResultList":[{"Recordcount":"2"}]})");
    auto count = run<std::int64_t>([](auto done) { doctor_calls::messageCount(std::string("HY1"), std::move(done)); });
    ASSERT_TRUE(count.ok());
    EXPECT_EQ(*count.value(), 2);
    EXPECT_EQ(requestsOfType("23").back().queryItem("HYBH"), "HY1");

    // A body that cannot be parsed ends as a transport error and not as a refusal; a refusal needs
    // a readable reply in which the server says no.
    answer("23", "not json");
    count = run<std::int64_t>([](auto done) { doctor_calls::messageCount(std::string("HY1"), std::move(done)); });
    EXPECT_NE(count.transportError(), nullptr);
}

TEST_F(DoctorCallsTest, AQuestionWithAQuoteAndALineBreakIsSentAsAValidObject) {
    answer("9", R"({"ReturnSuccess":0,"ResultList":[]})");
    bool done = false;
    // Either callback ends the wait, because the checks below concern what was sent and not how
    // the reply was taken.
    NewsListNetWorkService::shareNewsListNetWorkService().myQuestionToDoctorWithHYBH(
        std::string("HY1"), 1, OutgoingMessage{std::string("他说\"头疼\"\n三天了"), {}},
        [&](const pf::Value&) { done = true; }, [&](const pf::HttpError&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    const auto r = requestsOfType("9").back();
    // The ParamList is undone from the outside in: base64 first, then AES-128 in ECB mode, then
    // JSON. Each step is asserted before the next one dereferences its result.
    const auto sealed = pf::Crypto::base64Decode(*r.queryItem("ParamList"));
    ASSERT_TRUE(sealed);
    // The key is made of the digest text's own characters, not of bytes decoded from hex. MyMD5
    // gives 16 characters, as the next test shows, which fills a 128-bit key exactly.
    const std::string key = MyMD5::md5(Configuration::shared().string(ConfigKey::kCipherConsultAsk));
    const auto plain = pf::Crypto::aes128EcbDecrypt(*sealed, pf::Bytes(key.begin(), key.end()));
    ASSERT_TRUE(plain);
    const auto question = pf::Json::parse(std::string(plain->begin(), plain->end()));
    ASSERT_TRUE(question);
    // The text survives only if the quote and the line break were escaped when the object was
    // written; a raw quote would have ended the JSON string early.
    EXPECT_EQ(question->text("Message"), "他说\"头疼\"\n三天了");
}

TEST_F(DoctorCallsTest, TheConsultationRecordIsOpenedWithAFixedParamListByAPostWithoutBody) {
    // The expected ParamList below depends on this setting, on both ids and on the exact text that
    // is encrypted. A change to one of them calls for a new expected value.
    Configuration::shared().set(ConfigKey::kCipherConsultIM, "abc");
    EXPECT_EQ(MyMD5::md5("abc"), "3CD24FB0D6963F7D");
    answer("27", R"({"ReturnSuccess":0,"ReturnValue":""})");
    int replies = 0;
    std::vector<ServiceResult<pf::Value>> results;
    // The same call goes out twice, so the check below also shows that the ParamList does not vary
    // from call to call and that both callbacks are served.
    for (int i = 0; i < 2; ++i)
        ConsultDoctorIMService::sharedConsultDoctorIMService().startIMConsultDoctorWithHYBH(
            std::string("HY1"), std::string("Y2"), [&](ServiceResult<pf::Value> r) {
                ++replies;
                results.push_back(std::move(r));
            });
    ASSERT_TRUE(waitFor([&] { return replies == 2; }));
    const auto sent = requestsOfType("27");
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& r : sent) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_TRUE(r.body.empty());
        // The + and = of the base64 text travel as %2B and %3D. A raw + in a query is commonly
        // read as a blank, which would spoil the encrypted text.
        EXPECT_EQ(r.query, "type=27&ParamList=XdxLNOobjFJR%2BmCcqUZb5oz4JlZSzta0l1rciKiXH3c%3D");
    }
    // A success with an empty record number reaches the caller like any other.
    for (const auto& result : results) {
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.value()->text("ReturnValue"), "");
    }
}

}  // namespace
