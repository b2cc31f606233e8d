/*
 * Answers the community server's requests from catalogue records. answer() tries drawn pictures
 * first, then topic_demo, and only then matches the endpoint name that follows the server path.
 * The endpoint builders turn records into pf::Value trees, which are written out as GBK or UTF-8
 * JSON with picture links built on the request's own host. Topics are not stored one by one:
 * topic() computes each from its index, so the list pages and topicEntry() agree on a topic's id,
 * author and flags. The author list is a static filled on first use and shared by all later calls.
 */
#include "tools/CommunityDemoReplies.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/SafeFileName.h"
#include "platform/core/AppHome.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tools/DemoData.h"
#include "tools/TopicDemoReplies.h"

namespace community_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";
constexpr const char* kPictures = "/demo/community/";
constexpr int kTopicCount = 45;

// Picture links carry the Host header the client sent, so they lead back to the address it
// reached. The result ends in a slash, which picture() relies on when it appends its path without
// one.
std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + "/";
}

// The name "topic_1" becomes "demo/community/demo_community_topic_1.png" below the host;
// pictureAnswer() finds such a path again by kPictures, so the two must stay in step.
std::string picture(const std::string& host, const std::string& name) {
    return host + "demo/community/demo_community_" + name + ".png";
}

// If the text can't be encoded, the reply is still a 200 but has an empty body.
pf::test::LoopbackAnswer gbJson(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Gb18030::encode(pf::Json::write(reply)).value_or(""), {}, 0};
}

pf::test::LoopbackAnswer utf8Json(const pf::Value& reply) {
    return {200, "application/json;charset=UTF-8", pf::Json::write(reply), {}, 0};
}

pf::Value listReply(pf::Array data) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
}

// A record's text as a stable C string: the part is read once and kept for the run.
const char* chars(const pf::Value& record, const char* key) {
    // The pointer leads into the record's own string, so it holds only while that record lives
    // unchanged. A member that is missing or not text gives the empty literal and never a null
    // pointer.
    const std::string* s = demo_data::member(record, key).string();
    return s ? s->c_str() : "";
}

const pf::Value& nothing() {
    // Static, because callers keep the returned reference after this call ends.
    static const pf::Value none;
    return none;
}

// Searches in list order, so the first of two records with the same id wins. An unknown id gives
// the shared null value.
const pf::Value& recordWithId(const char* list, const std::string& id) {
    for (const pf::Value& record : demo_data::list(records(), list))
        if (demo_data::text(record, "id") == id) return record;
    return nothing();
}

// The topics' five authors; the first is the demo account.
const std::vector<DemoMember>& authors() {
    static const std::vector<DemoMember> all = [] {
        std::vector<DemoMember> out;
        // The order of the ids decides who member(0) is. An id without a member record still takes
        // its place in the list, which keeps the later authors' indexes unchanged.
        for (const std::string& id : demo_data::texts(records(), "topicAuthors")) {
            const pf::Value& m = memberRecord(id);
            out.push_back({chars(m, "id"), chars(m, "nick"), chars(m, "avatar")});
        }
        return out;
    }();
    return all;
}

pf::Value user(const pf::test::RecordedRequest& r) {
    const pf::Value& account = demo_data::member(records(), "account");
    const std::string member = r.queryItem("uuid").value_or("");
    // The demo account's uuid gets the first author's nickname and a numeric userId; any other
    // gets the guest nickname and the text "C" followed by its uuid. std::stoi throws on text that
    // isn't a number, so the first author's id must be numeric.
    const bool demo = member == demo_data::text(account, "uuid");
    const DemoMember& me = community_demo::member(0);
    return pf::Value(pf::Dict{
        {"code", pf::Value(0)},
        {"data", pf::Value(pf::Dict{{"nickName", pf::Value(demo ? std::string(me.nick) : demo_data::text(account, "guestNickName"))},
                                    {"userId", demo ? pf::Value(std::stoi(me.id)) : pf::Value("C" + member)}})}});
}

pf::Value banners(const std::string& host) {
    pf::Array data;
    // The reply's key is spelled cricleId, as in topic(), while the record's key is circleId.
    for (const pf::Value& b : demo_data::list(records(), "banners"))
        data.push_back(pf::Value(pf::Dict{{"cricleId", pf::Value(demo_data::text(b, "circleId"))},
                                          {"postId", pf::Value(demo_data::text(b, "postId"))},
                                          {"imageUrl", pf::Value(picture(host, demo_data::text(b, "picture")))},
                                          {"title", pf::Value(demo_data::text(b, "title"))}}));
    return listReply(std::move(data));
}

