// What the member saves through the demo stays in the home it serves, as the operator would
// keep it: his own profile and password, a recorded meal, a favourite article and a
// subscription, and an encyclopedia entry dated the moment he collected it. The pages the
// demo's screens link are served.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tests/support/AppTest.h"
#include "tests/support/SoapReplies.h"
#include "tools/DemoOperatorService.h"
#include "tools/NewsDemoReplies.h"
#include "tools/OperatorReplies.h"
#include "tools/Runner.h"

namespace {

namespace ops = operator_replies;
bool contains(const std::string& text, const std::string& part) { return pf::Text::contains(text, part); }

// Requests are handed straight to the static DemoOperatorService::answer as recorded requests,
// while demo_ stands for the running demo. A restart is therefore the old object destroyed and a
// new one built in the same home, and whatever a later request still finds must have come through
// that home.
class DemoKeepsSavesTest : public pf::test::AppTest {
protected:
    // The demo starting (again) in this home.
    void startDemo() {
        // The old demo goes first on purpose. With the assignment alone, the new one would be
        // constructed before the old one was destroyed, and two would be alive in one home for a
        // moment.
        demo_.reset();
        demo_ = std::make_unique<DemoOperatorService>();
    }
    // A request that gets no answer becomes an empty text. A check that something is contained
    // then fails, but a check that something is absent would pass, so an absence needs a positive
    // check on the same reply beside it.
    static std::string body(const std::optional<pf::test::LoopbackAnswer>& answer) { return answer ? answer->body : ""; }
    static std::string soap(const std::string& file, const std::string& method, const std::string& inner) {
        auto request = pf::test::soapRequest(file, method, inner);
        request.headers.push_back({"Host", "127.0.0.1:8080"});
        return body(DemoOperatorService::answer(request));
    }
    // The mobile number is fixed to the demo account and only the password varies. The whole reply
    // is returned, so callers can look for profile fields as well as for the result code.
    static std::string signIn(const std::string& password) {
        return soap("Consultant.asmx", "ConsultantLogin",
                    std::string("<SJHM>") + ops::kMobile + "</SJHM><HYMM>" + password + "</HYMM>");
    }
    // The query goes in as separate items, not as part of the path. A form does not turn the
    // request into a POST by itself: the caller must pass the method too.
    static std::string get(const std::string& path, std::vector<std::pair<std::string, std::string>> query = {},
                           const std::string& method = "GET", const std::string& form = "") {
        pf::test::RecordedRequest r;
        r.method = method;
        r.path = path;
        r.queryItems = std::move(query);
        r.headers.push_back({"Host", "127.0.0.1:8080"});
        // Without a form, both the content type and the body stay unset, so a plain GET carries
        // neither.
        if (!form.empty()) {
            r.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
            r.body = pf::Bytes(form.begin(), form.end());
        }
        return body(DemoOperatorService::answer(r));
    }
    // Empty until the first startDemo(), and emptied again by a test that needs the home with no
    // demo running in it.
    std::unique_ptr<DemoOperatorService> demo_;
};

TEST_F(DemoKeepsSavesTest, TheMembersProfileAndPasswordStayAcrossRestarts) {
    startDemo();
    // The opening birth date is pinned first, so that 1985-03-02 after the restart can only be the
    // saved one.
    ASSERT_TRUE(contains(signIn(ops::kPassword), "<CSRQ>1981-04-12 00:00:00</CSRQ>"));
    const std::string member = std::string("<HYBH>") + ops::kAccount + "</HYBH>";
    // The password fields are sent empty here and the save still succeeds. The change further down
    // names the original password as the one in use and is accepted, which shows that an empty
    // field did not overwrite it.
    const std::string saved = soap("Consultant.asmx", "UpdateConsultorBaseInfo",
                                   "<param>" + member + "<NC>阿伟</NC><XM>张伟</XM><XB>男</XB><CSRQ>1985-03-02</CSRQ>"
                                   "<SSDQ>浙江省杭州市西湖区</SSDQ><SJHM></SJHM><DZYX></DZYX><QQHM></QQHM><HYMM></HYMM><XMM></XMM></param>");
    ASSERT_TRUE(contains(saved, "<ReturnSuccess>0</ReturnSuccess>")) << saved;
    // A password change naming a wrong password in use changes nothing.
    EXPECT_TRUE(contains(soap("Consultant.asmx", "UpdateConsultorBaseInfo",
                              "<param>" + member + "<HYMM>wrong</HYMM><XMM>new123</XMM></param>"),
                         "<ReturnSuccess>-1</ReturnSuccess>"));
    // This save carries no profile fields. The birth date read after the restart also shows that a
    // password change leaves the profile saved before it alone.
    EXPECT_TRUE(contains(soap("Consultant.asmx", "UpdateConsultorBaseInfo",
                              "<param>" + member + "<HYMM>" + ops::kPassword + "</HYMM><XMM>new123</XMM></param>"),
                         "<ReturnSuccess>0</ReturnSuccess>"));

    startDemo();
    // A refused sign-in is told by ReturnSuccess 1, where the refused password change above gives
    // -1 and success is 0.
    EXPECT_TRUE(contains(signIn(ops::kPassword), "<ReturnSuccess>1</ReturnSuccess>")) << "the old password is gone";
    const std::string again = signIn("new123");
    // The date was sent as 1985-03-02 and comes back with a midnight time added, the same form the
    // opening profile has.
    EXPECT_TRUE(contains(again, "<CSRQ>1985-03-02 00:00:00</CSRQ>")) << again;
    EXPECT_FALSE(contains(again, "1981-04-12"));

    // An emptied home (--fresh) starts over.
    demo_.reset();
    // The demo was released just before, so the home is emptied with no demo alive that could
    // still hold or write the old saves. Both the first password and the first birth date must
    // then be back.
    std::string error;
    ASSERT_TRUE(Runner::emptyApplicationHome(error)) << error;
    startDemo();
    EXPECT_TRUE(contains(signIn(ops::kPassword), "<CSRQ>1981-04-12 00:00:00</CSRQ>"));
}

TEST_F(DemoKeepsSavesTest, AMealAFavouriteArticleASubscriptionAndACollectionStayAcrossRestarts) {
    startDemo();
    // Taken once and used both to record the meal and to ask for that day after the restart, so
    // both requests name the same day.
    const std::string today = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd");
    const std::string member = std::string("<HYBH>") + ops::kAccount + "</HYBH>";
    ASSERT_TRUE(contains(soap("YYCF_SWCX.asmx", "OperateSYJL",
                              "<model>" + member + "<FLDH>2</FLDH><SWBH>SC0103</SWBH><CB>3</CB><SYRQ>" + today + "</SYRQ></model>"),
                         "<ReturnSuccess>0</ReturnSuccess>"));
    pf::test::RecordedRequest any;
    any.headers.push_back({"Host", "127.0.0.1:8080"});
    // Reads the favourites from the reply builder itself instead of through a path. The list is
    // built anew at each call, so the same lambda shows the state before the save, after it and
    // after the restart.
    const auto favourites = [&] { return pf::Json::write(pf::Value(news_demo::favouriteArticles(any))); };
    ASSERT_FALSE(contains(favourites(), "\"ID\":1003"));
    get("/apiGene/News/Favorite", {}, "POST", "News=" + pf::Text::percentEscape(R"([{"ID":1003,"Enjoy":true}])"));
    // Checked before the restart as well, so that a save that was not taken is told apart from one
    // that was not kept.
    ASSERT_TRUE(contains(favourites(), "\"ID\":1003"));
    get("/api/News/Enjoy", {}, "POST", "Category=" + pf::Text::percentEscape(R"([{"ID":4,"Enjoy":true}])"));
    // A symptom collected now is dated now.
    get("/apiGene/News/InforCollect", {{"XXLB", "3"}, {"XXBH", "ZZ0001"}, {"SFSC", "0"}});
    // Cut to the minute because the list is later searched for exactly this text between its
    // quotes; seconds would make it miss.
    const std::string now = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm");

    startDemo();
    const std::string day = soap("YYCF_SWCX.asmx", "GetSYJLList", "<model><Date>" + today + "</Date>" + member + "</model>");
    // The save named the food only by its number SC0103. The name in the reply shows that the kept
    // record is still joined to its food after the restart.
    EXPECT_TRUE(contains(day, "<MC>菠菜</MC>")) << day;
    EXPECT_TRUE(contains(favourites(), "\"ID\":1003"));
    const std::string categories = get("/apiGene/News/Category");
    // The match relies on the order of the fields and on there being no spaces. It shows category
    // 4 as subscribed although its default is 0, so the 1 comes from the member's own save.
    EXPECT_TRUE(contains(categories, R"("ID":4,"Name":"运动","Default":0,"Enjoy":1)")) << categories;
    const std::string collected = get("/apiGene/News/InforCollectList", {{"PageIndex", "1"}, {"PageSize", "10"}});
    EXPECT_TRUE(contains(collected, "\"SCSJ\":\"" + now + "\"")) << collected;
    EXPECT_FALSE(contains(collected, "2016-06-01"));
}

// A typed report and a photographed one with its uploaded page stay across restarts, each
// member's in his list, and a report number once given is never given again.
TEST_F(DemoKeepsSavesTest, TypedAndPhotographedReportsStayAcrossRestartsWithNumbersOfTheirOwn) {
    startDemo();
    // The report number is sent empty so that the service assigns one. Two calls with the same
    // member differ in nothing else, which lets the last check compare the numbers alone.
    const auto typed = [&](const std::string& member) {
        return soap("YHJK_BGLR.asmx", "OperateReport",
                    "<param><type>Add</type><model><TJPH></TJPH><CYBH>" + member +
                        "</CYBH><TJRQ>2026-12-01</TJRQ><TJYY>(null)</TJYY><TJNL>35</TJNL><BGLX>体检报告</BGLX></model>"
                        "<modelList><TJ_TJBG_LR_XM><XMBH>101</XMBH><XMMC>身高</XMMC><JGZ>172</JGZ><JLDW>cm</JLDW>"
                        "</TJ_TJBG_LR_XM></modelList></param>");
    };
    // Cuts from the first occurrence of the prefix up to the next "<": "<TJPH>NL12</TJPH>" with
    // "NL" gives "NL12". Without the prefix the result is empty, and without a following "<" the
    // rest of the reply is taken.
    const auto numberIn = [](const std::string& reply, const char* prefix) {
        const auto at = reply.find(prefix);
        return at == std::string::npos ? std::string() : reply.substr(at, reply.find('<', at) - at);
    };
    const std::string first = numberIn(typed("1002"), "NL");
    ASSERT_FALSE(first.empty());
    // This only announces the page by its MD5. The picture's bytes follow in the upload, which
    // needs the number returned here for its path.
    const std::string photo = numberIn(
        soap("YHJK_BGLR.asmx", "OperateImageReport",
             "<param><type>Add</type><model><TJPH></TJPH><CYBH>1002</CYBH><TJRQ>2026-12-02</TJRQ><TJYY>(null)</TJYY>"
             "<BGLX>体检报告</BGLX></model><modelList><TJ_TJBG_LR_TP><TPMD5>0123456789abcdef0123456789abcdef</TPMD5>"
             "</TJ_TJBG_LR_TP></modelList></param>"),
        "VM");
    ASSERT_FALSE(photo.empty());
    // The page's upload: "CPY", the lengths, the MD5, then the picture's bytes.
    const std::string page = "JPEG-BYTES";
    // Six hexadecimal digits and the terminating zero. The page has 10 bytes, so the field reads
    // "00000a".
    char length[7];
    std::snprintf(length, sizeof length, "%06zx", page.size());
    pf::test::RecordedRequest upload;
    upload.method = "POST";
    upload.path = "/photo-reports/upload/" + photo + "/0123456789abcdef0123456789abcdef";
    upload.headers.push_back({"Host", "127.0.0.1:8080"});
    // The parts follow each other without separators: the length field ends where the 32
    // characters of the MD5 begin, and the picture starts right after them. The MD5 is the same in
    // the report, the path and the packet.
    const std::string packet = "CPY0000000000000000" + std::string(length) + "0123456789abcdef0123456789abcdef" + page;
    upload.body = pf::Bytes(packet.begin(), packet.end());
    ASSERT_TRUE(contains(body(DemoOperatorService::answer(upload)), "SAV"));

    startDemo();
    const std::string list = soap("YHJK_BGLR.asmx", "GetReportList", "<CYBH>1002</CYBH><HYBH>" + std::string(ops::kAccount) + "</HYBH>");
    EXPECT_TRUE(contains(list, "<TJPH>" + first + "</TJPH>")) << list;
    EXPECT_TRUE(contains(list, "<TJPH>" + photo + "</TJPH>")) << list;
    // Both saves sent "(null)" as TJYY, and that text must not reach the list.
    EXPECT_FALSE(contains(list, "(null)")) << list;
    EXPECT_TRUE(contains(soap("YHJK_BGLR.asmx", "GetReportDetial", "<param><TJPH>" + first + "</TJPH></param>"), "<JGZ>172</JGZ>"));
    const std::string pictures = soap("YHJK_BGLR.asmx", "GetReportImageDetial", "<param><TJPH>" + photo + "</TJPH></param>");
    EXPECT_TRUE(contains(pictures, "0123456789abcdef0123456789abcdef")) << pictures;
    // The kept picture must come back byte for byte, found by the report's number and the page's
    // MD5.
    EXPECT_EQ(get("/photo-reports/picture/" + photo + "/0123456789abcdef0123456789abcdef.jpg"), page);
    // Sent after the restart, so the numbering itself must have been kept; a count starting over
    // would give the first number again.
    const std::string second = numberIn(typed("1002"), "NL");
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first) << "a number once given is given again";
}

