/*
 * Plays the community's member pages: profiles, follows, posts, joined circles and private
 * messages, as JSON encoded for GBK clients. Members come from the catalogue and stay fixed; their
 * posts and circles are not stored but computed from the member's position, so repeated requests
 * agree. Follows and sent messages change during the run and sit in globals behind one mutex.
 * Either reset or the first member request fills the follows. answer takes the mutex once and
 * calls the helpers under it, so these must not lock it themselves.
 */
#include "tools/MembersDemoReplies.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "tools/CommunityDemoReplies.h"
#include "tools/DemoData.h"

namespace members_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";
constexpr int kPageSize = 10;

// The id is kept as text for lookups but must be a number, since the replies convert it with
// std::stoi, which throws on other text.
struct Member {
    std::string id, nick, avatar, mark;
    int level, score;
};

// The posts' titles, the first follows and the conversation lines are the reply catalogue's
// part "member-pages".
const pf::Value& data() { return demo_data::part("member-pages"); }

// The members with pages (the community's members): the demo account, the topics' four
// repliers, the three of the member pages, and the sixteen further fans of 陈老师.
const std::vector<Member>& members() {
    // Built once and not changed afterwards, so pointers to its elements stay valid and indexOf
    // can work out a position from an address.
    static const std::vector<Member> all = [] {
        std::vector<Member> m;
        for (const pf::Value& r : demo_data::list(community_demo::records(), "members"))
            m.push_back({demo_data::text(r, "id"), demo_data::text(r, "nick"), demo_data::text(r, "avatar"),
                         demo_data::text(r, "mark"), demo_data::number(r, "level"), demo_data::number(r, "score")});
        return m;
    }();
    return all;
}

// Null for an unknown id, the empty one of a missing query item included as long as no member has
// it; answer tests for this before using a member.
const Member* memberById(const std::string& id) {
    for (const Member& m : members())
        if (m.id == id) return &m;
    return nullptr;
}

// Guards the follows, the sent messages and the seeded flag below.
std::mutex gMutex;
// As a set it holds each pair once, so following someone twice changes nothing. Its order by
// follower, then followed, is also the order of the lists made by related.
std::set<std::pair<std::string, std::string>> gFollows;  // (follower, followed)
// The smaller id comes first in the key, so both members of a conversation reach the same messages
// whoever sent them.
std::map<std::pair<std::string, std::string>, pf::Array> gSent;  // messages of the run per pair

// Lets the first request fill the follows if reset has not run, and keeps later requests from
// wiping the run's changes.
bool gSeeded = false;

// Puts the follows back to the catalogue's and drops all sent messages. The caller must hold
// gMutex.
void seedFollows() {
    gFollows.clear();
    for (const pf::Value& pair : demo_data::list(data(), "follows"))
        gFollows.insert({demo_data::textAt(pair, 0), demo_data::textAt(pair, 1)});
    gSent.clear();
    gSeeded = true;
}

pf::test::LoopbackAnswer gb(const pf::Value& reply) {
    // The JSON is converted from the program's text to GB18030, which extends GBK; if the
    // conversion fails, the body is empty.
    return {200, "application/json;charset=GBK", pf::Gb18030::encode(pf::Json::write(reply)).value_or(""), {}, 0};
}

// Uses the host the client itself named, so that picture addresses in the reply lead back to the
// server it has reached.
std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + "/";
}

// The hours may be fractional, and 0 gives the present time, as used for messages being sent.
std::string timeAgo(double hours) {
    const pf::Date when = pf::Date::now().dateByAddingTimeInterval(-hours * 3600);
    return pf::DateFormatter::formatDate(when, "yyyy-MM-dd HH:mm:ss");
}

// Subtracts addresses, so the member must be an element of members(); a copy would give a
// meaningless position.
std::size_t indexOf(const Member& m) { return std::size_t(&m - members().data()); }

const pf::Array& circles() { return demo_data::list(community_demo::records(), "circles"); }

