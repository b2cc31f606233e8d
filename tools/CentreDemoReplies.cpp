/*
 * Answers the personal centre's requests of the community server: the centre page, points, levels,
 * daily sign-in and profile. answer() picks a builder by the endpoint's name, the builder joins
 * fixed demo records with the member's own changes, and gb() or encoded() turns the result into a
 * reply. The changes live in one state shared by all requests under a mutex; sign-ins and profile
 * saves write it to the demo state, from which restore() reads it back. A request it doesn't
 * handle yields no answer, leaving it to the caller.
 */
#include "tools/CentreDemoReplies.h"

#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tools/CommunityDemoReplies.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/TopicDemoReplies.h"

namespace centre_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";

// The centre's posts, points, rules and levels are the reply catalogue's part "centre"; its
// owner's name, signature, avatar, points and level his record among the community's members.
const pf::Value& data() { return demo_data::part("centre"); }
const pf::Value& owner() { return community_demo::memberRecord(demo_data::text(data(), "userId")); }

// What the member changed, kept in the home's demo state.
constexpr const char* kStateKind = "communityCentre";

// The defaults come from the demo records when a State is built. An empty signedDay equals no
// date, so the first sign-in counts.
struct State {
    std::string signedDay;  // "yyyy-MM-dd" of the run's last sign-in
    int score = demo_data::number(owner(), "score");
    bool newAvatar = false;
    std::string name = demo_data::text(owner(), "nick"), signature = demo_data::text(owner(), "mark"),
                sex = demo_data::text(data(), "sex");
};

// Guards gState. Only restore() and answer() lock it; the helpers expect it to be held and must
// not lock it themselves, since a std::mutex can't be taken twice by one thread.
std::mutex gMutex;
std::optional<State> gState;

// Builds the state on first use rather than at program start, so the demo records are not read
// during static initialisation. The caller holds gMutex.
State& state() {
    if (!gState) gState.emplace();
    return *gState;
}

// Writes the state into the home's demo state (gMutex held).
void keep() {
    const State& st = state();
    // The whole state is written each time. The keys must stay the same as those restore() reads,
    // or a value falls back to its default.
    demo_state::save(kStateKind, pf::Value(pf::Dict{{"signedDay", pf::Value(st.signedDay)},
                                                    {"score", pf::Value(st.score)},
                                                    {"newAvatar", pf::Value(st.newAvatar)},
                                                    {"name", pf::Value(st.name)},
                                                    {"signature", pf::Value(st.signature)},
                                                    {"sex", pf::Value(st.sex)}}));
}

// Only the fact of an upload is kept, not the picture sent: after one, the catalogue's newAvatar
// is shown in place of the owner's avatar.
std::string avatar() {
    return state().newAvatar ? demo_data::text(data(), "newAvatar") : demo_data::text(owner(), "avatar");
}

// The JSON text is converted to GB18030 to suit the declared charset. If the conversion gives no
// value, the reply is still a 200 but with an empty body.
pf::test::LoopbackAnswer gb(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Gb18030::encode(pf::Json::write(reply)).value_or(""), {}, 0};
}

// The profile reply comes URL-encoded, as the community server writes it.
pf::test::LoopbackAnswer encoded(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Text::percentEscapeKeeping(pf::Json::write(reply), "-_.*"), {}, 0};
}

// The result is "success" even for a second sign-in on one day, so only the message tells the
// outcomes apart.
pf::Value said(const std::string& text) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"message", pf::Value(text)}});
}

// Counted back from the moment of the request, so a post keeps its age however late the demo runs.
// At 12:00:00, 1.5 hours gives 10:30:00 of that day, with ".0" appended as plain text.
std::string hoursAgo(double hours) {
    const pf::Date when = pf::Date::now().dateByAddingTimeInterval(-hours * 3600);
    return pf::DateFormatter::formatDate(when, "yyyy-MM-dd HH:mm:ss") + ".0";
}

