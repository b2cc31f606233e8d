#include "tools/CircleDemoReplies.h"

#include <algorithm>
#include <array>
#include <map>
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
#include "tools/TopicDemoReplies.h"

namespace circle_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";
constexpr int kDemoTopics = 45;
constexpr int kFreshCount = 12;

struct Circle {
    const char *id, *name, *title, *picture;
    int person, posts;
};

struct Category {
    const char *id, *name;
    std::array<const char*, 5> circles;  // ids, "" after the last
};

constexpr std::array<Circle, 19> kCircles = {{
    {"1", "体检咨询", "体检注意事项、体检疑问交流", "circle_exam", 3554, 1204},
    {"2", "糖友交流圈", "控糖饮食、运动与用药心得", "circle_sugar", 4102, 1870},
    {"3", "健康饮食", "吃得对，才能吃得健康", "circle_food", 2876, 1033},
    {"4", "高血压之家", "控压经验交流，科学管理血压", "circle_bp", 2318, 956},
    {"5", "跑步运动", "一起跑起来，分享运动的快乐", "circle_run", 1965, 742},
    {"6", "睡眠与心理", "好睡眠好心情，压力一起聊", "circle_sleep", 1420, 518},
    {"7", "痛风互助", "饮食忌口与发作期护理经验", "circle_heart", 986, 311},
    {"8", "护心小站", "冠心病康复与日常护心", "circle_heart", 1204, 402},
    {"9", "素食生活", "均衡素食，营养不打折", "circle_food", 760, 215},
    {"10", "控糖厨房", "低升糖食谱天天分享", "circle_sugar", 1532, 604},
    {"14", "瑜伽晨练", "每天二十分钟，身心都舒展", "circle_yoga", 1103, 377},
    {"15", "健步走", "日行万步，结伴同行", "circle_run", 2210, 688},
    {"16", "孕期交流", "孕期检查、营养与心情", "circle_baby", 1876, 932},
    {"17", "宝宝辅食", "辅食添加顺序与做法", "circle_baby", 1650, 710},
    {"18", "育儿心得", "新手爸妈经验互助", "circle_baby", 2034, 845},
    {"19", "减压小站", "说出来，压力就小一半", "circle_sleep", 890, 264},
    {"20", "正念冥想", "跟着呼吸，找回专注", "circle_yoga", 640, 188},
    {"21", "报告解读", "看懂体检报告的每一项", "circle_exam", 2480, 1120},
    {"22", "体检套餐", "不同年龄怎么选体检项目", "circle_exam", 1320, 430},
}};

constexpr std::array<Category, 6> kCategories = {{
    {"11", "慢病管理", {"4", "2", "7", "8", ""}},
    {"12", "饮食营养", {"3", "9", "10", "", ""}},
    {"13", "运动健身", {"5", "14", "15", "", ""}},
    {"14", "母婴亲子", {"16", "17", "18", "", ""}},
    {"15", "心理睡眠", {"6", "19", "20", "", ""}},
    {"16", "体检咨询", {"1", "21", "22", "", ""}},
}};

struct Awaiting {
    const char* id;
    int votes;
};
constexpr std::array<Awaiting, 4> kAwaiting = {{{"31", 7}, {"32", 12}, {"33", 30}, {"34", 3}}};

struct NewTopic {
    std::string id, circle, userId, title, date;
};

std::mutex gMutex;
std::vector<std::string> gMembership = {"4", "2"};  // in joining order
std::set<std::string> gVoted;
std::vector<NewTopic> gTopics;

const Circle* circleOf(const std::string& id) {
    for (const Circle& c : kCircles)
        if (id == c.id) return &c;
    return nullptr;
}

std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + "/";
}

pf::test::LoopbackAnswer gb(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Gb18030::encode(pf::Json::write(reply)).value_or(""), {}, 0};
}

pf::Value ok(pf::Value data) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", std::move(data)}});
}

std::string text(const pf::Value& record, const char* key) {
    const pf::Value* v = record.get(key);
    if (!v) return "";
    if (const std::string* s = v->string()) return *s;
    return v->description();
}

bool joined(const std::string& circle) {
    return std::find(gMembership.begin(), gMembership.end(), circle) != gMembership.end();
}

