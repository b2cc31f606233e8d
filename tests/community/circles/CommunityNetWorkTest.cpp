// The community client as the server sees it: every endpoint's address and parameters, the
// multipart forms of the publishing endpoints, and how replies and their values are read.
#include "community/circles/CommunityNetWork.h"

#include <functional>
#include <optional>
#include <vector>

#include "community/circles/CommunityCalls.h"
#include "community/circles/CommunityRecordText.h"
#include "community/circles/ShareData.h"
#include "tests/community/circles/CommunityTestSupport.h"

namespace {

using communitytest::CommunityTest;
using communitytest::gb18030;
using communitytest::Form;
using communitytest::formOf;

// The fixture turns the client's asynchronous calls into blocking ones. sentBy() installs pending_
// and runs the call. The Done from ok() hands the reply to pending_, which stores it in lastReply_
// and ends the wait. A Done from ok() therefore belongs inside a sentBy() call, since pending_ is
// what tells sentBy() that the exchange is over.
class CommunityNetWorkTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        // The body is taken from replyBody_ when a request arrives, not when the fallback is
        // installed. A test can therefore change the reply between two requests without
        // registering anything again.
        op.setFallback([this](const pf::test::RecordedRequest&) -> std::optional<pf::test::LoopbackAnswer> {
            return pf::test::LoopbackAnswer{200, "application/json", replyBody_, {}, 0};
        });
    }
    // Sends one request and gives back what arrived.
    pf::test::RecordedRequest sentBy(const std::function<void(CommunityNetWork&)>& call) {
        // The count from before the call is what lets the check below demand exactly one new
        // request. With 3 recorded before there must be 4 after, so a call that sent twice or not
        // at all fails.
        const std::size_t before = op.requests().size();
        bool answered = false;
        // Set before the call runs, because the reply is delivered through pending_. Set later, a
        // quick reply would reach an empty function or the one left by the previous request.
        pending_ = [this, &answered](const pf::Value& reply) {
            lastReply_ = reply;
            answered = true;
        };
        call(CommunityNetWork::shareCommunityNetWork());
        EXPECT_TRUE(waitFor([&] { return answered; }));
        // Read only after the wait, when the reply is in, so the request that caused it is already
        // on the list.
        const auto all = op.requests();
        EXPECT_EQ(all.size(), before + 1);
        // With nothing recorded the caller gets a default request, whose fields then fail its
        // comparisons. Calling back() on an empty list would be undefined.
        return all.empty() ? pf::test::RecordedRequest() : all.back();
    }
    // Any reply answers; a failed exchange fails the test.
    CommunityNetWork::Done ok() {
        // On a transport error pending_ is not called, so answered stays false and the wait in
        // sentBy() fails too. A result without a value is passed on as an empty pf::Value, so the
        // pointer is dereferenced only when it is set.
        return [this](ServiceResult<pf::Value> result) {
            if (const TransportError* e = result.transportError()) ADD_FAILURE() << e->message;
            else pending_(result.value() ? *result.value() : pf::Value());
        };
    }
    // Holds the handler of the request now under way. sentBy() replaces it for each request, and
    // ok() looks it up when the reply comes, not when the Done is made.
    std::function<void(const pf::Value&)> pending_;
    // What every request is answered; what the last one read of it.
    std::string replyBody_ = "{}";
    pf::Value lastReply_;
};

// One row serves two tests: the first compares method, endpoint and query, the second uses only
// call and reads. Rows that concern the second test alone can leave the three strings empty.
struct EndpointCase {
    const char* name;
    // The Done is a parameter, so the table needs no fixture and each test supplies its own
    // callback when it runs the row.
    std::function<void(CommunityNetWork&, CommunityNetWork::Done)> call;
    // The query is the raw text after the question mark, still percent-encoded. A blank in a value
    // is expected as %20 and an ampersand as %26.
    std::string method, endpoint, query;
    // Rows that name no reading fall back to plain GB 18030, so a row for an endpoint with
    // URL-encoded replies has to say so.
    CommunityNetWork::ReplyText reads = CommunityNetWork::ReplyText::Gb18030;
};

