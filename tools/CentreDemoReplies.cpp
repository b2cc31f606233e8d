#include "tools/CentreDemoReplies.h"

#include <mutex>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tools/CommunityDemoReplies.h"
#include "tools/TopicDemoReplies.h"

namespace centre_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";

std::mutex gMutex;
std::string gSignedDay;  // "yyyy-MM-dd" of the run's last sign-in
int gScore = 260;
bool gNewAvatar = false;
constexpr const char* kFirstName = "阿伟";
constexpr const char* kFirstSignature = "每天走一万步，血压稳稳的";
std::string gName = kFirstName, gSignature = kFirstSignature, gSex = "1";

pf::test::LoopbackAnswer gb(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Gb18030::encode(pf::Json::write(reply)).value_or(""), {}, 0};
}

// The profile reply comes URL-encoded, as the community server writes it.
pf::test::LoopbackAnswer encoded(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Text::percentEscapeKeeping(pf::Json::write(reply), "-_.*"), {}, 0};
}

pf::Value said(const char* text) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"message", pf::Value(text)}});
}

std::string hoursAgo(double hours) {
    const pf::Date when = pf::Date::now().dateByAddingTimeInterval(-hours * 3600);
    return pf::DateFormatter::formatDate(when, "yyyy-MM-dd HH:mm:ss") + ".0";
}

pf::Value post(const std::string& host, const char* id, const char* name, const char* circle, const char* circleId,
               int replies, double hours, int picture) {
    return pf::Value(pf::Dict{{"id", pf::Value(id)},
                              {"name", pf::Value(name)},
                              {"belong", pf::Value(circle)},
                              {"cricleId", pf::Value(circleId)},
                              {"imageUrl", pf::Value(community_demo::pictureAddress(host, "topic_" + std::to_string((picture - 1) % 3 + 1)))},
                              {"backNumber", pf::Value(replies)},
                              {"time", pf::Value(hoursAgo(hours))},
                              {"userId", pf::Value(10086)},
                              {"isTop", pf::Value("0")},
                              {"isFresh", pf::Value("0")},
                              {"isEssence", pf::Value("0")}});
}

pf::Value centre(const std::string& host) {
    pf::Array topics{post(host, "1", "控糖三个月，空腹血糖降到6.1", "糖友交流圈", "2", 18, 0.4, 1),
                     post(host, "2", "晨跑一周打卡，膝盖怎么保护？", "跑步运动", "5", 7, 5, 2),
                     post(host, "3", "低盐食谱分享：清蒸鲈鱼", "健康饮食", "3", 12, 50, 3),
                     post(host, "4", "体检报告里的尿酸偏高怎么办", "体检咨询", "1", 9, 400, 4)};
    pf::Array replies{post(host, "11", "高血压患者能喝咖啡吗", "高血压之家", "4", 23, 2, 5),
                      post(host, "12", "糖尿病人水果怎么吃", "糖友交流圈", "2", 31, 30, 6),
                      post(host, "13", "午睡多久最合适", "睡眠与心理", "6", 5, 200, 7)};
    const std::string avatar = gNewAvatar ? "avatar_2" : "avatar_1";
    return pf::Value(pf::Dict{
        {"result", pf::Value("success")},
        {"userInfo", pf::Value(pf::Dict{{"user_name", pf::Value(gName)},
                                        {"user_mark", pf::Value(gSignature)},
                                        {"user_image", pf::Value(community_demo::pictureAddress(host, avatar))},
                                        {"user_score", pf::Value(gScore)},
                                        {"user_level", pf::Value("3")},
                                        {"publishPosts", pf::Value(std::move(topics))},
                                        {"answerPosts", pf::Value(std::move(replies))}})}});
}

pf::Value profile(const std::string& host) {
    const std::string avatar = gNewAvatar ? "avatar_2" : "avatar_1";
    return pf::Value(pf::Dict{{"result", pf::Value("success")},
                              {"userInfo", pf::Value(pf::Dict{{"id", pf::Value(10086)},
                                                              {"sex", pf::Value(pf::Text::integerValue(gSex))},
                                                              {"fanshot", pf::Value(12)},
                                                              {"remark", pf::Value(gSignature)},
                                                              {"cricleCount", pf::Value(3)},
                                                              {"logoUrl", pf::Value(community_demo::pictureAddress(host, avatar))},
                                                              {"name", pf::Value(gName)}})}});
}