pf::Value circles(const std::string& host, bool mine) {
    pf::Array data;
    for (const std::string& id : demo_data::texts(records(), mine ? "myCircles" : "recommendedCircles")) {
        const pf::Value& c = circleRecord(id);
        data.push_back(pf::Value(pf::Dict{{"id", pf::Value(demo_data::text(c, "id"))},
                                          {"name", pf::Value(demo_data::text(c, "name"))},
                                          {"title", pf::Value(demo_data::text(c, "title"))},
                                          {"person", pf::Value(demo_data::number(c, "person"))},
                                          {"postsCount", pf::Value(demo_data::number(c, "posts"))},
                                          {"imageUrl", pf::Value(picture(host, demo_data::text(c, "picture")))}}));
    }
    return listReply(std::move(data));
}

// Minutes before now of topic i: minutes, hours, days and weeks ago as i grows.
double minutesAgo(int i) {
    const pf::Array& steps = demo_data::list(records(), "topicMinutesAgo");
    // Without this return the remainder below would divide by zero.
    if (steps.empty()) return 0;
    const int n = int(steps.size());
    // Each further round through the steps multiplies them by one more. With ten steps, topic 23
    // takes step 3 times 1 + 23 / 10 = 3.
    return steps[std::size_t(i % n)].doubleValue() * (1 + i / n);
}

pf::Value topic(const std::string& host, int i) {
    const pf::Array& texts = demo_data::list(records(), "topics");
    // The texts repeat when there are fewer of them than topics; an empty list gives a null record
    // instead of a remainder by zero.
    const pf::Value& t = texts.empty() ? nothing() : texts[std::size_t(i % int(texts.size()))];
    const std::string circleId = demo_data::text(t, "circleId");
    const DemoMember& m = member(i);
    // Counted back from the moment of the request, so the same topic carries a later time when it
    // is asked for again.
    const pf::Date when = pf::Date::now().dateByAddingTimeInterval(-minutesAgo(i) * 60);
    std::string image;
    // Every third topic has a poster, going round three pictures: topics 0, 3 and 6 get topic_1,
    // topic_2 and topic_3, and topic 9 gets topic_1 again. The others send an empty address.
    if (i % 3 == 0) image = picture(host, "topic_" + std::to_string(i / 3 % 3 + 1));
    // The id is 2000 plus the index, which topicEntry() undoes. The counts are spread by
    // remainders: topic 6 has 3 + 42 % 40 = 5 for backNumber and 18 % 17 = 1 for zan.
    return pf::Value(pf::Dict{{"id", pf::Value(std::to_string(2000 + i))},
                              {"cricleId", pf::Value(circleId)},
                              {"contentImageUrl", pf::Value(image)},
                              {"time", pf::Value(pf::DateFormatter::formatDate(when, "yyyy-MM-dd HH:mm:ss") + ".0")},
                              {"backNumber", pf::Value(3 + (i * 7) % 40)},
                              {"userId", pf::Value(m.id)},
                              {"isEssence", pf::Value(i % 5 == 0 ? "1" : "0")},
                              {"isFresh", pf::Value(i < 4 ? "1" : "0")},
                              {"imageUrl", pf::Value(picture(host, m.avatar))},
                              {"isTop", pf::Value(i == 0 ? "1" : "0")},
                              {"name", pf::Value(demo_data::text(t, "title"))},
                              {"belong", pf::Value(demo_data::text(circleRecord(circleId), "name"))},
                              {"nickName", pf::Value(m.nick)},
                              {"zan", pf::Value(i * 3 % 17)},
                              {"content", pf::Value(demo_data::text(t, "content"))}});
}

pf::Value topics(const std::string& host, int page, int pageSize) {
    pf::Array data;
    const demo_data::PageSpan span = demo_data::pageOf(std::size_t(kTopicCount), page, pageSize);
    // The span's end is exclusive, so only the topics of the requested page are built.
    for (std::size_t i = span.from; i < span.to; ++i) data.push_back(topic(host, int(i)));
    return listReply(std::move(data));
}

std::optional<pf::test::LoopbackAnswer> pictureAnswer(const std::string& path) {
    const auto at = path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    auto file = SafeFileName::pathInFolder(pf::AppHome::generatedResources(), path.substr(at + std::string(kPictures).size()));
    if (!file) return std::nullopt;
    // Binary mode keeps the PNG bytes unchanged on platforms that translate line ends. A file that
    // can't be opened gives nothing, and answer() goes on to its other handlers.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return pf::test::LoopbackAnswer{200, "image/png", bytes.str(), {}, 0};
}

}  // namespace