// Many expected queries hold userId=10086 though the row passes no such id, or passes "77": it
// comes from the stored sign-in. "circle detail" passes only "3", and the query gains pageNo=1,
// pageSize=10 and userId=10086. These rows hold only if ShareData has member 10086 stored before
// the call.
std::vector<EndpointCase> endpointCases() {
    using D = CommunityNetWork::Done;
    // In the reply test, rows marked with this expect "%2B" in the reply to come out as a plus.
    // The other rows expect it untouched.
    constexpr auto kUrlDecoded = CommunityNetWork::ReplyText::Gb18030UrlDecoded;
    return {
        {"sign-in", [](auto& c, D d) { c.getUUIDWithNewDict(pf::Dict{{"uuid", pf::Value("HY1")}}, d); },
         "GET", "getUserId_User.do", "uuid=HY1"},
        {"sign-in hand-built", [](auto& c, D d) { c.getLoginLoginDataHYBH("HY 1&x=2", d); }, "GET",
         "getUserId_User.do", "uuid=HY%201%26x%3D2"},
        {"sign-in without a member", [](auto& c, D d) { c.getLoginLoginDataHYBH(std::nullopt, d); }, "GET",
         "getUserId_User.do", "uuid="},
        {"banner", [](auto& c, D d) { c.getAdvisePicturesSuccess(d); }, "GET", "adPicture_Posts.do", ""},
        {"topics", [](auto& c, D d) { c.getTopicWithPageSize("20", "3", d); }, "GET",
         "getHuaTiLiBiao_Posts.do", "pageNo=3&pageSize=20"},
        {"topic detail before sign-in", [](auto& c, D d) { c.getArticleDetailWithUserID("", "7", 1, 1, "10", d); },
         "GET", "getTieZiXiangQing_Posts.do", "id=7&pageNo=1&pageSize=10&sort=1&userId=", kUrlDecoded},
        {"report", [](auto& c, D d) { c.accusationPostWithUserID("0", "7", d); }, "GET",
         "addJuBaoHuaTi_Posts.do", "postsId=7&userId=0", kUrlDecoded},
        {"my circles", [](auto& c, D d) {
             // userId is written first here but expected last, so the client has to order the keys
             // itself. The id sent is the "0" from the dictionary, not the signed-in 10086.
             c.getMyCircleWithDict(pf::Dict{{"userId", pf::Value("0")}, {"pageNo", pf::Value("1")}, {"pageSize", pf::Value("10")}}, d);
         }, "GET", "getWoDeQuanZi_Cricle.do", "pageNo=1&pageSize=10&userId=0"},
        {"recommended", [](auto& c, D d) {
             // The 9 has to arrive as given. If the client put in the stored member here, the
             // query would end in 10086.
             c.getRecommandCircleWithDict(pf::Dict{{"userId", pf::Value("9")}, {"pageNo", pf::Value("1")}, {"pageSize", pf::Value("10")}}, d);
         }, "GET", "getTuiJianQuanZi_Cricle.do", "pageNo=1&pageSize=10&userId=9"},
        {"circle topics", [](auto& c, D d) { c.getCircleDataWithUserID("10086", "3", "1", 1, "20", d); }, "GET",
         "getQuanZiTieZi_Cricle.do", "userId=10086&cricleId=3&sort=1&pageNo=1&pageSize=20", kUrlDecoded},
        {"circle topics with an odd id", [](auto& c, D d) { c.getCircleDataWithUserID("", "1&x=2", "2", 4, "20", d); },
         "GET", "getQuanZiTieZi_Cricle.do", "userId=&cricleId=1%26x%3D2&sort=2&pageNo=4&pageSize=20", kUrlDecoded},
        {"daily sign-in", [](auto& c, D d) { c.signMeInUserId("10086", "1", d); }, "GET",
         "addQuanZiQianDao_Cricle.do", "cricleId=1&userId=10086"},
        {"join", [](auto& c, D d) { c.addOrQuitCircleWithUserId("10086", "3", "1", d); }, "GET",
         "exitCricle_Cricle.do", "cricleId=3&type=1&userId=10086", kUrlDecoded},
        {"votes", [](auto& c, D d) { c.voteCircleDataSuccess(d); }, "GET", "getDaiChuangJianQuanZi_Cricle.do",
         "pageNo=1&pageSize=10"},
        {"vote", [](auto& c, D d) { c.voteBuildCircleWithUserID("10086", "8", d); }, "GET",
         "addQuanZiTouPiao_Cricle.do", "cricleId=8&userId=10086"},
        {"circle detail", [](auto& c, D d) { c.circleDetailWithCircleID("3", d); }, "GET",
         "getQuanZiXiangQing_Cricle.do", "cricleId=3&pageNo=1&pageSize=10&userId=10086"},
        {"categories", [](auto& c, D d) { c.getCircleCategoryWithPageSize("10", "1", d); }, "GET",
         "getQuanZiFenLei_CricleType.do", "pageNo=1&pageSize=10"},
        {"category circles", [](auto& c, D d) { c.cirecleCategoryDetailWithCircleID("5", d); }, "GET",
         "getCricletypeCricles_CricleType.do", "cricletypeId=5&pageNo=1&pageSize=10&userId=10086"},
        {"personal info", [](auto& c, D d) { c.getPesonalPointssuccess(d); }, "GET",
         "getPersonInfo_PersonalCenter.do", "userId=10086", kUrlDecoded},
        {"personal centre ignores its argument", [](auto& c, D d) { c.getPesonalInformationUserId("77", d); },
         "GET", "getPersonCenterInfo_PersonalCenter.do", "userId=10086"},
        {"points ignore their argument", [](auto& c, D d) { c.myPointWithUserID("77", d); }, "GET",
         "getPersonScore_PersonalCenter.do", "userId=10086"},
        {"levels", [](auto& c, D d) { c.coinRuleSuccess(d); }, "GET", "getLevelInfo_PersonalCenter.do", ""},
        {"home page", [](auto& c, D d) { c.getOtherPersonHomeInfwithUserId("77", "10231", d); }, "GET",
         "getPersonIndexInfo_PersonalIndex.do", "postsUserId=10231&userId=10086"},
        {"follow", [](auto& c, D d) { c.attentionOrCancelwithUserId("10086", "10231", "1", d); }, "GET",
         "attentionOrCancleUser_PersonalIndex.do", "attentionUserId=10231&type=1&userId=10086"},
        {"fans for type 0", [](auto& c, D d) { c.AttentionOrFansWithUserID("10231", 2, 0, d); }, "GET",
         "getFansUser_PersonalIndex.do", "pageNo=2&userId=10231"},
        {"follows otherwise", [](auto& c, D d) { c.AttentionOrFansWithUserID("10231", 1, 3, d); }, "GET",
         "getAttentionUser_PersonalIndex.do", "pageNo=1&userId=10231"},
        {"a member's circles", [](auto& c, D d) { c.getAddCircleWithUserID("10231", 1, d); }, "GET",
         "getAddCricle_PersonalIndex.do", "pageNo=1&userId=10231"},
        {"a member's posts", [](auto& c, D d) { c.allTopicsOrReplyWithUserID("10231", 2, "1", d); }, "GET",
         "getMyPosts_PersonalIndex.do", "pageNo=2&type=1&userId=10231"},
        {"private messages", [](auto& c, D d) { c.getPrivateMessageWithCaredPerson("10086", "10231", d); },
         "GET", "getPravateInfo_PersonalIndex.do", "receiverId=10231&userId=10086"},
        {"send a message", [](auto& c, D d) { c.sendPrivateMessageWithCaredPerson("10086", "10231", "你好 & 再见", d); },
         "GET", "sendPravateInfo_PersonalIndex.do", "message=%E4%BD%A0%E5%A5%BD%20%26%20%E5%86%8D%E8%A7%81&receiverId=10231&userId=10086"},
    };
}

