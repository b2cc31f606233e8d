#include "tools/CommunityDemoReplies.h"

#include <array>
#include <fstream>
#include <sstream>

#include "foundation/SafeFileName.h"
#include "platform/core/AppHome.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tools/TopicDemoReplies.h"

namespace community_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";
constexpr const char* kPictures = "/demo/community/";
constexpr int kTopicCount = 45;

std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + "/";
}

std::string picture(const std::string& host, const std::string& name) {
    return host + "demo/community/demo_community_" + name + ".png";
}

pf::test::LoopbackAnswer gbJson(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Gb18030::encode(pf::Json::write(reply)).value_or(""), {}, 0};
}

pf::test::LoopbackAnswer utf8Json(const pf::Value& reply) {
    return {200, "application/json;charset=UTF-8", pf::Json::write(reply), {}, 0};
}

pf::Value listReply(pf::Array data) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}});
}

pf::Value user(const pf::test::RecordedRequest& r) {
    const std::string member = r.queryItem("uuid").value_or("");
    const bool demo = member == "HY20160001";
    return pf::Value(pf::Dict{
        {"code", pf::Value(0)},
        {"data", pf::Value(pf::Dict{{"nickName", pf::Value(demo ? "阿伟" : "悠衡会员")},
                                    {"userId", demo ? pf::Value(10086) : pf::Value("C" + member)}})}});
}

pf::Value banners(const std::string& host) {
    struct Banner {
        const char *circle, *post, *image, *title;
    };
    static constexpr std::array<Banner, 3> kBanners = {{{"3", "1001", "banner_1", "春季养生"},
                                                        {"2", "1002", "banner_2", "控糖有方"},
                                                        {"1", "1003", "banner_3", "体检季"}}};
    pf::Array data;
    for (const Banner& b : kBanners)
        data.push_back(pf::Value(pf::Dict{{"cricleId", pf::Value(b.circle)},
                                          {"postId", pf::Value(b.post)},
                                          {"imageUrl", pf::Value(picture(host, b.image))},
                                          {"title", pf::Value(b.title)}}));
    return listReply(std::move(data));
}

struct Circle {
    const char *id, *name, *title, *image;
    int person, posts;
};

pf::Value circles(const std::string& host, bool mine) {
    static constexpr std::array<Circle, 2> kMine = {{{"4", "高血压之家", "控压经验交流，科学管理血压", "circle_bp", 2318, 956},
                                                     {"2", "糖友交流圈", "控糖饮食、运动与用药心得", "circle_sugar", 4102, 1870}}};
    static constexpr std::array<Circle, 4> kRecommended = {
        {{"1", "体检咨询", "体检注意事项、体检疑问交流", "circle_exam", 3554, 1204},
         {"3", "健康饮食", "吃得对，才能吃得健康", "circle_food", 2876, 1033},
         {"5", "跑步运动", "一起跑起来，分享运动的快乐", "circle_run", 1965, 742},
         {"6", "睡眠与心理", "好睡眠好心情，压力一起聊", "circle_sleep", 1420, 518}}};
    pf::Array data;
    auto add = [&](const Circle& c) {
        data.push_back(pf::Value(pf::Dict{{"id", pf::Value(c.id)},
                                          {"name", pf::Value(c.name)},
                                          {"title", pf::Value(c.title)},
                                          {"person", pf::Value(c.person)},
                                          {"postsCount", pf::Value(c.posts)},
                                          {"imageUrl", pf::Value(picture(host, c.image))}}));
    };
    if (mine)
        for (const Circle& c : kMine) add(c);
    else
        for (const Circle& c : kRecommended) add(c);
    return listReply(std::move(data));
}

constexpr std::array<DemoMember, 5> kMembers = {{{"10086", "阿伟", "avatar_1"},
                                             {"10231", "健康小周", "avatar_2"},
                                             {"10377", "糖友老李", "avatar_3"},
                                             {"10402", "跑步的陈姐", "avatar_4"},
                                             {"10518", "营养师王敏", "avatar_5"}}};

struct TopicText {
    const char *title, *content, *circle, *circleId;
};
constexpr std::array<TopicText, 9> kTopics = {{
    {"早餐怎么吃才能控糖？", "分享一下我的控糖早餐：燕麦、鸡蛋和一小把坚果，两个月空腹血糖稳定多了[微笑][色]", "糖友交流圈", "2"},
    {"体检前一天需要注意什么", "明天单位体检，请问前一天晚上几点以后不能吃东西？抽血前可以喝水吗？[发呆]", "体检咨询", "1"},
    {"坚持夜跑一个月的变化", "每天晚饭后慢跑三公里，体重降了四斤，睡眠也好了很多，大家一起加油[得意]", "跑步运动", "5"},
    {"血压早晚差别大正常吗", "早上量是135/88，晚上只有118/76，这样的波动需要调整用药吗？[难过]", "高血压之家", "4"},
    {"推荐几道低盐家常菜", "清蒸鲈鱼、凉拌木耳、番茄炒蛋少放盐，用葱姜和柠檬提味，家里老人都说好吃[呲牙]", "健康饮食", "3"},
    {"失眠的朋友可以试试这个", "睡前一小时放下手机，泡脚十分钟，再做几分钟腹式呼吸，我坚持一周就能早点睡着了[睡]", "睡眠与心理", "6"},
    {"体检报告里的尿酸偏高", "报告显示尿酸460，医生说要多喝水少吃海鲜和内脏，有没有同样情况的朋友交流一下[冷汗]", "体检咨询", "1"},
    {"糖化血红蛋白终于达标", "从8.1降到6.4，感谢圈里朋友的饮食建议，继续保持！[调皮][微笑]", "糖友交流圈", "2"},
    {"雨天在家怎么运动", "下雨出不了门，可以试试原地高抬腿、靠墙静蹲和跳绳，半小时也能出一身汗[酷]", "跑步运动", "5"},
}};

