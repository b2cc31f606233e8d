#include "tools/PersonalDemoReplies.h"

#include <mutex>
#include <set>
#include <string>

#include "foundation/Configuration.h"
#include "monitoring/DemoReadings.h"
#include "platform/core/Text.h"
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

std::string textOf(const pf::Dict& record, const char* key) {
    const pf::Value* v = record.find(key);
    return v && v->string() ? *v->string() : "";
}

std::string savedText(const char* key) { return textOf(profile(), key); }

// The accounts registered in this home, each a record of its number ("SJHM"), its
// password, its member number ("HYBH", from the four digits "tail") and the profile fields
// the member saved, in the order they were registered. Guarded by profileMutex.
constexpr const char* kAccountsState = "accounts";
pf::Array& accounts() {
    static pf::Array all;
    return all;
}

void keepAccounts() { demo_state::save(kAccountsState, pf::Value(accounts())); }

pf::Dict* accountWhere(const char* key, const std::string& value) {
    if (value.empty()) return nullptr;
    for (pf::Value& account : accounts())
        if (pf::Dict* record = account.dict(); record && textOf(*record, key) == value) return record;
    return nullptr;
}

// A member number no account has: "HY2016" and the number's last four digits, the next free
// four digits where those are taken.
std::string freeTail(const std::string& mobile) {
    int tail = int(pf::Value(mobile.size() >= 4 ? mobile.substr(mobile.size() - 4) : mobile).intValue()) % 10000;
    for (int tries = 0; tries < 10000; ++tries, tail = (tail + 1) % 10000) {
        const std::string text = pf::format("%04d", tail);
        if ("HY2016" + text != ops::kAccount && !accountWhere("HYBH", "HY2016" + text)) return text;
    }
    return "0000";
}

// The data fields of a registered account as its sign-in replies carry them.
std::string fieldsOf(const pf::Dict& account) {
    std::string fields = demo_data::reply(
        "new-account", {{"tail", textOf(account, "tail")}, {"name", textOf(account, "XM")}, {"mobile", textOf(account, "SJHM")}});
    for (const char* key : kProfileFields)
        if (const std::string text = textOf(account, key); !text.empty() && std::string(key) != "XM" && std::string(key) != "SJHM")
            fields = pf::test::ReplyCatalogue::withText(std::move(fields), key, text);
    return fields;
}

std::string accountServiceText(const char* which) { return demo_data::text(demo_data::part("service-messages"), which); }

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

bool isRegistered(const std::string& mobile) {
    std::lock_guard lock(profileMutex);
    const std::string saved = savedText("SJHM");
    return mobile == ops::kMobile || (!saved.empty() && mobile == saved) || accountWhere("SJHM", mobile);
}

std::string registerAccount(const Request& r, const std::string& method, const char* nameField, const char* passwordField) {
    const auto field = [&](const char* name) { return DemoReadings::requestField(r.bodyText(), name); };
    const std::string mobile = field("SJHM");
    if (isRegistered(mobile)) return ops::refused(method, accountServiceText("mobileTaken"));
    std::lock_guard lock(profileMutex);
    const std::string tail = freeTail(mobile);
    pf::Dict account{{"SJHM", pf::Value(mobile)},
                     {kPasswordKey, pf::Value(field(passwordField))},
                     {"tail", pf::Value(tail)},
                     {"HYBH", pf::Value("HY2016" + tail)},
                     {"XM", pf::Value(field(nameField))}};
    const std::string fields = fieldsOf(account);
    accounts().push_back(pf::Value(std::move(account)));
    keepAccounts();
    return ops::soap(method, ops::status(0, accountServiceText("registered")) + fields);
}

std::optional<std::string> registeredSignIn(const std::string& mobile, const std::string& password) {
    std::lock_guard lock(profileMutex);
    const pf::Dict* account = accountWhere("SJHM", mobile);
    if (!account || textOf(*account, kPasswordKey) != password) return std::nullopt;
    return fieldsOf(*account);
}

std::optional<std::string> resetPassword(const std::string& mobile, const std::string& password) {
    {
        std::lock_guard lock(profileMutex);
        if (pf::Dict* account = accountWhere("SJHM", mobile)) {
            if (!password.empty()) account->set(kPasswordKey, pf::Value(password));
            const std::string fields = fieldsOf(*account);
            keepAccounts();
            return fields;
        }
        const std::string saved = savedText("SJHM");
        if (mobile != ops::kMobile && (saved.empty() || mobile != saved)) return std::nullopt;
        if (!password.empty()) {
            profile().set(kPasswordKey, pf::Value(password));
            demo_state::save(kProfileState, pf::Value(profile()));
        }
    }
    return accountFields();
}

std::string updateBaseInfo(const Request& r) {
    const auto field = [&](const char* name) { return DemoReadings::requestField(r.bodyText(), name); };
    const std::string message = demo_data::text(demo_data::part("service-messages"), "changed");
    std::lock_guard lock(profileMutex);
    // An account registered in this home keeps its own changes; any other member number
    // changes the demo account's.
    pf::Dict* registered = accountWhere("HYBH", field("HYBH"));
    pf::Dict& changed = registered ? *registered : profile();
    const std::string kept = textOf(changed, kPasswordKey);
    const std::string inUse = kept.empty() ? std::string(ops::kPassword) : kept;
    // A password change names the old password, which must be the one in use.
    if (!field("XMM").empty() && field("HYMM") != inUse)
        return ops::refused("UpdateConsultorBaseInfo", demo_data::text(demo_data::part("service-messages"), "oldPasswordWrong"));
    for (const char* key : kProfileFields) {
        std::string text = field(key);
        if (text.empty()) continue;
        // The birthday as the sign-in carries it, a time of day after the date.
        if (std::string(key) == "CSRQ" && text.size() == 10) text += " 00:00:00";
        changed.set(key, pf::Value(text));
    }
    if (!field("XMM").empty()) changed.set(kPasswordKey, pf::Value(field("XMM")));
    if (registered) keepAccounts();
    else demo_state::save(kProfileState, pf::Value(profile()));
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
    const pf::Value registered = demo_state::load(kAccountsState);
    accounts() = registered.array() ? *registered.array() : pf::Array{};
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