// The sign-in record and the ShareData entry are separate, and both are set up before a row runs.
// Most queries are expected sorted by key, but the two "circle topics" rows expect userId,
// cricleId, sort, pageNo, pageSize. Sorting that endpoint as well would break them.
TEST_F(CommunityNetWorkTest, EveryEndpointSendsItsParametersInAscendingKeyOrder) {
    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY1")}});
    for (const EndpointCase& c : endpointCases()) {
        // Stored again for each row, so every row starts as member 10086 whatever the row before
        // it left in the shared data.
        ShareData::sharedData().storeSignIn("HY1", "10086", "阿伟");
        auto r = sentBy([&](CommunityNetWork& client) { c.call(client, ok()); });
        EXPECT_EQ(r.method, c.method) << c.name;
        // The path is compared whole and without the query, which is checked on its own below. The
        // case name in the message tells which row failed.
        EXPECT_EQ(r.path, std::string("/") + communitytest::kServer + c.endpoint) << c.name;
        // A plain string comparison, so order and escaping count as well as the values:
        // pageSize=20&pageNo=3 would fail where pageNo=3&pageSize=20 is expected.
        EXPECT_EQ(r.query, c.query) << c.name;
    }
}

// Each endpoint's reply is read as its server writes it: the same text in GB 18030 reads
// as it stands, URL-decoded ("%2B" a plus) where the endpoint URL-encodes its replies; the
// publishing endpoints write UTF-8.
TEST_F(CommunityNetWorkTest, EveryEndpointReadsItsReplyAsItsServerWritesIt) {
    // The hand-built sign-in row passes its own member number or none, so this record serves as
    // the signed-in state around the calls.
    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY1")}});
    using K = CommunityNetWork::ReplyText;
    using D = CommunityNetWork::Done;
    // This text tells the readings apart. The Chinese characters come out right only if the bytes
    // are read in the right encoding, and "%2B" becomes a plus only where the reply is
    // URL-decoded.
    const std::string text = R"({"m":"中文%2B"})";
    // A copy of the table is extended here with the calls that post a form. They can't stand in
    // endpointCases(), because the first test compares a query string for each row, and the empty
    // strings given here would not match.
    std::vector<EndpointCase> cases = endpointCases();
    // The nullptr stands where a picture callback could go, so the topic is sent without a file.
    // The form itself is checked in a separate test.
    cases.push_back({"topic", [](auto& c, D d) { c.publishNewPostWithCircleID("3", "10086", "t", "c", nullptr, d); },
                     "", "", "", K::Utf8});
    // The same empty method, endpoint and query as above: this test doesn't read them.
    cases.push_back({"reply", [](auto& c, D d) { c.publishNewPostWithPostID("7", "10086", "3", "c", "0", nullptr, d); },
                     "", "", "", K::Utf8});
    cases.push_back({"floor reply", [](auto& c, D d) {
                         c.publishPostWithOtherPersonWithPostID("7", "10086", "3", "c", "1", "55", nullptr, d);
                     }, "", "", "", K::Utf8});
    // This call posts a form like the three above, but its reply is expected in GB 18030. Treating
    // every posted form as UTF-8 would break this row.
    cases.push_back({"profile", [](auto& c, D d) {
                         c.postPesonalPointsModifiedUserId("10086", "", "", "", "1", "n", std::nullopt, d);
                     }, "", "", "", K::Gb18030});
    for (const EndpointCase& c : cases) {
        ShareData::sharedData().storeSignIn("HY1", "10086", "阿伟");
        // Has to be set before sentBy(), since the fallback reads it as the request arrives. UTF-8
        // rows get the literal as it stands, the others its GB 18030 bytes.
        replyBody_ = c.reads == K::Utf8 ? text : gb18030(text);
        // The returned request is ignored here and only lastReply_ is used, but sentBy() still
        // checks that one request was sent.
        sentBy([&](CommunityNetWork& client) { c.call(client, ok()); });
        EXPECT_EQ(lastReply_.text("m"), c.reads == K::Gb18030UrlDecoded ? "中文+" : "中文%2B") << c.name;
    }
}