// Picture numbers count from 1 and wrap over three images: 3 gives topic_3, 4 gives topic_1 and 5
// gives topic_2. The user id must be numeric text, because std::stoi throws on anything else.
pf::Value post(const std::string& host, const pf::Value& record) {
    const std::string circleId = demo_data::text(record, "circleId");
    const int picture = demo_data::number(record, "picture");
    return pf::Value(pf::Dict{{"id", pf::Value(demo_data::text(record, "id"))},
                              {"name", pf::Value(demo_data::text(record, "name"))},
                              {"belong", pf::Value(demo_data::text(community_demo::circleRecord(circleId), "name"))},
                              {"cricleId", pf::Value(circleId)},
                              {"imageUrl", pf::Value(community_demo::pictureAddress(host, "topic_" + std::to_string((picture - 1) % 3 + 1)))},
                              {"backNumber", pf::Value(demo_data::number(record, "replies"))},
                              {"time", pf::Value(hoursAgo(demo_data::member(record, "hoursAgo").doubleValue()))},
                              {"userId", pf::Value(std::stoi(demo_data::text(data(), "userId")))},
                              {"isTop", pf::Value("0")},
                              {"isFresh", pf::Value("0")},
                              {"isEssence", pf::Value("0")}});
}

pf::Array posts(const std::string& host, const char* key) {
    pf::Array list;
    for (const pf::Value& record : demo_data::list(data(), key)) list.push_back(post(host, record));
    return list;
}

pf::Value centre(const std::string& host) {
    return pf::Value(pf::Dict{
        {"result", pf::Value("success")},
        {"userInfo", pf::Value(pf::Dict{{"user_name", pf::Value(state().name)},
                                        {"user_mark", pf::Value(state().signature)},
                                        {"user_image", pf::Value(community_demo::pictureAddress(host, avatar()))},
                                        {"user_score", pf::Value(state().score)},
                                        {"user_level", pf::Value(std::to_string(demo_data::number(owner(), "level")))},
                                        {"publishPosts", pf::Value(posts(host, "topics"))},
                                        {"answerPosts", pf::Value(posts(host, "replies"))}})}});
}

// Reads the same state as centre(), so a saved name, signature or avatar shows in both replies,
// though under other keys. The sex is kept as text and turned into a number here.
pf::Value profile(const std::string& host) {
    return pf::Value(pf::Dict{{"result", pf::Value("success")},
                              {"userInfo", pf::Value(pf::Dict{{"id", pf::Value(std::stoi(demo_data::text(data(), "userId")))},
                                                              {"sex", pf::Value(pf::Text::integerValue(state().sex))},
                                                              {"fanshot", pf::Value(demo_data::number(data(), "fans"))},
                                                              {"remark", pf::Value(state().signature)},
                                                              {"cricleCount", pf::Value(demo_data::number(data(), "circles"))},
                                                              {"logoUrl", pf::Value(community_demo::pictureAddress(host, avatar()))},
                                                              {"name", pf::Value(state().name)}})}});
}

// A profile save or a new avatar: every value sent is kept, an empty one leaves the old.
// The nickname prompt of the topic screens (no telephone, no picture) is the topics' own.
std::optional<pf::test::LoopbackAnswer> saveProfile(const pf::test::RecordedRequest& r) {
    const auto texts = topic_demo::formTexts(r);
    // A field that wasn't sent reads as empty, which is why both cases leave the old value alone.
    auto text = [&](const char* key) {
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    };
    // An upload is recognised by the file name in its part header, searched for in the raw body.
    const bool picture = r.bodyText().find("filename=") != std::string::npos;
    if (!picture && text("telephone").empty()) return std::nullopt;
    if (picture) state().newAvatar = true;
    if (!text("name").empty()) {
        state().name = text("name");
        // Runs with gMutex held, so the topics' handler must not call back into this file's
        // answer(). Its reply is dropped; the one below is sent instead.
        topic_demo::answer(r);  // the replies of the run carry the new nickname
    }
    if (!text("remark").empty()) state().signature = text("remark");
    if (!text("sex").empty()) state().sex = text("sex");
    // Saved once, after all fields are taken over, so the kept state matches what the next reply
    // shows.
    keep();
    return gb(said(community_demo::answerWord("profileChanged")));
}