// Makes the nth post of a member by arithmetic on n and the member's position, so the profile and
// the post lists show the same posts. For position 2 and n = 1 the id is 2000 + (7 + 2) % 45 =
// 2009, with 14 answers, 21.5 hours old and marked as essence.
pf::Value post(const std::string& host, const Member& m, int n, bool topic) {
    const pf::Value& c = circles()[(indexOf(m) + std::size_t(n)) % circles().size()];
    const pf::Array& titles = demo_data::list(data(), "postTitles");
    // Replies take their title five places further on than topics with the same n, with a prefix
    // before it.
    const std::string title = topic ? titles[std::size_t(n) % titles.size()].description()
                                    : demo_data::text(data(), "replyTitlePrefix") +
                                          titles[std::size_t(n + 5) % titles.size()].description();
    return pf::Value(pf::Dict{{"id", pf::Value(std::to_string(2000 + (n * 7 + int(indexOf(m))) % 45))},
                              {"name", pf::Value(title)},
                              {"belong", pf::Value(demo_data::text(c, "name"))},
                              {"cricleId", pf::Value(demo_data::text(c, "id"))},
                              {"imageUrl", pf::Value(community_demo::pictureAddress(host, "topic_" + std::to_string(n % 3 + 1)))},
                              {"backNumber", pf::Value(3 + (n * 11) % 37)},
                              {"time", pf::Value(timeAgo(2 + n * 19.5) + ".0")},
                              {"userId", pf::Value(m.id)},
                              {"isTop", pf::Value("0")},
                              {"isFresh", pf::Value(n == 0 ? "1" : "0")},
                              {"isEssence", pf::Value(n % 4 == 1 ? "1" : "0")}});
}

// Varies the totals by position, 19 to 23 topics and 11 to 14 replies, so each list needs more
// than one page of ten. Position 7 has 21 topics and 11 replies.
int postCount(const Member& m, bool topics) { return topics ? 23 - int(indexOf(m) % 5) : 14 - int(indexOf(m) % 4); }

// The profile as the viewer sees it: "type" is "1" if the viewer follows this member. It reads
// gFollows, so gMutex must be held.
pf::Value page(const std::string& host, const Member& m, const std::string& viewer) {
    pf::Array topics, replies;
    // These are the posts with the lowest n, the same ones that open the full lists made by posts.
    for (int n = 0; n < 3; ++n) topics.push_back(post(host, m, n, true));
    for (int n = 0; n < 2; ++n) replies.push_back(post(host, m, n, false));
    return pf::Value(pf::Dict{
        {"result", pf::Value("success")},
        {"userInfo", pf::Value(pf::Dict{{"user_name", pf::Value(m.nick)},
                                        {"type", pf::Value(gFollows.count({viewer, m.id}) ? "1" : "0")},
                                        {"user_mark", pf::Value(m.mark)},
                                        {"imageUrl", pf::Value(community_demo::pictureAddress(host, m.avatar))},
                                        {"user_id", pf::Value(std::stoi(m.id))},
                                        {"user_score", pf::Value(m.score)},
                                        {"user_level", pf::Value(m.level)},
                                        {"publishPosts", pf::Value(std::move(topics))},
                                        {"answerPosts", pf::Value(std::move(replies))}})}});
}

pf::Value posts(const std::string& host, const Member& m, int pageNo, bool topics) {
    pf::Array data;
    const int count = postCount(m, topics);
    const demo_data::PageSpan span = demo_data::pageOf(std::size_t(std::max(0, count)), pageNo, kPageSize);
    // n counts through the whole list, not within the page, so page 2 goes on with post 10 instead
    // of repeating the first ones.
    for (std::size_t n = span.from; n < span.to; ++n) data.push_back(post(host, m, int(n), topics));
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
}