TEST_F(CommunityNetWorkTest, PublishingSendsTextPartsInKeyOrderAndAPictureOnlyWhenChosen) {
    using Texts = std::vector<std::pair<std::string, std::string>>;
    // The caller passes the picture as a function that adds its own part to the form, or nullptr
    // for none. The file name ends in .png while the content type is image/jpeg, and the checks
    // below expect both exactly so.
    auto picture = [](CommunityFormData& form) {
        form.appendPartWithFileData(pf::Bytes{0xFF, 0xD8, 0xFF}, "uploadFile", "uploadImage.png", "image/jpeg");
    };
    auto topic = sentBy([&](CommunityNetWork& c) {
        c.publishNewPostWithCircleID("3", "10086", "标题", "内容[微笑]", nullptr, ok());
    });
    EXPECT_EQ(topic.method, "POST");
    EXPECT_EQ(topic.path, std::string("/") + communitytest::kServer + "addHuaTi_Posts.do");
    Form form = formOf(topic);
    // Comparing vectors checks the order of the parts too. biaoqian is not an argument of the
    // call, yet it has to be sent, with an empty value.
    EXPECT_EQ(form.texts, (Texts{{"biaoqian", ""}, {"content", "内容[微笑]"}, {"cricleId", "3"}, {"title", "标题"},
                                 {"userId", "10086"}}));
    EXPECT_EQ(form.fileHeaders, "") << "no file part without a picture";

    auto reply = sentBy([&](CommunityNetWork& c) {
        c.publishNewPostWithPostID("7", "10086", "3", "同意", "0", picture, ok());
    });
    form = formOf(reply);
    // A reply carries no title and no biaoqian part but adds postId and type. Here type is the "0"
    // passed as the fifth argument.
    EXPECT_EQ(form.texts, (Texts{{"content", "同意"}, {"cricleId", "3"}, {"postId", "7"}, {"type", "0"}, {"userId", "10086"}}));
    EXPECT_NE(form.fileHeaders.find("name=\"uploadFile\"; filename=\"uploadImage.png\""), std::string::npos);
    EXPECT_NE(form.fileHeaders.find("Content-Type: image/jpeg"), std::string::npos);

    auto floor = sentBy([&](CommunityNetWork& c) {
        c.publishPostWithOtherPersonWithPostID("7", "10086", "3", "回复", "1", "55", nullptr, ok());
    });
    // Answering a floor adds replyId, the "55" passed in, which sorts between postId and type.
    EXPECT_EQ(formOf(floor).texts, (Texts{{"content", "回复"}, {"cricleId", "3"}, {"postId", "7"}, {"replyId", "55"},
                                          {"type", "1"}, {"userId", "10086"}}));

    // Unlike the posts, the profile takes its picture as optional bytes, and the client itself
    // names the file.
    auto avatar = sentBy([&](CommunityNetWork& c) {
        c.postPesonalPointsModifiedUserId("10086", "", "", "", "1", "小明", pf::Bytes{1, 2}, ok());
    });
    form = formOf(avatar);
    // The arguments left empty still go out as parts: age, remark and telephone are sent with
    // empty values, not left out.
    EXPECT_EQ(form.texts, (Texts{{"age", ""}, {"name", "小明"}, {"remark", ""}, {"sex", "1"}, {"telephone", ""},
                                 {"userId", "10086"}}));
    EXPECT_NE(form.fileHeaders.find("filename=\"uploadFileFileName.png\""), std::string::npos);
    auto nickname = sentBy([&](CommunityNetWork& c) {
        c.postPesonalPointsModifiedUserId("10086", "", "", "", "1", "小明", std::nullopt, ok());
    });
    EXPECT_EQ(formOf(nickname).fileHeaders, "");
}

