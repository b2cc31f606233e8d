/*
 * Plays the server side of the community's circles: topic pages, joining and leaving, publishing,
 * voting, profiles and category lists. Fixed content comes from the catalogue, while memberships,
 * votes and published topics live in globals guarded by one mutex. A request is matched by its
 * endpoint name, changes or reads those globals under the lock, and leaves as JSON, mostly in GB
 * 18030. Changes are written to the home's demo state at once, and restore() reads them back,
 * replacing what was in memory.
 */
#include "tools/CircleDemoReplies.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tools/CommunityDemoReplies.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/TopicDemoReplies.h"

namespace circle_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";
constexpr int kDemoTopics = 45;
constexpr int kFreshCount = 12;

// The circles, their categories, the circles awaiting votes, the member's first circles and
// the profile's rules and keepers are the reply catalogue's part "circles".
const pf::Value& circles() { return demo_data::part("circles"); }

// A missing key counts as 0, so a catalogue record may leave a count out.
int number(const pf::Value& record, const char* key) {
    const pf::Value* v = record.get(key);
    return v ? static_cast<int>(v->intValue()) : 0;
}

// The date is kept as the text sent to the client, "yyyy-MM-dd HH:mm:ss" with ".0" after it,
// because circlePage() sorts and compares dates as text.
struct NewTopic {
    std::string id, circle, userId, title, date;
};

// Guards the three globals below. The helpers that touch them don't lock, so answer(), topicPage()
// and restore() take it once at the top; std::mutex is not recursive, and locking again in a
// helper would be undefined behaviour.
std::mutex gMutex;
// Unset means the catalogue's first circles still apply, while an empty list means the member has
// left every circle. The two must stay apart, or leaving the last circle would bring the first
// ones back.
std::optional<std::vector<std::string>> gMembership;  // in joining order; read from the part at first use
std::set<std::string> gVoted;
std::vector<NewTopic> gTopics;

std::vector<std::string>& membership() {
    // Reading may fill the list, so even a mere query such as joined() needs gMutex held.
    if (!gMembership) gMembership = demo_data::texts(circles(), "joined");
    return *gMembership;
}

// The member's circles, votes and published topics are kept in the home's demo state, so that
// a restart finds them.
constexpr const char* kStateKind = "circles";

// Takes both the vector of memberships and the set of votes; the order of the container is the
// order written, which keeps the joining order for the memberships.
pf::Array textsOf(const auto& texts) {
    pf::Array out;
    for (const std::string& t : texts) out.push_back(pf::Value(t));
    return out;
}

// Writes what the member changed into the home's demo state (gMutex held).
void keep() {
    pf::Array topics;
    for (const NewTopic& t : gTopics)
        topics.push_back(pf::Value(pf::Dict{{"id", pf::Value(t.id)},
                                            {"circle", pf::Value(t.circle)},
                                            {"userId", pf::Value(t.userId)},
                                            {"title", pf::Value(t.title)},
                                            {"date", pf::Value(t.date)}}));
    pf::Dict state{{"voted", pf::Value(textsOf(gVoted))}, {"topics", pf::Value(std::move(topics))}};
    // Left out while the memberships were never read, so that restore() leaves them unset and the
    // catalogue's first circles apply again.
    if (gMembership) state.set("membership", pf::Value(textsOf(*gMembership)));
    demo_state::save(kStateKind, pf::Value(std::move(state)));
}

// Gives a pointer into the catalogue's list, or null for an unknown id; callers test it before
// use.
const pf::Value* circleOf(const std::string& id) {
    for (const pf::Value& c : demo_data::list(circles(), "circles"))
        if (id == demo_data::text(c, "id")) return &c;
    return nullptr;
}

// Picture addresses are built on the host the client itself named, so they lead back to the same
// server on whatever port it runs.
std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + "/";
}

// Text that can't be encoded yields an empty body instead of an error.
std::string gbText(const pf::Value& reply) { return pf::Gb18030::encode(pf::Json::write(reply)).value_or(""); }

pf::test::LoopbackAnswer gb(const pf::Value& reply) { return {200, "application/json;charset=GBK", gbText(reply), {}, 0}; }

pf::Value ok(pf::Value data) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", std::move(data)}});
}

bool joined(const std::string& circle) {
    return std::find(membership().begin(), membership().end(), circle) != membership().end();
}

std::string pictureOf(const std::string& host, const pf::Value* c) {
    return c ? community_demo::pictureAddress(host, demo_data::text(*c, "picture")) : std::string();
}

