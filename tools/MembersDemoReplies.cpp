#include "tools/MembersDemoReplies.h"

#include <algorithm>
#include <array>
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

namespace members_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";
constexpr int kPageSize = 10;

struct Member {
    std::string id, nick, avatar, mark;
    int level, score;
};

// The members with pages: the demo account, the topics' four repliers, the three of the
// member pages, and the sixteen further fans of 陈老师.
const std::vector<Member>& members() {
    static const std::vector<Member> all = [] {
        std::vector<Member> m = {
            {"10086", "阿伟", "avatar_1", "每天走一万步，血压稳稳的", 3, 260},
            {"10231", "健康小周", "avatar_2", "早睡早起，健康第一", 4, 520},
            {"10377", "糖友老李", "avatar_3", "控糖十年，经验分享", 6, 1350},
            {"10402", "跑步的陈姐", "avatar_4", "一起跑，更健康", 5, 860},
            {"10518", "营养师王敏", "avatar_5", "吃对了，病就少了", 7, 2100},
            {"10087", "糖友小李", "avatar_6", "糖化6.4，继续加油", 2, 120},
            {"10088", "跑步的老王", "avatar_7", "半马两小时内是今年的目标", 4, 610},
            {"10089", "营养师陈老师", "avatar_8", "注册营养师，每周三答疑", 8, 3400},
        };
        const char* fans[] = {"晨练的张阿姨", "控压老刘", "爱喝茶的赵叔", "瑜伽小雨",   "减脂中的小孙", "健步走老周",
                              "糖友阿强",     "骑行的小吴", "太极王伯",     "素食的林姐", "游泳的小郑",   "养生的何姐",
                              "爱爬山的老胡", "早餐达人小冯", "轻断食小唐", "广场舞李姨"};
        for (int i = 0; i < 16; ++i)
            m.push_back({std::to_string(20001 + i), fans[i], "avatar_" + std::to_string(i % 8 + 1),
                         "坚持健康生活的第" + std::to_string(30 + i * 7) + "天", 1 + i % 5, 40 + i * 35});
        return m;
    }();
    return all;
}

const Member* memberById(const std::string& id) {
    for (const Member& m : members())
        if (m.id == id) return &m;
    return nullptr;
}

std::mutex gMutex;
std::set<std::pair<std::string, std::string>> gFollows;  // (follower, followed)
std::map<std::pair<std::string, std::string>, pf::Array> gSent;  // messages of the run per pair

void seedFollows() {
    gFollows.clear();
    gFollows.insert({"10086", "10089"});
    for (const Member& m : members())
        if (m.id != "10089" && m.id != "10086") gFollows.insert({m.id, "10089"});  // 22 more: 23 fans
    for (const char* fan : {"10231", "10377", "10087"}) gFollows.insert({fan, "10086"});
    for (const char* followed : {"10518", "10402", "10086"}) gFollows.insert({"10089", followed});
    gFollows.insert({"10087", "10377"});
    gFollows.insert({"10088", "10402"});
    gSent.clear();
}

struct Seed {
    Seed() { seedFollows(); }
} gSeed;

pf::test::LoopbackAnswer gb(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Gb18030::encode(pf::Json::write(reply)).value_or(""), {}, 0};
}

std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + "/";
}

std::string timeAgo(double hours) {
    const pf::Date when = pf::Date::now().dateByAddingTimeInterval(-hours * 3600);
    return pf::DateFormatter::formatDate(when, "yyyy-MM-dd HH:mm:ss");
}

std::size_t indexOf(const Member& m) { return std::size_t(&m - members().data()); }

struct Circle {
    const char *id, *name, *title, *logo;
    int person, posts;
};
constexpr std::array<Circle, 6> kCircles = {{{"1", "体检咨询", "体检注意事项、体检疑问交流", "circle_exam", 3554, 1204},
                                             {"2", "糖友交流圈", "控糖饮食、运动与用药心得", "circle_sugar", 4102, 1870},
                                             {"3", "健康饮食", "吃得对，才能吃得健康", "circle_food", 2876, 1033},
                                             {"4", "高血压之家", "控压经验交流，科学管理血压", "circle_bp", 2318, 956},
                                             {"5", "跑步运动", "一起跑起来，分享运动的快乐", "circle_run", 1965, 742},
                                             {"6", "睡眠与心理", "好睡眠好心情，压力一起聊", "circle_sleep", 1420, 518}}};

constexpr std::array<const char*, 12> kTitles = {
    "控糖三个月的饮食记录", "体检前一天的注意事项", "坚持夜跑的第一个月",   "血压早晚波动怎么办",
    "低盐家常菜推荐",       "失眠时我会做的三件事", "尿酸偏高的饮食调整",   "糖化血红蛋白终于达标",
    "雨天在家也能运动",     "早餐吃什么最稳血糖",   "午睡多久最合适",       "夏天喝水的学问"};