pf::Value circlePage(const pf::test::RecordedRequest& r) {
    const std::string host = hostOf(r), circle = r.queryItem("cricleId").value_or("");
    const int sort = pf::Text::intValue(r.queryItem("sort").value_or("1"));
    const int page = pf::Text::intValue(r.queryItem("pageNo").value_or("1"));
    const int size = pf::Text::intValue(r.queryItem("pageSize").value_or("20"));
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
        const auto& me = community_demo::member(0);
        rows.push_back({pf::Value(pf::Dict{{"id", pf::Value(t.id)}, {"userId", pf::Value(t.userId)},
                                           {"user", pf::Value(me.nick)}, {"isEssence", pf::Value("0")},
                                           {"isTop", pf::Value("0")}, {"date", pf::Value(t.date)},
                                           {"isFresh", pf::Value("1")}, {"title", pf::Value(t.title)},
                                           {"number", pf::Value(0)}}),
                        t.date, 0, false});
        ++todayCount;
    }
    for (int i = 0; i < kDemoTopics; ++i) {
        const pf::Value topic = community_demo::topicEntry(host, std::to_string(2000 + i)).value_or(pf::Value());
        // The circle's topics spread from minutes to a week before now, in the demo's order.
        const pf::Date when = pf::Date::now().dateByAddingTimeInterval(-(3.0 + 6.0 * i * i) * 60);
        const std::string date = pf::DateFormatter::formatDate(when, "yyyy-MM-dd HH:mm:ss") + ".0";
        if (pf::Text::hasPrefix(date, today)) ++todayCount;
        rows.push_back({pf::Value(pf::Dict{{"id", pf::Value(text(topic, "id"))}, {"userId", pf::Value(text(topic, "userId"))},
                                           {"user", pf::Value(text(topic, "nickName"))},
                                           {"isEssence", pf::Value(text(topic, "isEssence"))},
                                           {"isTop", pf::Value(text(topic, "isTop"))}, {"date", pf::Value(date)},
                                           {"isFresh", pf::Value(text(topic, "isFresh"))},
                                           {"title", pf::Value(text(topic, "name"))},
                                           {"number", pf::Value(pf::Text::intValue(text(topic, "backNumber")))}}),
                        date, pf::Text::intValue(text(topic, "backNumber")), text(topic, "isTop") == "1"});
    }
    auto newest = [](const Row& a, const Row& b) { return a.date > b.date; };
    if (sort == 2) {
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.replies > b.replies; });
    } else {
        std::stable_sort(rows.begin(), rows.end(), newest);
        if (sort == 3) rows.resize(std::min<std::size_t>(rows.size(), kFreshCount));
        else std::stable_partition(rows.begin(), rows.end(), [](const Row& row) { return row.top; });
    }
    pf::Array posts;
    for (int i = (page - 1) * size; page >= 1 && size > 0 && i < page * size && i < int(rows.size()); ++i)
        posts.push_back(rows[std::size_t(i)].post);
    const Circle* c = circleOf(circle);
    return ok(pf::Value(pf::Dict{
        {"number", pf::Value(todayCount)},
        {"imageUrl", pf::Value(c ? community_demo::pictureAddress(host, c->picture) : std::string())},
        {"isAdd", pf::Value(joined(circle) ? 1 : 0)},
        {"posts", pf::Value(std::move(posts))}}));
}

pf::Value circleEntry(const std::string& host, const Circle& c, bool withStatus) {
    pf::Dict d{{"id", pf::Value(c.id)},       {"name", pf::Value(c.name)},     {"title", pf::Value(c.title)},
               {"person", pf::Value(c.person)}, {"postsCount", pf::Value(c.posts)},
               {"imageUrl", pf::Value(community_demo::pictureAddress(host, c.picture))}};
    if (withStatus) d.set("status", pf::Value(joined(c.id) ? 1 : 0));
    return pf::Value(std::move(d));
}

pf::Value profile(const std::string& host, const std::string& id) {
    const Circle* c = circleOf(id);
    const auto& owner = community_demo::member(1);
    pf::Array rules;
    for (const char* rule : {"友善交流，互相尊重；分享经验请注明仅供参考，用药请遵医嘱。", "禁止发布广告和与健康无关的内容。",
                             "涉及个人隐私的检查报告请先遮挡姓名等信息。"})
        rules.push_back(pf::Value(pf::Dict{{"content", pf::Value(rule)}}));
    return ok(pf::Value(pf::Dict{
        {"id", pf::Value(id)},
        {"name", pf::Value(c ? c->name : "")},
        {"title", pf::Value(c ? c->title : "")},
        {"image", pf::Value(c ? community_demo::pictureAddress(host, c->picture) : std::string())},
        {"type", pf::Value("健康生活")},
        {"duiHuaCiShu", pf::Value(c ? c->posts * 7 : 0)},
        {"rules", pf::Value(std::move(rules))},
        {"quanzhu", pf::Value(pf::Array{pf::Value(pf::Dict{{"id", pf::Value(owner.id)},
                                                           {"quanzhu", pf::Value("健康管理师小周")},
                                                           {"imaggUrl", pf::Value(community_demo::pictureAddress(host, owner.avatar))}})})},
        {"adminUserId", pf::Value(community_demo::member(4).id)},
        {"admin", pf::Value("营养师陈老师")},
        {"admin_imageUrl", pf::Value(community_demo::pictureAddress(host, community_demo::member(4).avatar))}}));
}