// A profile save or a new avatar: every value sent is kept, an empty one leaves the old.
// The nickname prompt of the topic screens (no telephone, no picture) is the topics' own.
std::optional<pf::test::LoopbackAnswer> saveProfile(const pf::test::RecordedRequest& r) {
    const auto texts = topic_demo::formTexts(r);
    auto text = [&](const char* key) {
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    };
    const bool picture = r.bodyText().find("filename=") != std::string::npos;
    if (!picture && text("telephone").empty()) return std::nullopt;
    if (picture) gNewAvatar = true;
    if (!text("name").empty()) {
        gName = text("name");
        topic_demo::answer(r);  // the replies of the run carry the new nickname
    }
    if (!text("remark").empty()) gSignature = text("remark");
    if (!text("sex").empty()) gSex = text("sex");
    return gb(said("用户资料修改成功"));
}

pf::Value points() {
    struct Record {
        const char *rule, *date;
        int score;
    };
    const Record records[] = {{"每日签到", "2016-03-08 08:12:40", 5},   {"发表话题", "2016-03-07 21:03:11", 10},
                              {"回复话题", "2016-03-07 19:44:02", 2},   {"话题被加精", "2016-03-05 10:20:30", 50},
                              {"每日签到", "2016-03-05 08:01:55", 5},   {"完善资料", "2016-03-01 12:00:00", 20},
                              {"注册社区", "2016-02-28 09:30:00", 100}};
    pf::Array scores;
    for (const Record& r : records)
        scores.push_back(pf::Value(pf::Dict{{"integralrule", pf::Value(r.rule)}, {"date", pf::Value(r.date)},
                                            {"score", pf::Value(r.score)}}));
    struct Rule {
        const char* rule;
        int count, score;
    };
    const Rule rules[] = {{"每日签到", 1, 5},  {"发表话题", 5, 10},  {"回复话题", 10, 2},
                          {"话题被加精", 1, 50}, {"完善资料", 1, 20}, {"邀请好友", 3, 30}};
    pf::Array integrals;
    for (const Rule& r : rules)
        integrals.push_back(pf::Value(pf::Dict{{"integralrule", pf::Value(r.rule)}, {"count", pf::Value(r.count)},
                                               {"score", pf::Value(r.score)}}));
    return pf::Value(pf::Dict{{"userInfo", pf::Value(pf::Dict{{"scores", pf::Value(std::move(scores))},
                                                              {"totalScore", pf::Value(gScore)},
                                                              {"integrals", pf::Value(std::move(integrals))}})}});
}

pf::Value levels(const std::string& host) {
    const int scores[] = {0, 50, 150, 300, 500, 800, 1200, 2000, 3200, 5000};
    pf::Array list;
    for (int i = 0; i < 10; ++i)
        list.push_back(pf::Value(pf::Dict{
            {"level_image", pf::Value(community_demo::pictureAddress(host, "level_" + std::to_string(i + 1)))},
            {"level_name", pf::Value(i + 1)},
            {"level_score", pf::Value(scores[i])}}));
    return pf::Value(pf::Dict{{"Levels", pf::Value(std::move(list))}});
}

}  // namespace

void reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gSignedDay.clear();
    gScore = 260;
    gNewAvatar = false;
    gName = kFirstName;
    gSignature = kFirstSignature;
    gSex = "1";
}

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const auto at = r.path.find(kServerPath);
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    const std::string host = "http://" + r.header("Host").value_or("127.0.0.1") + "/";
    std::lock_guard<std::mutex> lock(gMutex);
    if (endpoint == "getPersonCenterInfo_PersonalCenter.do") return gb(centre(host));
    if (endpoint == "getPersonScore_PersonalCenter.do") return gb(points());
    if (endpoint == "getLevelInfo_PersonalCenter.do") return gb(levels(host));
    if (endpoint == "addQuanZiQianDao_Cricle.do") {
        const std::string today = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd");
        if (gSignedDay == today) return gb(said("今天已经签到过了"));
        gSignedDay = today;
        gScore += 5;
        return gb(said("签到成功，积分+5"));
    }
    if (endpoint == "getPersonInfo_PersonalCenter.do") return encoded(profile(host));
    if (endpoint == "modifyUserDetail_User.do") return saveProfile(r);
    return std::nullopt;
}

}  // namespace centre_demo
