#include "tools/PersonalDemoReplies.h"

#include <mutex>
#include <set>
#include <string>

#include "foundation/Configuration.h"
#include "monitoring/DemoReadings.h"
#include "platform/core/Json.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/FamilyDemoReplies.h"
#include "tools/OperatorReplies.h"
#include "tools/PictureConsultDemoReplies.h"

namespace personal_demo {

namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

// The help site's pages by key, the page for an unknown key and the registration agreement
// are the reply catalogue's part "help".
const pf::Value& data() { return demo_data::part("help"); }

std::string page(const pf::Value& topic) { return demo_data::reply("help-page", topic); }

Answer html(std::string body) { return {200, "text/html; charset=utf-8", std::move(body), {}, 0}; }

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

namespace ops = operator_replies;

// The profile's fields the member may change, kept by name with the password in use.
constexpr const char* kProfileState = "profile";
constexpr const char* kProfileFields[] = {"NC", "XM", "XB", "CSRQ", "SSDQ", "SJHM", "DZYX"};
constexpr const char* kPasswordKey = "password";

std::mutex profileMutex;
pf::Dict& profile() {
    static pf::Dict saved;
    return saved;
}

// The platform members (their open ids) bound to the demo account.
constexpr const char* kSocialState = "social";
std::set<std::string>& boundOpenIds() {
    static std::set<std::string> ids;
    return ids;
}

std::string savedText(const char* key) {
    const pf::Value* v = profile().find(key);
    return v && v->string() ? *v->string() : "";
}

}  // namespace

std::string accountFields() {
    std::string fields = ops::accountFields();
    std::lock_guard lock(profileMutex);
    for (const char* key : kProfileFields)
        if (const std::string text = savedText(key); !text.empty())
            fields = pf::test::ReplyCatalogue::withText(std::move(fields), key, text);
    return fields;
}

bool signsIn(const std::string& mobile, const std::string& password) {
    std::lock_guard lock(profileMutex);
    const std::string saved = savedText("SJHM"), kept = savedText(kPasswordKey);
    return (mobile == ops::kMobile || (!saved.empty() && mobile == saved)) &&
           password == (kept.empty() ? std::string(ops::kPassword) : kept);
}

std::string updateBaseInfo(const Request& r) {
    const auto field = [&](const char* name) { return DemoReadings::requestField(r.bodyText(), name); };
    const std::string message = demo_data::text(demo_data::part("service-messages"), "changed");
    std::lock_guard lock(profileMutex);
    const std::string kept = savedText(kPasswordKey);
    const std::string inUse = kept.empty() ? std::string(ops::kPassword) : kept;
    // A password change names the old password, which must be the one in use.
    if (!field("XMM").empty() && field("HYMM") != inUse)
        return ops::refused("UpdateConsultorBaseInfo", demo_data::text(demo_data::part("service-messages"), "oldPasswordWrong"));
    for (const char* key : kProfileFields) {
        std::string text = field(key);
        if (text.empty()) continue;
        // The birthday as the sign-in carries it, a time of day after the date.
        if (std::string(key) == "CSRQ" && text.size() == 10) text += " 00:00:00";
        profile().set(key, pf::Value(text));
    }
    if (!field("XMM").empty()) profile().set(kPasswordKey, pf::Value(field("XMM")));
    demo_state::save(kProfileState, pf::Value(profile()));
    // The holder's entry among the family's members bears the account's name.
    family_demo::renameHolder(field("HYBH"), field("XM"));
    return ops::done("UpdateConsultorBaseInfo", message);
}

std::string socialAccount(const Request& r) {
    const pf::Value& social = demo_data::part("social-accounts");
    const auto written = [](const pf::Value& reply) { return pf::Json::write(reply); };
    const std::string type = r.queryItem("type").value_or("");
    if (type == "20002") {
        const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherSocialBind);
        const std::string mobile = p.text("HYSJHM").value_or(""), openId = p.text("OpenId").value_or("");
        std::lock_guard lock(profileMutex);
        const std::string saved = savedText("SJHM");
        if (openId.empty() || (mobile != ops::kMobile && (saved.empty() || mobile != saved)))
            return written(demo_data::member(social, "mobileUnknown"));
        boundOpenIds().insert(openId);
        pf::Array ids;
        for (const std::string& id : boundOpenIds()) ids.push_back(pf::Value(id));
        demo_state::save(kSocialState, pf::Value(std::move(ids)));
    } else if (type == "20001") {
        const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherSocialLogin);
        std::lock_guard lock(profileMutex);
        if (!boundOpenIds().count(p.text("OpenId").value_or(""))) return written(demo_data::member(social, "unbound"));
    }
    // The demo account's sign-in, as the catalogue holds it.
    return ops::socialSignIn();
}

void restoreProfile() {
    std::lock_guard lock(profileMutex);
    const pf::Value saved = demo_state::load(kProfileState);
    profile() = saved.dict() ? *saved.dict() : pf::Dict{};
    boundOpenIds().clear();
    for (const pf::Value& id : demo_data::items(demo_state::load(kSocialState)))
        if (id.string()) boundOpenIds().insert(*id.string());
}

std::optional<Answer> answer(const Request& request) {
    if (endsWith(request.path, "/web/help.aspx")) {
        const pf::Value* found = demo_data::member(data(), "topics").get(request.queryItem("type").value_or(""));
        return html(page(found ? *found : demo_data::member(data(), "unknown")));
    }
    if (endsWith(request.path, "/apk/yhnl_agreement.html")) return html(page(demo_data::member(data(), "agreement")));
    // 健康自测: the questions, the member's last result and the page a result is shared by.
    const pf::Value& selfTest = demo_data::part("self-test");
    if (endsWith(request.path, "/apiGene/JKZC/Index.html")) return html(page(demo_data::member(selfTest, "index")));
    if (endsWith(request.path, "/apiGene/JKZC/LastResult")) return html(page(demo_data::member(selfTest, "lastResult")));
    if (endsWith(request.path, "/apiGene/JKZC/SharePage")) return html(page(demo_data::member(selfTest, "share")));
    return std::nullopt;
}

}  // namespace personal_demo
