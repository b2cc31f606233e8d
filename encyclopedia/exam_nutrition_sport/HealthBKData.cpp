/*
 * Fetches the whole list of one of two kinds of encyclopedia entries, groups it by first letter
 * with a "#" group for fixed IDs, and keeps the stored copy up to date. fetchAndStore sends the
 * request through getFullList, reads the status that handSleWebServiceStausUseReturnData put on
 * the reply, groups the entries and writes them to the store. applyChanges then asks only for what
 * changed since the time saved under refreshKey, which both functions share, and edits the store
 * entry by entry. groupStored builds the same kind of index from rows passed to it.
 */
#include "encyclopedia/exam_nutrition_sport/HealthBKData.h"
#include "services/ServiceStore.h"

#include <algorithm>
#include <string_view>

#include "foundation/Configuration.h"
#include "foundation/KeyValueFiller.h"
#include "foundation/NSDate_Utils.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Http.h"
#include "services/JSONParser.h"
#include "services/ServiceReply.h"
#include "services/QueryItems.h"

std::size_t HealthBKIndex::count(const std::string& key) const {
    const auto found = names.find(key);
    return found == names.end() ? 0 : found->second.size();
}

// Goes through two tables: names gives the place, dataArray the entry. With names["B"] = {4, 5},
// row 1 is dataArray[5]. The pointer is good only while dataArray is left unchanged.
const TTJJBKInfo* HealthBKIndex::entry(const std::string& key, std::size_t row) const {
    const auto found = names.find(key);
    if (found == names.end() || row >= found->second.size()) return nullptr;
    const std::size_t place = found->second[row];
    return place < dataArray.size() ? &dataArray[place] : nullptr;
}

std::vector<TTJJBKInfo> HealthBKIndex::entries(const std::string& key) const {
    std::vector<TTJJBKInfo> out;
    // Null from entry ends the loop, so no separate count is needed, and an unknown key gives an
    // empty list.
    for (std::size_t row = 0; const TTJJBKInfo* e = entry(key, row); ++row) out.push_back(*e);
    return out;
}