std::optional<pf::Value> topicEntry(const std::string& host, const std::string& id) {
    int i = demo_data::numberOr(id, -1);
    // Banner ids are mapped before the ordinary offset is taken off: "1002" gives (1002 - 1001) *
    // 3 = 3, and the entry returned carries the id 2003. Of the ordinary ids, "2044" is the last
    // one accepted; the fallback -1 becomes -2001 and is refused below.
    if (i >= 1001 && i <= 1003) i = (i - 1001) * 3;  // the banners advertise topics 0, 3 and 6
    else i -= 2000;
    if (i < 0 || i >= kTopicCount) return std::nullopt;
    return topic(host, i);
}

std::string pictureAddress(const std::string& host, const std::string& name) { return picture(host, name); }

bool isCommunityPath(const std::string& path) { return path.find(kServerPath) != std::string::npos; }

std::string topicPage(const std::string& host, int page, int pageSize) {
    return pf::Gb18030::encode(pf::Json::write(topics(host, page, pageSize))).value_or("");
}

std::optional<pf::test::LoopbackAnswer> writtenAsServer(const pf::test::RecordedRequest& r, const std::string& json) {
    if (!isCommunityPath(r.path)) return std::nullopt;
    // These two endpoints must be the same ones that answer() sends through utf8Json().
    if (r.path.ends_with("/addHuaTi_Posts.do") || r.path.ends_with("/addHuaTiHuiFu_Posts.do"))
        return pf::test::LoopbackAnswer{200, "application/json;charset=UTF-8", json, {}, 0};
    return pf::test::LoopbackAnswer{200, "application/json;charset=GBK", pf::Gb18030::encode(json).value_or(""), {}, 0};
}

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    // A picture path doesn't contain the server path, so it has to be handled before the check
    // that returns nothing. topic_demo comes next and takes precedence over the endpoints below.
    if (auto file = pictureAnswer(r.path)) return file;
    if (auto topicPage = topic_demo::answer(r)) return topicPage;
    const auto at = r.path.find(kServerPath);
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    const std::string host = hostOf(r);
    auto message = [](const char* which) {
        return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"message", pf::Value(community_demo::answerWord(which))}});
    };
    if (endpoint == "getUserId_User.do") return gbJson(user(r));
    if (endpoint == "adPicture_Posts.do") return gbJson(banners(host));
    if (endpoint == "getWoDeQuanZi_Cricle.do") return gbJson(circles(host, true));
    if (endpoint == "getTuiJianQuanZi_Cricle.do") return gbJson(circles(host, false));
    if (endpoint == "getHuaTiLiBiao_Posts.do")
        return gbJson(topics(host, demo_data::numberOr(r.queryItem("pageNo"), 1),
                             demo_data::numberOr(r.queryItem("pageSize"), 20)));
    if (endpoint == "addHuaTi_Posts.do")
        return utf8Json(community_demo::answerShape("published"));
    if (endpoint == "addHuaTiHuiFu_Posts.do")
        return utf8Json(community_demo::answerShape("replied"));
    if (endpoint == "modifyUserDetail_User.do") return gbJson(message("profileChanged"));
    if (endpoint == "addJuBaoHuaTi_Posts.do") return gbJson(message("reported"));
    if (endpoint == "addQuanZiQianDao_Cricle.do") return gbJson(message("signedIn"));
    if (endpoint == "addQuanZiTouPiao_Cricle.do") return gbJson(message("voted"));
    if (endpoint == "sendPravateInfo_PersonalIndex.do") return gbJson(message("sent"));
    // Any other ".do" endpoint succeeds with an empty data list; a path without that ending gets
    // no answer.
    if (pf::Text::hasSuffix(endpoint, ".do")) return gbJson(listReply({}));
    return std::nullopt;
}

const pf::Value& records() { return demo_data::part("community"); }

const pf::Value& answerShape(const char* which) { return demo_data::member(demo_data::part("community-answers"), which); }
std::string answerWord(const char* which) { return demo_data::text(answerShape("said"), which); }

const pf::Value& memberRecord(const std::string& id) { return recordWithId("members", id); }

const pf::Value& circleRecord(const std::string& id) { return recordWithId("circles", id); }

const DemoMember& member(int index) {
    static const DemoMember none{"", "", ""};
    const int n = int(authors().size());
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // with five authors, -1 gives (-1 + 5) % 5 = 4, the last author. With no authors the empty
    // member is returned.
    return n ? authors()[std::size_t((index % n + n) % n)] : none;
}

}  // namespace community_demo