pf::Value post(const std::string& host, const Member& m, int n, bool topic) {
    const Circle& c = kCircles[std::size_t((indexOf(m) + std::size_t(n)) % kCircles.size())];
    const std::string title = topic ? kTitles[std::size_t(n) % kTitles.size()]
                                    : std::string("回复：") + kTitles[std::size_t(n + 5) % kTitles.size()];
    return pf::Value(pf::Dict{{"id", pf::Value(std::to_string(2000 + (n * 7 + int(indexOf(m))) % 45))},
                              {"name", pf::Value(title)},
                              {"belong", pf::Value(c.name)},
                              {"cricleId", pf::Value(c.id)},
                              {"imageUrl", pf::Value(community_demo::pictureAddress(host, "topic_" + std::to_string(n % 3 + 1)))},
                              {"backNumber", pf::Value(3 + (n * 11) % 37)},
                              {"time", pf::Value(timeAgo(2 + n * 19.5) + ".0")},
                              {"userId", pf::Value(m.id)},
                              {"isTop", pf::Value("0")},
                              {"isFresh", pf::Value(n == 0 ? "1" : "0")},
                              {"isEssence", pf::Value(n % 4 == 1 ? "1" : "0")}});
}

int postCount(const Member& m, bool topics) { return topics ? 23 - int(indexOf(m) % 5) : 14 - int(indexOf(m) % 4); }

pf::Value page(const std::string& host, const Member& m, const std::string& viewer) {
    pf::Array topics, replies;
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
    for (int n = (pageNo - 1) * kPageSize; pageNo >= 1 && n < count && n < pageNo * kPageSize; ++n)
        data.push_back(post(host, m, n, topics));
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
}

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
    for (int n = (pageNo - 1) * pageSize; pageNo >= 1 && n < int(list.size()) && n < pageNo * pageSize; ++n)
        data.push_back(memberEntry(host, *list[std::size_t(n)]));
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"userInfo", pf::Value(std::move(data))}});
}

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
        const Circle& c = kCircles[(indexOf(m) + k * 2) % kCircles.size()];
        data.push_back(pf::Value(pf::Dict{{"repry", pf::Value(c.posts)},
                                          {"logo", pf::Value(community_demo::pictureAddress(host, c.logo))},
                                          {"cricleId", pf::Value(c.id)},
                                          {"name", pf::Value(c.name)},
                                          {"title", pf::Value(c.title)},
                                          {"person", pf::Value(c.person)},
                                          {"type", pf::Value("1")}}));
    }
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
}

pf::Value message(const std::string& host, const Member& from, const std::string& escaped, const std::string& time) {
    return pf::Value(pf::Dict{{"message", pf::Value(escaped)},
                              {"sendTime", pf::Value(time)},
                              {"logo", pf::Value(community_demo::pictureAddress(host, from.avatar))},
                              {"userId", pf::Value(std::stoi(from.id))}});
}

// Twelve messages over three days, sent escaped as the phone sends them; the first two of
// each day in the same second.
pf::Array conversation(const std::string& host, const Member& me, const Member& him) {
    struct Line {
        bool mine;
        const char* escaped;
        double hoursAgo;
    };
    static constexpr std::array<Line, 12> kLines = {{
        {true, "%E8%80%81%E5%B8%88%E5%A5%BD%EF%BC%8C%E6%83%B3%E8%AF%B7%E6%95%99%E4%B8%80%E4%B8%8B%E6%97%A9%E9%A4%90", 50},
        {true, "%E6%88%91%E6%AF%8F%E5%A4%A9%E6%97%A9%E4%B8%8A%E5%90%83%E4%B8%A4%E4%B8%AA%E5%8C%85%E5%AD%90", 50},
        {false, "%E5%8F%AF%E4%BB%A5%E6%8D%A2%E6%88%90%E7%87%95%E9%BA%A6%E5%92%8C%E9%B8%A1%E8%9B%8B", 49.8},
        {false, "%E5%86%8D%E5%8A%A0%E4%B8%80%E5%B0%8F%E6%8A%8A%E5%9D%9A%E6%9E%9C", 49.7},
        {true, "%E5%A5%BD%E7%9A%84%EF%BC%8C%E6%88%91%E8%AF%95%E8%AF%95", 49.5},
        {true, "%E7%94%A8%E4%BA%86%E4%B8%80%E5%A4%A9%EF%BC%8C%E4%B8%8A%E5%8D%88%E4%B8%8D%E9%A5%BF%E4%BA%86", 26},
        {true, "%E9%A4%90%E5%90%8E%E8%A1%80%E7%B3%96%207.2", 26},
        {false, "%E5%BE%88%E5%A5%BD%EF%BC%8C%E9%A4%90%E5%90%8E%E4%B8%A4%E5%B0%8F%E6%97%B6%E4%BD%8E%E4%BA%8E%208%20%E5%B0%B1%E4%B8%8D%E9%94%99",
         25.5},
        {false, "%E8%AE%B0%E5%BE%97%E6%99%9A%E9%A5%AD%E5%90%8E%E6%95%A3%E6%AD%A5%2030%20%E5%88%86%E9%92%9F", 25.4},
        {true, "%E6%94%B6%E5%88%B0%EF%BC%8C%E8%B0%A2%E8%B0%A2%E8%80%81%E5%B8%88", 25},
        {false, "%E4%BB%8A%E5%A4%A9%E7%A9%BA%E8%85%B9%E8%A1%80%E7%B3%96%E5%A4%9A%E5%B0%91%EF%BC%9F", 3},
        {true, "6.1%EF%BC%8C%E6%AF%94%E4%B8%8A%E5%91%A8%E4%BD%8E%E4%BA%86%200.5", 2.5},
    }};
    pf::Array list;
    for (const Line& line : kLines)
        list.push_back(message(host, line.mine ? me : him, line.escaped, timeAgo(line.hoursAgo) + ".0"));
    return list;
}