namespace HealthBKData {
namespace {

// Each kind has its own time, so refreshing one does not hide changes of the other.
const char* refreshKey(int kind) { return kind == 2 ? "JJBK_NewData_RefreshTime" : "TTBK_NewData_RefreshTime"; }

// The grouping letter of a QP ('A'–'Z'), or 0 when it starts with no letter.
char letterOfQP(std::string_view qp) {
    if (qp.empty()) return 0;
    const char c = qp[0];
    if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return c;
    return 0;
}

// A member of a reply entry as TTJJBKInfo::fromEntry reads it, without a copy when it is a
// text (the common case).
std::string_view memberText(const pf::Value& entry, const char* key, std::string& scratch) {
    const pf::Value* v = entry.get(key);
    if (v && v->string()) return *v->string();
    // Only "QP" and "ID" are served: a key starting with Q reads QP, every other one ID. The view
    // returned points into scratch and is lost when scratch is next written.
    scratch = key[0] == 'Q' ? TTJJBKInfo::fromEntry(entry).QP : TTJJBKInfo::fromEntry(entry).ID;
    return scratch;
}

// "1" means no readable reply, "2" an error and "3" data. A missing or non-text status gives 0,
// which callers treat as none of these.
std::int64_t statusOf(const pf::Value& reply) {
    const pf::Value* s = reply.get("Web_Service_Status");
    const std::string* text = s ? s->string() : nullptr;
    return text ? std::atoll(text->c_str()) : 0;
}

// The "data" list of a reply of the categories or of a category's entries; null without it.
const pf::Array* categoryDataOf(const std::optional<pf::Value>& reply) {
    // The pointer returned leads into the reply, which has to outlive it.
    const pf::Value* data = reply ? reply->get("data") : nullptr;
    return data ? data->array() : nullptr;
}

ServiceRefusal categoryRefusalOf(const std::optional<pf::Value>& reply) {
    if (!reply) return ServiceRefusal::unjudged();
    return ServiceRefusal::unjudged(ServiceReply::message(&*reply), *reply);
}

}  // namespace

ServiceResult<std::vector<ListCategoryMode>> readCategories(const std::optional<pf::Value>& reply) {
    const pf::Array* data = categoryDataOf(reply);
    // Only a missing list is a refusal; an empty one is a success without categories.
    if (!data) return categoryRefusalOf(reply);
    return KeyValueFiller::fillList<ListCategoryMode>(pf::Value(*data));
}

ServiceResult<std::vector<TTJJBKInfo>> readEntries(const std::optional<pf::Value>& reply) {
    const pf::Array* data = categoryDataOf(reply);
    if (!data) return categoryRefusalOf(reply);
    std::vector<TTJJBKInfo> entries;
    entries.reserve(data->size());
    for (const pf::Value& e : *data) entries.push_back(TTJJBKInfo::fromEntry(e));
    return entries;
}

pf::Dict handSleWebServiceStausUseReturnData(const std::optional<pf::Bytes>& data) {
    pf::Dict out;
    const std::string text = data ? std::string(data->begin(), data->end()) : std::string();
    // No body and a body that is not UTF-8 are treated alike: the result holds the status "1" and
    // nothing else.
    if (!data || !pf::Text::isValidUtf8(text)) {
        out.set("Web_Service_Status", pf::Value("1"));
        return out;
    }
    const auto json = pf::Json::parse(text);
    if (json) ServiceStore::noteReply(*json);
    // The reply's own members go in first, so the status worked out here is set after any member
    // of the same name.
    if (json && json->dict()) {
        for (const auto& [k, v] : *json->dict()) out.set(k, v);
    }
    // In a parsed object the mere presence of "error" counts, whatever its value. Text that does
    // not parse is searched for the word, so "Server error" gives "2" while "hello" gives "3".
    // Parsed JSON that is not an object also gives "3".
    const bool error = json ? (json->dict() && json->get("error")) : text.find("error") != std::string::npos;
    if (!error) out.set("JSON_Return_Str", pf::Value(text));
    out.set("Web_Service_Status", pf::Value(error ? "2" : "3"));
    return out;
}

// Asks for the list as a single page of up to 10000 entries and blocks the calling thread until
// the reply is in.
pf::Dict getFullList(int kind) {
    const std::string base =
        JSONParser::apiAddress(kind == 2 ? "api/Sick/SickList" : "Sick/TJXMList");
    QueryItems q;
    q.add("YYBH", "85").add("Pagesize", "10000").add("Pageindex", "1");
    pf::HttpRequest request(base + (base.find('?') == std::string::npos ? "?" : "&") + q.str());
    request.timeoutSeconds = Configuration::shared().seconds(ConfigKey::kRequestTimeoutSeconds);
    // A cached list would be stored together with a fresh refresh time, and the changes between
    // the two would then not be asked for.
    request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    request.maxBodyBytes = Configuration::shared().bytes(ConfigKey::kReplyLimitService);
    return handSleWebServiceStausUseReturnData(pf::Http::sendSynchronousBody(request));
}

// Kind 2 compares as numbers, so "07055" matches too; other kinds compare the text exactly, so
// "0118" does not match "118".
bool isFixedID(int kind, const std::string& ID) {
    if (kind == 2) {
        const std::int64_t n = std::atoll(ID.c_str());
        return n == 7055 || n == 6977;
    }
    return ID == "3215" || ID == "118" || ID == "3142" || ID == "4026" || ID == "3298";
}

std::string letterOf(const TTJJBKInfo& info) {
    const char c = letterOfQP(info.QP);
    return c ? std::string(1, c) : std::string();
}

// Lays the groups one after another in dataArray, "A" to "Z" and then "#", with keys only for
// groups that have entries. An entry with both a letter and a fixed ID is held twice, and one with
// neither is left out.
HealthBKIndex groupFetched(int kind, const pf::Value& reply, std::int64_t& recordcount) {
    HealthBKIndex index;
    const pf::Value* count = reply.get("recordcount");
    // The count is accepted as text or as a number; without it 0 is given, and fetchAndStore then
    // stores nothing.
    recordcount = count ? (count->string() ? std::atoll(count->string()->c_str()) : count->intValue()) : 0;
    const pf::Value* data = reply.get("data");
    const pf::Array* entries = data ? data->array() : nullptr;
    if (!entries) return index;
    // Each entry's letter and place under "#" first: then every group's room in dataArray is
    // known, and each entry is read out of the reply once, straight into its place.
    struct Place {
        char letter;  // 0: none
        bool fixed;
    };
    std::vector<Place> places;
    places.reserve(entries->size());
    std::size_t sizes[27] = {};  // "A"–"Z", then "#"
    std::string scratch;
    for (const pf::Value& e : *entries) {
        // Both calls may use the same scratch because letterOfQP has finished with the QP text
        // before the ID is read; braces evaluate from left to right.
        const Place p{letterOfQP(memberText(e, "QP", scratch)), isFixedID(kind, std::string(memberText(e, "ID", scratch)))};
        places.push_back(p);
        if (p.letter) ++sizes[p.letter - 'A'];
        if (p.fixed) ++sizes[26];
    }
    std::size_t next[27] = {};  // the next free place of each group
    std::size_t total = 0;
    for (int g = 0; g < 27; ++g) {
        if (!sizes[g]) continue;
        index.keys.push_back(g == 26 ? std::string("#") : std::string(1, char('A' + g)));
        std::vector<std::size_t>& at = index.names[index.keys.back()];
        at.resize(sizes[g]);
        // Three entries, two under A and one under B, with one of the A entries also fixed, give A
        // the places 0 and 1, B the place 2 and "#" the place 3, four in all.
        for (std::size_t i = 0; i < sizes[g]; ++i) at[i] = total + i;
        index.countsArray.push_back(sizes[g]);
        next[g] = total;
        total += sizes[g];
    }
    index.dataArray.resize(total);
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const Place p = places[i];
        if (!p.letter && !p.fixed) continue;
        TTJJBKInfo info = TTJJBKInfo::fromEntry((*entries)[i]);
        // The "#" copy is made first, since the next line moves info away. An entry that is fixed
        // but has no letter goes to "#" by that next line alone.
        if (p.fixed && p.letter) index.dataArray[next[26]++] = info;
        index.dataArray[p.letter ? next[p.letter - 'A']++ : next[26]++] = std::move(info);
    }
    return index;
}