// Builds rows from the published topics and the sample topics, sorts them, and cuts the page last,
// so that paging follows the final order. The caller holds gMutex, since gTopics is read here and
// joined() may fill the memberships.
pf::Value circlePage(const std::string& host, const std::string& circle, int sort, int page, int size) {
    // The date, reply count and pinned mark are kept beside the finished entry, so that sorting
    // needn't read them back out of the JSON value.
    struct Row {
        pf::Value post;
        std::string date;
        int replies;
        bool top;
    };
    std::vector<Row> rows;
    const std::string today = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd");
    int todayCount = 0;
    for (const NewTopic& t : gTopics) {
        if (t.circle != circle) continue;
        // Published topics are shown under the nick of community member 0, whatever userId the
        // form carried.
        const auto& me = community_demo::member(0);
        rows.push_back({pf::Value(pf::Dict{{"id", pf::Value(t.id)}, {"userId", pf::Value(t.userId)},
                                           {"user", pf::Value(me.nick)}, {"isEssence", pf::Value("0")},
                                           {"isTop", pf::Value("0")}, {"date", pf::Value(t.date)},
                                           {"isFresh", pf::Value("1")}, {"title", pf::Value(t.title)},
                                           {"number", pf::Value(0)}}),
                        t.date, 0, false});
        // A topic published on an earlier day is no longer among the day's.
        if (pf::Text::hasPrefix(t.date, today)) ++todayCount;
    }
    // The samples have the ids 2000 to 2044 and are the same in every circle; just the published
    // topics are filtered by circle.
    for (int i = 0; i < kDemoTopics; ++i) {
        const pf::Value topic = community_demo::topicEntry(host, std::to_string(2000 + i)).value_or(pf::Value());
        const auto text = [&](const char* key) { return demo_data::text(topic, key); };
        // The circle's topics spread from minutes to a week before now, in the demo's order.
        const double minutesAgo = 3.0 + 6.0 * i * i;
        // The distance grows with the square of i: i = 0 lies 3 minutes back, i = 10 lies 603 and
        // i = 44 lies 11619. The dates are worked out anew for each request, so the samples never
        // grow old.
        const pf::Date when = pf::Date::now().dateByAddingTimeInterval(-minutesAgo * 60);
        const std::string date = pf::DateFormatter::formatDate(when, "yyyy-MM-dd HH:mm:ss") + ".0";
        // The day's count takes the sample topics of the last day, so that it is the same
        // whatever the hour the demo is asked at.
        if (minutesAgo < 24 * 60) ++todayCount;
        rows.push_back({pf::Value(pf::Dict{{"id", pf::Value(text("id"))}, {"userId", pf::Value(text("userId"))},
                                           {"user", pf::Value(text("nickName"))},
                                           {"isEssence", pf::Value(text("isEssence"))},
                                           {"isTop", pf::Value(text("isTop"))}, {"date", pf::Value(date)},
                                           {"isFresh", pf::Value(text("isFresh"))},
                                           {"title", pf::Value(text("name"))},
                                           {"number", pf::Value(pf::Text::intValue(text("backNumber")))}}),
                        date, pf::Text::intValue(text("backNumber")), text("isTop") == "1"});
    }
    // Comparing text is enough here, because the dates have a fixed width and run from year down
    // to second.
    auto newest = [](const Row& a, const Row& b) { return a.date > b.date; };
    if (sort == 2) {
        // The stable sort keeps rows with equal reply counts in the order they were added:
        // published topics first, then samples from newest to oldest.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.replies > b.replies; });
    } else {
        std::stable_sort(rows.begin(), rows.end(), newest);
        // The list must already be sorted by date, as the cut keeps the front 12 rows. Pinned
        // topics get no special place in this list, and the day's count, taken earlier, is not
        // reduced by the cut.
        if (sort == 3) rows.resize(std::min<std::size_t>(rows.size(), kFreshCount));
        else std::stable_partition(rows.begin(), rows.end(), [](const Row& row) { return row.top; });
    }
    pf::Array posts;
    for (const Row& row : demo_data::pageOf(rows, page, size)) posts.push_back(row.post);
    return ok(pf::Value(pf::Dict{
        {"number", pf::Value(todayCount)},
        {"imageUrl", pf::Value(pictureOf(host, circleOf(circle)))},
        {"isAdd", pf::Value(joined(circle) ? 1 : 0)},
        {"posts", pf::Value(std::move(posts))}}));
}