TEST_F(CommunityNetWorkTest, AFailedTransferReachesTheFailureCallback) {
    // The body is valid JSON, so the status 502 alone has to turn this exchange into a failure.
    serve("adPicture_Posts.do", pf::Value(pf::Dict()), 502);
    bool failed = false;
    // ok() can't be used here, because it reports a transport error as a test failure, and that
    // error is what this test wants.
    CommunityNetWork::shareCommunityNetWork().getAdvisePicturesSuccess(
        [&](ServiceResult<pf::Value> result) {
            // failed is set after either outcome. A wrong success is then reported by this
            // message, and the wait doesn't fail as well.
            if (!result.transportError()) ADD_FAILURE() << "a 502 is no reply";
            failed = true;
        });
    EXPECT_TRUE(waitFor([&] { return failed; }));
}

// readReply() is called directly on bytes, so no server or fixture is needed.
TEST(CommunityReplies, AreReadAsTheirEndpointsWriteThem) {
    using K = CommunityNetWork::ReplyText;
    auto bytes = [](const std::string& s) { return pf::Bytes(s.begin(), s.end()); };
    // "中文" in GB 18030 is D6 D0 CE C4.
    const std::string gbChinese = "{\"m\":\"\xD6\xD0\xCE\xC4\"}";
    // Checks the test helper itself against known bytes, since the endpoint test above builds its
    // replies with it.
    EXPECT_EQ(gb18030(R"({"m":"中文"})"), gbChinese);
    // No reading is named, so this also fixes the default: GB 18030 without URL-decoding.
    EXPECT_EQ(CommunityNetWork::readReply(bytes(gbChinese)).text("m"), "中文");
    EXPECT_EQ(CommunityNetWork::readReply(bytes(R"({"result":"回复成功"})"), K::Utf8).text("result"), "回复成功");
    // URL-decoded first ("+" a blank), the text as it came when that does not parse.
    EXPECT_EQ(CommunityNetWork::readReply(bytes("%7B%22m%22%3A%22a+b%22%7D"), K::Gb18030UrlDecoded).text("m"), "a b");
    // The percent sign is followed by a quote and starts no valid escape, so it has to come
    // through unchanged.
    EXPECT_EQ(CommunityNetWork::readReply(bytes(R"({"m":"100%"})"), K::Gb18030UrlDecoded).text("m"), "100%");
    // The three escapes are the UTF-8 bytes of the character. Escaped text is thus expected as
    // UTF-8, even for an endpoint whose raw bytes are GB 18030.
    EXPECT_EQ(CommunityNetWork::readReply(bytes(R"({"m":"%E4%B8%AD"})"), K::Gb18030UrlDecoded).text("m"), "中");
    // Bytes that are no reply read as nothing: every key missing.
    EXPECT_TRUE(CommunityNetWork::readReply(bytes("<html>502</html>")).isNull());
}