// The total comes from the state and is not the sum of the listed entries, so a sign-in raises it
// at once while the list stays as the catalogue has it.
pf::Value points() {
    pf::Array scores, integrals;
    for (const pf::Value& r : demo_data::list(data(), "points"))
        scores.push_back(pf::Value(pf::Dict{{"integralrule", pf::Value(demo_data::text(r, "integralrule"))},
                                            {"date", pf::Value(demo_data::text(r, "date"))},
                                            {"score", pf::Value(demo_data::number(r, "score"))}}));
    for (const pf::Value& r : demo_data::list(data(), "rules"))
        integrals.push_back(pf::Value(pf::Dict{{"integralrule", pf::Value(demo_data::text(r, "integralrule"))},
                                               {"count", pf::Value(demo_data::number(r, "count"))},
                                               {"score", pf::Value(demo_data::number(r, "score"))}}));
    return pf::Value(pf::Dict{{"userInfo", pf::Value(pf::Dict{{"scores", pf::Value(std::move(scores))},
                                                              {"totalScore", pf::Value(state().score)},
                                                              {"integrals", pf::Value(std::move(integrals))}})}});
}

// LV.1 upwards, each from its score.
pf::Value levels(const std::string& host) {
    pf::Array list;
    int level = 0;
    // A level is its position in the list: the first score belongs to level 1 and image level_1,
    // the second to level 2. Reordering the scores therefore renumbers the levels.
    for (const pf::Value& score : demo_data::list(data(), "levelScores")) {
        ++level;
        list.push_back(pf::Value(pf::Dict{
            {"level_image", pf::Value(community_demo::pictureAddress(host, "level_" + std::to_string(level)))},
            {"level_name", pf::Value(level)},
            {"level_score", pf::Value(int(score.intValue()))}}));
    }
    return pf::Value(pf::Dict{{"Levels", pf::Value(std::move(list))}});
}

}  // namespace

void restore() {
    std::lock_guard<std::mutex> lock(gMutex);
    // Dropped before loading, so when nothing was kept the next use starts again from the demo
    // records.
    gState.reset();
    const pf::Value kept = demo_state::load(kStateKind);
    if (!kept.dict()) return;
    // Starts from the defaults and overwrites only the keys found, so a kept state that lacks one
    // still loads.
    State& st = state();
    const auto text = [&](const char* key, std::string& into) {
        if (auto v = kept.text(key)) into = *v;
    };
    text("signedDay", st.signedDay);
    text("name", st.name);
    text("signature", st.signature);
    text("sex", st.sex);
    if (const pf::Value* score = kept.get("score")) st.score = int(score->intValue());
    if (const pf::Value* avatar = kept.get("newAvatar")) st.newAvatar = avatar->boolValue();
}

// Locks gMutex for the whole building of a reply, so a page never mixes values from before and
// after a concurrent change.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    const auto at = r.path.find(kServerPath);
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    // Picture addresses are built on the host the client itself used, port included, so they lead
    // back to the same server.
    const std::string host = "http://" + r.header("Host").value_or("127.0.0.1") + "/";
    std::lock_guard<std::mutex> lock(gMutex);
    if (endpoint == "getPersonCenterInfo_PersonalCenter.do") return gb(centre(host));
    if (endpoint == "getPersonScore_PersonalCenter.do") return gb(points());
    if (endpoint == "getLevelInfo_PersonalCenter.do") return gb(levels(host));
    if (endpoint == "addQuanZiQianDao_Cricle.do") {
        const std::string today = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd");
        // One sign-in counts per calendar day: a score of 100 becomes 105 on the first, and a
        // second that day returns here before anything changes. Signing in on a later day adds
        // five again.
        if (state().signedDay == today) return gb(said(community_demo::answerWord("signedAlready")));
        state().signedDay = today;
        state().score += 5;
        keep();
        return gb(said(community_demo::answerWord("signedInWithPoints")));
    }
    if (endpoint == "getPersonInfo_PersonalCenter.do") return encoded(profile(host));
    // May still come back empty, for a save with neither telephone nor picture.
    if (endpoint == "modifyUserDetail_User.do") return saveProfile(r);
    return std::nullopt;
}

}  // namespace centre_demo