pf::Value circleEntry(const std::string& host, const pf::Value& c, bool withStatus) {
    const std::string id = demo_data::text(c, "id");
    pf::Dict d{{"id", pf::Value(id)},
               {"name", pf::Value(demo_data::text(c, "name"))},
               {"title", pf::Value(demo_data::text(c, "title"))},
               {"person", pf::Value(number(c, "person"))},
               {"postsCount", pf::Value(number(c, "posts"))},
               {"imageUrl", pf::Value(pictureOf(host, &c))}};
    // The category lists ask for the member's status; the list of his own circles leaves it out,
    // as he is in all of them.
    if (withStatus) d.set("status", pf::Value(joined(id) ? 1 : 0));
    return pf::Value(std::move(d));
}

pf::Value profile(const std::string& host, const std::string& id) {
    // An unknown id is still answered with success, with the name, title and picture empty and the
    // count 0, so each use of c below is guarded.
    const pf::Value* c = circleOf(id);
    const pf::Value& about = demo_data::member(circles(), "profile");
    const pf::Value &ownerRole = demo_data::member(about, "owner"), &adminRole = demo_data::member(about, "admin");
    // The catalogue names the keepers by their index among the community's members; their ids and
    // avatars are looked up there, and a missing index means member 0.
    const auto& owner = community_demo::member(number(ownerRole, "member"));
    const auto& admin = community_demo::member(number(adminRole, "member"));
    pf::Array rules;
    for (const std::string& rule : demo_data::texts(about, "rules"))
        rules.push_back(pf::Value(pf::Dict{{"content", pf::Value(rule)}}));
    return ok(pf::Value(pf::Dict{
        {"id", pf::Value(id)},
        {"name", pf::Value(c ? demo_data::text(*c, "name") : "")},
        {"title", pf::Value(c ? demo_data::text(*c, "title") : "")},
        {"image", pf::Value(pictureOf(host, c))},
        {"type", pf::Value(demo_data::text(about, "type"))},
        {"duiHuaCiShu", pf::Value(c ? number(*c, "posts") * 7 : 0)},
        {"rules", pf::Value(std::move(rules))},
        {"quanzhu", pf::Value(pf::Array{pf::Value(pf::Dict{{"id", pf::Value(owner.id)},
                                                           {"quanzhu", pf::Value(demo_data::text(ownerRole, "title"))},
                                                           {"imaggUrl", pf::Value(community_demo::pictureAddress(host, owner.avatar))}})})},
        {"adminUserId", pf::Value(admin.id)},
        {"admin", pf::Value(demo_data::text(adminRole, "title"))},
        {"admin_imageUrl", pf::Value(community_demo::pictureAddress(host, admin.avatar))}}));
}