TEST(CommunityReplies, OnlyAReplyThatCarriesItsListHasOne) {
    const struct {
        const char* reply;
        std::optional<std::size_t> list;  // none: a failed reply, never an empty list
    } cases[] = {
        {R"({"result":"success","data":[{"id":1},{"id":2}]})", 2},
        {R"({"result":"success","data":[]})", 0},
        // Rows without the verdict the server's replies carry, or under a refusal, are none.
        {R"({"data":[{"id":1},{"id":2}]})", std::nullopt},
        {R"({"result":"fail","data":[{"id":1}]})", std::nullopt},
        {R"({"result":1,"data":[{"id":1}]})", std::nullopt},
        {R"({"result":"success"})", std::nullopt},
        {R"({"data":null})", std::nullopt},
        {R"({"data":{"a":1}})", std::nullopt},
        {"<html>502</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string text = c.reply;
        const pf::Value reply = CommunityNetWork::readReply(pf::Bytes(text.begin(), text.end()));
        // found is a pointer that may be null, so reply is kept in a named variable for as long as
        // found and list are used.
        const pf::Value* found = community_calls::listIn(reply);
        // Two things lead to a null list: no value found, or a value that is not an array.
        const pf::Array* list = found ? found->array() : nullptr;
        // Comparing optionals keeps "no list" apart from "empty list": an empty data array under
        // "success" must give 0, and a missing one std::nullopt. Comparing bare sizes would make
        // them look the same.
        EXPECT_EQ(list ? std::optional<std::size_t>(list->size()) : std::nullopt, c.list) << c.reply;
    }
}

TEST(CommunityReplies, ValuesBecomeTextsAndFlagsOnlyForOne) {
    // The raw string needs its own delimiter because the text holds "(null)", whose closing
    // bracket and quote would end a plain raw string early.
    const pf::Value record =
        *pf::Json::parse(R"json({"n":123,"s":"abc","null":null,"d":1.5,"list":[1],"f1":"1","f0":"0","fe":"","fn":"(null)","f2":"2","ft":"true","fi":1})json");
    // A JSON null reads as the text "<null>", while a list and a missing key read as empty. The
    // flag is set for "1", 1 and also 1.5, but not for 123, "2" or "true", so neither a general
    // truth test nor a comparison with the text "1" would pass.
    const struct {
        const char* key;
        std::string text;
        bool flag;
    } cases[] = {{"n", "123", false},  {"s", "abc", false}, {"null", "<null>", false}, {"d", "1.5", true},
                 {"list", "", false},  {"missing", "", false}, {"f1", "1", true},      {"f0", "0", false},
                 {"fe", "", false},    {"fn", "(null)", false}, {"f2", "2", false},    {"ft", "true", false},
                 {"fi", "1", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(community_text::of(record, c.key), c.text) << c.key;
        EXPECT_EQ(community_text::flag(record, c.key), c.flag) << c.key;
    }
}

TEST(CommunityReplies, PairingKeysWithValuesNeverReadsPastTheValues) {
    // Three keys meet two values: b is paired with an empty optional and c has no partner at all.
    // Both have to read as empty text.
    const pf::Dict pairs = RQMURL::makeURLWithLeft({"a", "b", "c"}, {std::string("1"), std::nullopt});
    EXPECT_EQ(pf::Value(pairs).text("a"), "1");
    EXPECT_EQ(pf::Value(pairs).text("b"), "");
    EXPECT_EQ(pf::Value(pairs).text("c"), "");
    // The other way round, a value without a key is dropped, so the result is as long as the list
    // of keys.
    EXPECT_EQ(RQMURL::makeURLWithLeft({"a"}, {std::string("1"), std::string("extra")}).size(), 1u);
    EXPECT_TRUE(RQMURL::makeURLWithLeft({}, {std::string("1")}).empty());
}

}  // namespace
