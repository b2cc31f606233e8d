#include "encyclopedia/exam_nutrition_sport/HealthBKData.h"

#include <algorithm>
#include <set>

#include "foundation/Configuration.h"
#include "foundation/NSDate_Utils.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Http.h"
#include "services/JSONParser.h"
#include "services/QueryItems.h"

namespace HealthBKData {
namespace {

const char* refreshKey(int kind) { return kind == 2 ? "JJBK_NewData_RefreshTime" : "TTBK_NewData_RefreshTime"; }

std::vector<TTJJBKInfo> entriesOf(const pf::Value& reply) {
    std::vector<TTJJBKInfo> out;
    if (const pf::Value* data = reply.get("data"); data && data->array()) {
        out.reserve(data->array()->size());
        for (const pf::Value& e : *data->array()) out.push_back(TTJJBKInfo::fromEntry(e));
    }
    return out;
}

std::int64_t statusOf(const pf::Value& reply) {
    const pf::Value* s = reply.get("Web_Service_Status");
    const std::string* text = s ? s->string() : nullptr;
    return text ? std::atoll(text->c_str()) : 0;
}

}  // namespace

pf::Dict handSleWebServiceStausUseReturnData(const std::optional<pf::Bytes>& data) {
    pf::Dict out;
    const std::string text = data ? std::string(data->begin(), data->end()) : std::string();
    if (!data || !pf::Text::isValidUtf8(text)) {
        out.set("Web_Service_Status", pf::Value("1"));
        return out;
    }
    const auto json = pf::Json::parse(text);
    if (json && json->dict()) {
        for (const auto& [k, v] : *json->dict()) out.set(k, v);
    }
    const bool error = json ? (json->dict() && json->get("error")) : text.find("error") != std::string::npos;
    if (!error) out.set("JSON_Return_Str", pf::Value(text));
    out.set("Web_Service_Status", pf::Value(error ? "2" : "3"));
    return out;
}

pf::Dict getFullList(int kind) {
    const std::string base =
        JSONParser::apiAddress(kind == 2 ? "api/Sick/SickList" : "Sick/TJXMList");
    QueryItems q;
    q.add("YYBH", "85").add("Pagesize", "10000").add("Pageindex", "1");
    pf::HttpRequest request(base + (base.find('?') == std::string::npos ? "?" : "&") + q.str());
    request.timeoutSeconds = Configuration::shared().seconds(ConfigKey::kRequestTimeoutSeconds);
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    request.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitService);
    return handSleWebServiceStausUseReturnData(pf::Http::sendSynchronousBody(request));
}

bool isFixedID(int kind, const std::string& ID) {
    if (kind == 2) {
        const std::int64_t n = std::atoll(ID.c_str());
        return n == 7055 || n == 6977;
    }
    return ID == "3215" || ID == "118" || ID == "3142" || ID == "4026" || ID == "3298";
}

std::string letterOf(const TTJJBKInfo& info) {
    if (info.QP.empty()) return {};
    const char c = info.QP[0];
    if (c >= 'a' && c <= 'z') return std::string(1, char(c - 'a' + 'A'));
    if (c >= 'A' && c <= 'Z') return std::string(1, c);
    return {};
}

HealthBKIndex groupFetched(int kind, const pf::Value& reply, std::int64_t& recordcount) {
    HealthBKIndex index;
    auto entries = entriesOf(reply);
    const pf::Value* count = reply.get("recordcount");
    recordcount = count ? (count->string() ? std::atoll(count->string()->c_str()) : count->intValue()) : 0;
    // The groups' sizes first, so that each group is filled without growing.
    std::map<std::string, std::size_t> sizes;
    for (const auto& e : entries) {
        if (const std::string l = letterOf(e); !l.empty()) ++sizes[l];
        if (isFixedID(kind, e.ID)) ++sizes["#"];
    }
    std::size_t total = 0;
    for (const auto& [key, size] : sizes) {
        index.names[key].reserve(size);
        total += size;
    }
    for (auto& e : entries) {
        const std::string l = letterOf(e);
        if (isFixedID(kind, e.ID)) {
            if (l.empty()) index.names["#"].push_back(std::move(e));
            else index.names["#"].push_back(e);
        }
        if (!l.empty()) index.names[l].push_back(std::move(e));
    }
    for (const auto& [key, list] : index.names) {
        if (key != "#") index.keys.push_back(key);
    }
    if (index.names.count("#")) index.keys.push_back("#");
    index.dataArray.reserve(total);
    for (const std::string& key : index.keys) {
        const auto& list = index.names[key];
        index.dataArray.insert(index.dataArray.end(), list.begin(), list.end());
        index.countsArray.push_back(list.size());
    }
    return index;
}

HealthBKIndex groupStored(int kind, const std::vector<TTJJBKInfo>& rows) {
    HealthBKIndex index;
    index.dataArray = rows;
    index.keys.push_back("#");
    index.names["#"];
    for (char c = 'A'; c <= 'Z'; ++c) {
        index.keys.push_back(std::string(1, c));
        index.names[std::string(1, c)];
    }
    for (const auto& r : rows) {
        if (isFixedID(kind, r.ID)) index.names["#"].push_back(r);
        if (const std::string l = letterOf(r); !l.empty()) index.names[l].push_back(r);
    }
    return index;
}

std::optional<HealthBKIndex> fetchAndStore(int kind) {
    if (kind != 1 && kind != 2) return std::nullopt;
    const std::string sentAt = NSDate_Utils::stringLoacalDate();
    const pf::Value reply(getFullList(kind));
    if (statusOf(reply) == 1) return std::nullopt;
    std::int64_t total = 0;
    HealthBKIndex index = groupFetched(kind, reply, total);
    if (total >= 1 && std::int64_t(index.dataArray.size()) >= total - 100) {
        std::vector<TTJJBKInfo> once;
        std::set<std::string> seen;
        for (const auto& e : index.dataArray) {
            if (seen.insert(e.ID).second) once.push_back(e);
        }
        if (healthBKStore(kind).writeList(once)) {
            auto& defaults = pf::UserDefaults::standard();
            defaults.setObject(pf::Value(sentAt), refreshKey(kind));
            defaults.synchronize();
        }
    }
    return index;
}

std::optional<std::string> applyChanges(int kind) {
    auto& defaults = pf::UserDefaults::standard();
    std::string since = defaults.stringForKey(refreshKey(kind)).value_or("");
    if (since.empty()) since = NSDate_Utils::stringLoacalDate();
    JSONParser& json = JSONParser::jsonParser();
    const pf::Value reply(kind == 2 ? json.getSickBaiKeNewDataWithTime(since) : json.getHealthBaiKeNewDataWithTime(since));
    const std::int64_t status = statusOf(reply);
    if (status == 1) return std::string("网络不给力哦");
    if (status == 2) {
        const pf::Value* error = reply.get("error");
        return error && error->string() ? *error->string() : pf::Json::write(error ? *error : pf::Value());
    }
    if (status != 3) return std::nullopt;
    if (const pf::Value* time = reply.get("time")) {
        defaults.setObject(*time, refreshKey(kind));
        defaults.synchronize();
    }
    HealthBKStore& store = healthBKStore(kind);
    if (const pf::Value* data = reply.get("data"); data && data->array()) {
        for (const pf::Value& entry : *data->array()) {
            const TTJJBKInfo info = TTJJBKInfo::fromEntry(entry);
            store.remove(info);
            const pf::Value* deleted = entry.get("Deleted");
            if (!(deleted && deleted->isBool() && deleted->boolValue())) store.insert(info);
        }
    }
    return std::nullopt;
}

}  // namespace HealthBKData