pf::Value messages(const std::string& host, const Member& me, const Member& him) {
    pf::Array list = conversation(host, me, him);
    const auto key = std::minmax(me.id, him.id);
    for (const pf::Value& sent : gSent[{key.first, key.second}]) list.push_back(sent);
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"pravateInfo", pf::Value(std::move(list))}});
}

}  // namespace

void reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    seedFollows();
}

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const auto at = r.path.find(kServerPath);
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    if (endpoint.find("_PersonalIndex.do") == std::string::npos) return std::nullopt;
    const std::string host = hostOf(r);
    const std::string userId = r.queryItem("userId").value_or("");
    const int pageNo = int(std::strtol(r.queryItem("pageNo").value_or("1").c_str(), nullptr, 10));
    std::lock_guard<std::mutex> lock(gMutex);
    if (endpoint == "getPersonIndexInfo_PersonalIndex.do") {
        const Member* m = memberById(r.queryItem("postsUserId").value_or(""));
        if (!m) return gb(pf::Value(pf::Dict{{"result", pf::Value("fail")}}));
        return gb(page(host, *m, userId));
    }
    if (endpoint == "attentionOrCancleUser_PersonalIndex.do") {
        const std::string other = r.queryItem("attentionUserId").value_or("");
        if (!memberById(userId) || !memberById(other) || userId == other)
            return gb(pf::Value(pf::Dict{{"result", pf::Value("fail")}}));
        if (r.queryItem("type") == "1") gFollows.insert({userId, other});
        else gFollows.erase({userId, other});
        return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}}));
    }
    if (endpoint == "getAttentionUser_PersonalIndex.do" || endpoint == "getFansUser_PersonalIndex.do")
        return gb(memberList(host, related(userId, endpoint == "getAttentionUser_PersonalIndex.do"), pageNo, kPageSize));
    const Member* m = memberById(userId);
    if (endpoint == "getMyPosts_PersonalIndex.do") {
        if (!m) return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(pf::Array{})}}));
        return gb(posts(host, *m, pageNo, r.queryItem("type") != "0"));
    }
    if (endpoint == "getAddCricle_PersonalIndex.do") {
        if (!m) return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(pf::Array{})}}));
        return gb(joinedCircles(host, *m));
    }
    const Member* him = memberById(r.queryItem("receiverId").value_or(""));
    if (!him) m = nullptr;
    if (endpoint == "getPravateInfo_PersonalIndex.do") {
        if (!m) return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}, {"pravateInfo", pf::Value(pf::Array{})}}));
        return gb(messages(host, *m, *him));
    }
    if (endpoint == "sendPravateInfo_PersonalIndex.do") {
        const std::string text = r.queryItem("message").value_or("");
        if (!m || text.empty()) return gb(pf::Value(pf::Dict{{"message", pf::Value("Send fail")}}));
        const auto key = std::minmax(m->id, him->id);
        gSent[{key.first, key.second}].push_back(message(host, *m, text, timeAgo(0) + ".0"));
        pf::Value reply = messages(host, *m, *him);
        return gb(pf::Value(pf::Dict{{"message", pf::Value("Send success")}, {"pravateInfo", *reply.get("pravateInfo")}}));
    }
    return std::nullopt;
}

}  // namespace members_demo