// Counts the fans anew from gFollows, under the caller's lock, so a follow shows at once. Two fans
// and a score of 455 give a fanshot of 26 + 45 = 71.
pf::Value memberEntry(const std::string& host, const Member& m) {
    int fans = 0;
    for (const auto& f : gFollows)
        if (f.second == m.id) ++fans;
    return pf::Value(pf::Dict{{"userId", pf::Value(std::stoi(m.id))},
                              {"userName", pf::Value(m.nick)},
                              {"userLogo", pf::Value(community_demo::pictureAddress(host, m.avatar))},
                              {"user_level", pf::Value("LV." + std::to_string(m.level))},
                              {"level_imageUrl", pf::Value(community_demo::pictureAddress(host, "level_" + std::to_string(m.level)))},
                              {"fanshot", pf::Value(fans * 13 + m.score / 10)},
                              {"cricleCount", pf::Value(3)},
                              {"remark", pf::Value(m.mark)}});
}

pf::Value memberList(const std::string& host, const std::vector<const Member*>& list, int pageNo, int pageSize) {
    pf::Array data;
    for (const Member* m : demo_data::pageOf(list, pageNo, pageSize)) data.push_back(memberEntry(host, *m));
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"userInfo", pf::Value(std::move(data))}});
}

// With follows true it gives those whom id follows, otherwise those who follow id. Pairs whose
// other side is not a known member are left out, so the list holds no null pointers.
std::vector<const Member*> related(const std::string& id, bool follows) {
    std::vector<const Member*> list;
    for (const auto& f : gFollows)
        if ((follows ? f.first : f.second) == id)
            if (const Member* m = memberById(follows ? f.second : f.first)) list.push_back(m);
    return list;
}

pf::Value joinedCircles(const std::string& host, const Member& m) {
    pf::Array data;
    for (std::size_t k = 0; k < 3; ++k) {
        // Takes every second circle from the member's position, wrapping at the end: position 1
        // among seven circles gives 1, 3 and 5.
        const pf::Value& c = circles()[(indexOf(m) + k * 2) % circles().size()];
        data.push_back(pf::Value(pf::Dict{{"repry", pf::Value(demo_data::number(c, "posts"))},
                                          {"logo", pf::Value(community_demo::pictureAddress(host, demo_data::text(c, "picture")))},
                                          {"cricleId", pf::Value(demo_data::text(c, "id"))},
                                          {"name", pf::Value(demo_data::text(c, "name"))},
                                          {"title", pf::Value(demo_data::text(c, "title"))},
                                          {"person", pf::Value(demo_data::number(c, "person"))},
                                          {"type", pf::Value("1")}}));
    }
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
}

// The text is passed on as it was received, still escaped, and the picture and id are the
// sender's, by which the client can tell the two sides apart.
pf::Value message(const std::string& host, const Member& from, const std::string& escaped, const std::string& time) {
    return pf::Value(pf::Dict{{"message", pf::Value(escaped)},
                              {"sendTime", pf::Value(time)},
                              {"logo", pf::Value(community_demo::pictureAddress(host, from.avatar))},
                              {"userId", pf::Value(std::stoi(from.id))}});
}

// Twelve messages over three days, sent escaped as the phone sends them; the first two of
// each day in the same second.
pf::Array conversation(const std::string& host, const Member& me, const Member& him) {
    pf::Array list;
    // The times are stored as hours before now, so the opening conversation moves along with the
    // clock and looks equally recent on each request.
    for (const pf::Value& line : demo_data::list(data(), "conversation"))
        list.push_back(message(host, demo_data::member(line, "mine").boolValue() ? me : him, demo_data::text(line, "message"),
                               timeAgo(demo_data::member(line, "hoursAgo").doubleValue()) + ".0"));
    return list;
}

// Joins the fixed conversation and the messages of the run, the latter last and in the order they
// were sent.
pf::Value messages(const std::string& host, const Member& me, const Member& him) {
    pf::Array list = conversation(host, me, him);
    // std::minmax returns references here, valid because both ids belong to members that outlive
    // the call. The key must be built as in the sending branch, or sent messages would not be
    // found.
    const auto key = std::minmax(me.id, him.id);
    for (const pf::Value& sent : gSent[{key.first, key.second}]) list.push_back(sent);
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"pravateInfo", pf::Value(std::move(list))}});
}

}  // namespace