pf::Value awaiting(const std::string& host) {
    pf::Array data;
    const char* names[] = {"疼痛管理", "骨质疏松", "素食主义", "孕产妈妈"};
    const char* titles[] = {"颈肩腰腿痛的康复与预防", "补钙、晒太阳与防跌倒", "素食者的营养搭配", "孕产期的身心照护"};
    for (std::size_t i = 0; i < kAwaiting.size(); ++i)
        data.push_back(pf::Value(pf::Dict{
            {"id", pf::Value(kAwaiting[i].id)}, {"name", pf::Value(names[i])}, {"title", pf::Value(titles[i])},
            {"image", pf::Value(community_demo::pictureAddress(host, "vote_" + std::to_string(i + 1)))},
            {"addZan", pf::Value(kAwaiting[i].votes + (gVoted.count(kAwaiting[i].id) ? 1 : 0))}}));
    return ok(pf::Value(std::move(data)));
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const auto at = r.path.find(kServerPath);
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    const std::string host = hostOf(r);
    std::lock_guard<std::mutex> lock(gMutex);
    if (endpoint == "getQuanZiTieZi_Cricle.do") return gb(circlePage(r));
    if (endpoint == "exitCricle_Cricle.do") {
        const std::string circle = r.queryItem("cricleId").value_or("");
        gMembership.erase(std::remove(gMembership.begin(), gMembership.end(), circle), gMembership.end());
        if (r.queryItem("type") == "1" && circleOf(circle)) gMembership.push_back(circle);
        return gb(pf::Value(pf::Dict{{"result", pf::Value("success")}}));
    }
    if (endpoint == "getWoDeQuanZi_Cricle.do") {
        pf::Array data;
        for (const std::string& id : gMembership)
            if (const Circle* c = circleOf(id)) data.push_back(circleEntry(host, *c, false));
        return gb(ok(pf::Value(std::move(data))));
    }
    if (endpoint == "addHuaTi_Posts.do") {
        const auto form = topic_demo::formTexts(r);
        auto field = [&](const char* key) {
            const auto it = form.find(key);
            return it == form.end() ? std::string() : it->second;
        };
        gTopics.push_back({std::to_string(3000 + gTopics.size()), field("cricleId"), field("userId"), field("title"),
                           pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss") + ".0"});
        return pf::test::LoopbackAnswer{
            200, "application/json;charset=UTF-8",
            pf::Json::write(pf::Value(pf::Dict{{"result", pf::Value("发布成功")}, {"message", pf::Value("发布成功")}})), {}, 0};
    }
    if (endpoint == "getQuanZiXiangQing_Cricle.do") return gb(profile(host, r.queryItem("cricleId").value_or("")));
    if (endpoint == "getQuanZiFenLei_CricleType.do") {
        pf::Array data;
        for (const Category& c : kCategories) data.push_back(pf::Value(pf::Dict{{"id", pf::Value(c.id)}, {"name", pf::Value(c.name)}}));
        return gb(ok(pf::Value(std::move(data))));
    }
    if (endpoint == "getCricletypeCricles_CricleType.do") {
        pf::Array data;
        for (const Category& c : kCategories) {
            if (r.queryItem("cricletypeId") != c.id) continue;
            for (const char* id : c.circles)
                if (const Circle* circle = circleOf(id)) data.push_back(circleEntry(host, *circle, true));
        }
        return gb(ok(pf::Value(std::move(data))));
    }
    if (endpoint == "getDaiChuangJianQuanZi_Cricle.do") return gb(awaiting(host));
    if (endpoint == "addQuanZiTouPiao_Cricle.do") {
        const bool first = gVoted.insert(r.queryItem("cricleId").value_or("")).second;
        return gb(pf::Value(pf::Dict{{"result", pf::Value("success")},
                                     {"message", pf::Value(first ? "投票成功" : "不能重复投票..")}}));
    }
    return std::nullopt;
}

void reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gMembership = {"4", "2"};
    gVoted.clear();
    gTopics.clear();
}

}  // namespace circle_demo