// Unlike groupFetched it leaves the rows in their order and lets the groups refer to them, so a
// row under both "#" and a letter is held once. All 27 keys are present, "#" first, even for empty
// groups. A row in no group stays in dataArray.
HealthBKIndex groupStored(int kind, std::vector<TTJJBKInfo> rows) {
    HealthBKIndex index;
    std::size_t sizes[27] = {};  // "#", then "A"–"Z"
    for (const auto& r : rows) {
        if (isFixedID(kind, r.ID)) ++sizes[0];
        if (const char l = letterOfQP(r.QP)) ++sizes[l - 'A' + 1];
    }
    std::vector<std::size_t>* groups[27];
    index.keys.reserve(27);
    for (int g = 0; g < 27; ++g) {
        index.keys.push_back(g == 0 ? std::string("#") : std::string(1, char('A' + g - 1)));
        groups[g] = &index.names[index.keys.back()];
        groups[g]->reserve(sizes[g]);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (isFixedID(kind, rows[i].ID)) groups[0]->push_back(i);
        if (const char l = letterOfQP(rows[i].QP)) groups[l - 'A' + 1]->push_back(i);
    }
    // Moved only now because the loop above still reads rows; the places it noted stay valid since
    // the order does not change.
    index.dataArray = std::move(rows);
    return index;
}

ServiceResult<HealthBKIndex> fetchAndStore(int kind) {
    if (kind != 1 && kind != 2) return ServiceRefusal{};
    // Taken before the request, so a change made on the server while the list is on its way is
    // later than the saved time and is asked for by the next applyChanges.
    const std::string sentAt = NSDate_Utils::stringLoacalDate();
    const pf::Value reply(getFullList(kind));
    const std::int64_t status = statusOf(reply);
    if (status == 1) return TransportError{"no reply"};
    // A list reply holds its entries' list; anything else (an error, a refusal, null) is none.
    if (const pf::Value* data = reply.get("data"); status != 3 || !data || !data->array()) {
        const pf::Value* error = reply.get("error");
        return ServiceRefusal::unjudged(
            error && error->string() ? std::optional<std::string>(*error->string()) : ServiceReply::message(&reply), reply);
    }
    std::int64_t total = 0;
    HealthBKIndex index = groupFetched(kind, reply, total);
    // A list up to 100 short of the announced count is still stored: 5000 announced needs at least
    // 4900 places in dataArray. A shorter one is returned to the caller but leaves the store as it
    // was.
    if (total >= 1 && std::int64_t(index.dataArray.size()) >= total - 100) {
        // The refresh time moves only after the write succeeded; otherwise later change requests
        // would start from a time the stored list does not reflect.
        if (healthBKStore(kind).writeList(index.dataArray)) {
            auto& defaults = pf::UserDefaults::standard();
            defaults.setObject(pf::Value(sentAt), refreshKey(kind));
            defaults.synchronize();
        }
    }
    return index;
}

// Returns a message when the request fails or the service reports an error. No message means the
// changes were applied, or that the status was none of the known ones and nothing was done.
std::optional<std::string> applyChanges(int kind) {
    auto& defaults = pf::UserDefaults::standard();
    std::string since = defaults.stringForKey(refreshKey(kind)).value_or("");
    // With no saved time the request starts from now, so earlier changes are not asked for.
    if (since.empty()) since = NSDate_Utils::stringLoacalDate();
    JSONParser& json = JSONParser::jsonParser();
    const pf::Value reply(kind == 2 ? json.getSickBaiKeNewDataWithTime(since) : json.getHealthBaiKeNewDataWithTime(since));
    const std::int64_t status = statusOf(reply);
    if (status == 1) return std::string("网络不给力哦");
    if (status == 2) {
        const pf::Value* error = reply.get("error");
        // An error that is not text is given as its JSON form.
        return error && error->string() ? *error->string() : pf::Json::write(error ? *error : pf::Value());
    }
    if (status != 3) return std::nullopt;
    // The server's time becomes the start of the next request. A reply without one keeps the old
    // time, so the same changes may come again, which the remove before each insert allows for.
    if (const pf::Value* time = reply.get("time")) {
        defaults.setObject(*time, refreshKey(kind));
        defaults.synchronize();
    }
    HealthBKStore& store = healthBKStore(kind);
    if (const pf::Value* data = reply.get("data"); data && data->array()) {
        for (const pf::Value& entry : *data->array()) {
            const TTJJBKInfo info = TTJJBKInfo::fromEntry(entry);
            // Removing first lets one path serve new, changed and deleted entries: a changed one
            // replaces its old row, and a deleted one is just not put back. Only a boolean true in
            // "Deleted" counts as deleted.
            store.remove(info);
            const pf::Value* deleted = entry.get("Deleted");
            if (!(deleted && deleted->isBool() && deleted->boolValue())) store.insert(info);
        }
    }
    return std::nullopt;
}

}  // namespace HealthBKData