// Restores the starting state under the lock, so a request running at the same time sees either
// the old state or the new one.
void reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    seedFollows();
}

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const auto at = r.path.find(kServerPath);
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    // The server path is shared with other endpoints; those without this suffix are left to the
    // caller before any state is touched.
    if (endpoint.find("_PersonalIndex.do") == std::string::npos) return std::nullopt;
    const std::string host = hostOf(r);
    const std::string userId = r.queryItem("userId").value_or("");
    const int pageNo = int(std::strtol(r.queryItem("pageNo").value_or("1").c_str(), nullptr, 10));
    // Held until the reply is built, since nearly every branch reads or changes the shared state.
    // The mutex is not recursive, so calling reset from here would lock up.
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gSeeded) seedFollows();
    if (endpoint == "getPersonIndexInfo_PersonalIndex.do") {
        const Member* m = memberById(r.queryItem("postsUserId").value_or(""));
        if (!m) return gb(pf::Value(pf::Dict{{"result", pf::Value("fail")}}));
        return gb(page(host, *m, userId));
    }
    if (endpoint == "attentionOrCancleUser_PersonalIndex.do") {
        const std::string other = r.queryItem("attentionUserId").value_or("");
        // Both sides must be known and different, so this endpoint cannot store a pair with an
        // unknown id or a member following himself.
        if (!memberById(userId) || !memberById(other) || userId == other)
            return gb(pf::Value(pf::Dict{{"result", pf::Value("fail")}}));
        // Just "1" follows; any other type, or none, unfollows. Removing a pair that is not there
        // does nothing and still reports success.
        if (r.queryItem("type") == "1") gFollows.insert({userId, other});
        else gFollows.erase({userId, other});
        return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}}));
    }
    if (endpoint == "getAttentionUser_PersonalIndex.do" || endpoint == "getFansUser_PersonalIndex.do")
        return gb(memberList(host, related(userId, endpoint == "getAttentionUser_PersonalIndex.do"), pageNo, kPageSize));
    const Member* m = memberById(userId);
    if (endpoint == "getMyPosts_PersonalIndex.do") {
        if (!m) return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(pf::Array{})}}));
        // Any type but "0", a missing one included, asks for topics.
        return gb(posts(host, *m, pageNo, r.queryItem("type") != "0"));
    }
    if (endpoint == "getAddCricle_PersonalIndex.do") {
        if (!m) return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(pf::Array{})}}));
        return gb(joinedCircles(host, *m));
    }
    const Member* him = memberById(r.queryItem("receiverId").value_or(""));
    // Clearing m as well lets the two message endpoints below test one pointer for both members.
    if (!him) m = nullptr;
    if (endpoint == "getPravateInfo_PersonalIndex.do") {
        // An unknown pair reads as an empty conversation, not as an error, while sending below
        // reports a failure.
        if (!m) return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}, {"pravateInfo", pf::Value(pf::Array{})}}));
        return gb(messages(host, *m, *him));
    }
    if (endpoint == "sendPravateInfo_PersonalIndex.do") {
        const std::string text = r.queryItem("message").value_or("");
        // Nothing is stored for an unknown member or an empty text.
        if (!m || text.empty()) return gb(pf::Value(pf::Dict{{"message", pf::Value("Send fail")}}));
        const auto key = std::minmax(m->id, him->id);
        // The message is stored ready to send, with the time and picture address of this moment,
        // unlike the fixed conversation, whose times are worked out again on each request.
        gSent[{key.first, key.second}].push_back(message(host, *m, text, timeAgo(0) + ".0"));
        // Read back after storing, so the reply carries the whole conversation with the new
        // message at its end.
        pf::Value reply = messages(host, *m, *him);
        return gb(pf::Value(pf::Dict{{"message", pf::Value("Send success")}, {"pravateInfo", *reply.get("pravateInfo")}}));
    }
    return std::nullopt;
}

}  // namespace members_demo