// The community keeps what the member did there: a topic stays in its circle and counts among
// the topics of the day it was published only, a day's sign-in and its points stay.
TEST_F(DemoKeepsSavesTest, ATopicAndASignInStayAcrossRestartsEachOnItsOwnDay) {
    // A non-empty form makes the request a POST. Replies are decoded from GB18030 because the
    // expected texts here are UTF-8; if decoding fails, the raw bytes are returned so that a
    // failure message still shows something.
    const auto community = [&](const std::string& endpoint, std::vector<std::pair<std::string, std::string>> query = {},
                               const std::string& form = "") {
        const std::string sent = get("/yhHomeServer/zero/" + endpoint, std::move(query), form.empty() ? "GET" : "POST", form);
        return pf::Gb18030::decode(sent).value_or(sent);
    };
    const auto circlePage = [&] {
        return community("getQuanZiTieZi_Cricle.do", {{"cricleId", "2"}, {"sort", "1"}, {"pageNo", "1"}, {"pageSize", "20"}});
    };
    // Gives -1 when the page cannot be parsed or has no number. If that happened throughout,
    // before + 1 would be 0 against a count of -1, so the comparison would still fail.
    const auto todayCount = [&] {
        const auto parsed = pf::Json::parse(circlePage());
        const pf::Value* data = parsed ? parsed->get("data") : nullptr;
        return data && data->get("number") ? data->get("number")->intValue() : -1;
    };
    startDemo();
    const std::int64_t before = todayCount();
    community("addHuaTi_Posts.do", {}, "cricleId=2&userId=1&title=" + pf::Text::percentEscape("早餐打卡第30天"));
    EXPECT_EQ(todayCount(), before + 1);
    EXPECT_TRUE(contains(community("addQuanZiQianDao_Cricle.do"), "+5"));
    const std::string points = community("getPersonScore_PersonalCenter.do");
    ASSERT_TRUE(contains(points, "\"totalScore\":265")) << points;

    startDemo();
    EXPECT_TRUE(contains(circlePage(), "早餐打卡第30天"));
    EXPECT_EQ(todayCount(), before + 1);
    EXPECT_TRUE(contains(community("getPersonScore_PersonalCenter.do"), "\"totalScore\":265"));
    EXPECT_FALSE(contains(community("addQuanZiQianDao_Cricle.do"), "+5")) << "the day was signed already";

    // A day later the topic is still there, no longer among the day's.
    advance(24 * 3600);
    startDemo();
    EXPECT_TRUE(contains(circlePage(), "早餐打卡第30天"));
    // The opening count is expected again, not zero: only the member's own topic has dropped out
    // of the day's number.
    EXPECT_EQ(todayCount(), before);
}

TEST_F(DemoKeepsSavesTest, TheSelfTestsPagesAreServed) {
    startDemo();
    for (const char* path : {"/apiGene/JKZC/Index.html", "/apiGene/JKZC/LastResult", "/apiGene/JKZC/SharePage"}) {
        const std::string page = get(path, {{"pramList", "x"}});
        // The tag is matched exactly, so an opening html tag with attributes would not count as a
        // page.
        EXPECT_TRUE(contains(page, "<html>")) << path;
    }
    EXPECT_TRUE(contains(get("/apiGene/JKZC/LastResult", {{"pramList", "x"}}), "健康指数"));
}

}  // namespace