// Minutes before now of topic i: minutes, hours, days and weeks ago as i grows.
double minutesAgo(int i) {
    static constexpr std::array<double, 9> kSteps = {3, 25, 70, 180, 600, 1500, 4000, 9000, 20000};
    return kSteps[std::size_t(i % 9)] * (1 + i / 9);
}

pf::Value topic(const std::string& host, int i) {
    const TopicText& t = kTopics[std::size_t(i % int(kTopics.size()))];
    const DemoMember& m = member(i);
    const pf::Date when = pf::Date::now().dateByAddingTimeInterval(-minutesAgo(i) * 60);
    std::string image;
    if (i % 3 == 0) image = picture(host, "topic_" + std::to_string(i / 3 % 3 + 1));
    return pf::Value(pf::Dict{{"id", pf::Value(std::to_string(2000 + i))},
                              {"cricleId", pf::Value(t.circleId)},
                              {"contentImageUrl", pf::Value(image)},
                              {"time", pf::Value(pf::DateFormatter::formatDate(when, "yyyy-MM-dd HH:mm:ss") + ".0")},
                              {"backNumber", pf::Value(3 + (i * 7) % 40)},
                              {"userId", pf::Value(m.id)},
                              {"isEssence", pf::Value(i % 5 == 0 ? "1" : "0")},
                              {"isFresh", pf::Value(i < 4 ? "1" : "0")},
                              {"imageUrl", pf::Value(picture(host, m.avatar))},
                              {"isTop", pf::Value(i == 0 ? "1" : "0")},
                              {"name", pf::Value(t.title)},
                              {"belong", pf::Value(t.circle)},
                              {"nickName", pf::Value(m.nick)},
                              {"zan", pf::Value(i * 3 % 17)},
                              {"content", pf::Value(t.content)}});
}

pf::Value topics(const std::string& host, int page, int pageSize) {
    pf::Array data;
    if (page >= 1 && pageSize > 0)
        for (int i = (page - 1) * pageSize; i < kTopicCount && i < page * pageSize; ++i) data.push_back(topic(host, i));
    return listReply(std::move(data));
}

int numberOr(const std::optional<std::string>& text, int fallback) {
    if (!text) return fallback;
    try {
        return std::stoi(*text);
    } catch (...) {
        return fallback;
    }
}

std::optional<pf::test::LoopbackAnswer> pictureAnswer(const std::string& path) {
    const auto at = path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    auto file = SafeFileName::pathInFolder(pf::AppHome::generatedResources(), path.substr(at + std::string(kPictures).size()));
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return pf::test::LoopbackAnswer{200, "image/png", bytes.str(), {}, 0};
}

}  // namespace

std::optional<pf::Value> topicEntry(const std::string& host, const std::string& id) {
    int i = numberOr(id, -1);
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

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    if (auto file = pictureAnswer(r.path)) return file;
    if (auto topicPage = topic_demo::answer(r)) return topicPage;
    const auto at = r.path.find(kServerPath);
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    const std::string host = hostOf(r);
    auto message = [](const char* text) {
        return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"message", pf::Value(text)}});
    };
    if (endpoint == "getUserId_User.do") return gbJson(user(r));
    if (endpoint == "adPicture_Posts.do") return gbJson(banners(host));
    if (endpoint == "getWoDeQuanZi_Cricle.do") return gbJson(circles(host, true));
    if (endpoint == "getTuiJianQuanZi_Cricle.do") return gbJson(circles(host, false));
    if (endpoint == "getHuaTiLiBiao_Posts.do")
        return gbJson(topics(host, numberOr(r.queryItem("pageNo"), 1), numberOr(r.queryItem("pageSize"), 20)));
    if (endpoint == "addHuaTi_Posts.do")
        return utf8Json(pf::Value(pf::Dict{{"result", pf::Value("发布成功")}, {"message", pf::Value("发布成功")}}));
    if (endpoint == "addHuaTiHuiFu_Posts.do")
        return utf8Json(pf::Value(pf::Dict{{"result", pf::Value("回复成功")}, {"message", pf::Value("回复成功")}}));
    if (endpoint == "modifyUserDetail_User.do") return gbJson(message("用户资料修改成功"));
    if (endpoint == "addJuBaoHuaTi_Posts.do") return gbJson(message("举报成功"));
    if (endpoint == "addQuanZiQianDao_Cricle.do") return gbJson(message("签到成功"));
    if (endpoint == "addQuanZiTouPiao_Cricle.do") return gbJson(message("投票成功"));
    if (endpoint == "sendPravateInfo_PersonalIndex.do") return gbJson(message("Send success"));
    if (pf::Text::hasSuffix(endpoint, ".do")) return gbJson(listReply({}));
    return std::nullopt;
}

const DemoMember& member(int index) {
    const int n = int(kMembers.size());
    return kMembers[std::size_t((index % n + n) % n)];
}

}  // namespace community_demo