pf::Value awaiting(const std::string& host) {
    pf::Array data;
    for (const pf::Value& a : demo_data::list(circles(), "awaiting")) {
        const std::string id = demo_data::text(a, "id");
        data.push_back(pf::Value(pf::Dict{
            {"id", pf::Value(id)}, {"name", pf::Value(demo_data::text(a, "name"))},
            {"title", pf::Value(demo_data::text(a, "title"))},
            {"image", pf::Value(community_demo::pictureAddress(host, demo_data::text(a, "image")))},
            {"addZan", pf::Value(number(a, "votes") + (gVoted.count(id) ? 1 : 0))}}));
    }
    return ok(pf::Value(std::move(data)));
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const auto at = r.path.find(kServerPath);
    // The server path may stand anywhere in the request's path; what follows it is taken whole as
    // the endpoint's name.
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    const std::string host = hostOf(r);
    // Held until the answer is built, so that a page never mixes the state before and after
    // another request's change.
    std::lock_guard<std::mutex> lock(gMutex);
    if (endpoint == "getQuanZiTieZi_Cricle.do")
        return gb(circlePage(host, r.queryItem("cricleId").value_or(""),
                             pf::Text::intValue(r.queryItem("sort").value_or("1")),
                             pf::Text::intValue(r.queryItem("pageNo").value_or("1")),
                             pf::Text::intValue(r.queryItem("pageSize").value_or("20"))));
    if (endpoint == "exitCricle_Cricle.do") {
        const std::string circle = r.queryItem("cricleId").value_or("");
        auto& mine = membership();
        // Removing first serves both cases: leaving ends here, and joining a circle twice can't
        // make a duplicate but moves it to the end of the joining order.
        mine.erase(std::remove(mine.begin(), mine.end(), circle), mine.end());
        // Type "1" joins; any other or missing type leaves. An id the catalogue doesn't know is
        // not added, though the answer is success all the same.
        if (r.queryItem("type") == "1" && circleOf(circle)) mine.push_back(circle);
        keep();
        return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}}));
    }
    if (endpoint == "getWoDeQuanZi_Cricle.do") {
        pf::Array data;
        for (const std::string& id : membership())
            if (const pf::Value* c = circleOf(id)) data.push_back(circleEntry(host, *c, false));
        return gb(ok(pf::Value(std::move(data))));
    }
    if (endpoint == "addHuaTi_Posts.do") {
        const auto form = topic_demo::formTexts(r);
        // A field missing from the form becomes empty text, and the topic is still published.
        auto field = [&](const char* key) {
            const auto it = form.find(key);
            return it == form.end() ? std::string() : it->second;
        };
        // Ids follow the length of the list: the first topic is 3000, the next 3001. They stay
        // unique because topics are never removed one by one and restore() brings back the whole
        // list; they also stay clear of the samples' ids.
        gTopics.push_back({std::to_string(3000 + gTopics.size()), field("cricleId"), field("userId"), field("title"),
                           pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss") + ".0"});
        keep();
        // This answer goes out as UTF-8, unlike the others here, which pass through gb().
        return pf::test::LoopbackAnswer{
            200, "application/json;charset=UTF-8",
            pf::Json::write(community_demo::answerShape("published")), {}, 0};
    }
    if (endpoint == "getQuanZiXiangQing_Cricle.do") return gb(profile(host, r.queryItem("cricleId").value_or("")));
    if (endpoint == "getQuanZiFenLei_CricleType.do") {
        pf::Array data;
        for (const pf::Value& c : demo_data::list(circles(), "categories"))
            data.push_back(pf::Value(pf::Dict{{"id", pf::Value(demo_data::text(c, "id"))},
                                              {"name", pf::Value(demo_data::text(c, "name"))}}));
        return gb(ok(pf::Value(std::move(data))));
    }
    if (endpoint == "getCricletypeCricles_CricleType.do") {
        pf::Array data;
        for (const pf::Value& c : demo_data::list(circles(), "categories")) {
            // A missing type id equals no category, so the answer is then an empty list with
            // success.
            if (r.queryItem("cricletypeId") != demo_data::text(c, "id")) continue;
            for (const std::string& id : demo_data::texts(c, "circles"))
                if (const pf::Value* circle = circleOf(id)) data.push_back(circleEntry(host, *circle, true));
        }
        return gb(ok(pf::Value(std::move(data))));
    }
    if (endpoint == "getDaiChuangJianQuanZi_Cricle.do") return gb(awaiting(host));
    if (endpoint == "addQuanZiTouPiao_Cricle.do") {
        // The set tells a first vote from a repeated one. A repeat changes nothing, so it is not
        // written again and just gets another wording.
        const bool first = gVoted.insert(r.queryItem("cricleId").value_or("")).second;
        if (first) keep();
        return gb(pf::Value(pf::Dict{{"result", pf::Value("success")},
                                     {"message", pf::Value(community_demo::answerWord(first ? "voted" : "votedAgain"))}}));
    }
    return std::nullopt;
}

std::string topicPage(const std::string& host, const std::string& circle, int sort, int page, int pageSize) {
    // Takes the lock itself, so it must not be called while gMutex is held. The result is the same
    // text that answer() would send as its body.
    std::lock_guard<std::mutex> lock(gMutex);
    return gbText(circlePage(host, circle, sort, page, pageSize));
}

void restore() {
    std::lock_guard<std::mutex> lock(gMutex);
    // Everything is dropped before loading, so that nothing from a home used earlier in the same
    // process shows up in this one.
    gMembership.reset();
    gVoted.clear();
    gTopics.clear();
    const pf::Value kept = demo_state::load(kStateKind);
    const auto texts = [&](const char* key) {
        std::vector<std::string> out;
        // A missing key or a value that is no list gives an empty list, which is what a fresh home
        // has.
        if (const pf::Value* list = kept.get(key); list && list->array())
            for (const pf::Value& v : *list->array()) out.push_back(v.description());
        return out;
    };
    // Set only when a list was kept, even an empty one; otherwise it stays unset and membership()
    // takes the catalogue's circles at first use.
    if (const pf::Value* mine = kept.get("membership"); mine && mine->array()) gMembership = texts("membership");
    for (const std::string& id : texts("voted")) gVoted.insert(id);
    if (const pf::Value* topics = kept.get("topics"); topics && topics->array())
        for (const pf::Value& t : *topics->array()) {
            const auto text = [&](const char* key) { return t.text(key).value_or(""); };
            // Topics come back in the order they were published, which the numbering of the next
            // topic relies on.
            gTopics.push_back({text("id"), text("circle"), text("userId"), text("title"), text("date")});
        }
}

}  // namespace circle_demo
