/*
 * Answers the encyclopedia service's SOAP calls for the demo and keeps the member's collections. A
 * request is offered to the disease and medicine, sport and gene handlers first; the symptom
 * replies are built here, and a known method without a builder gets a successful, empty result.
 * Search strings are recognised by enciphering the expected plain text and comparing, not by
 * deciphering the request. The collections are one map under one mutex, written to the home's
 * state on every change and handed to the other handlers through isCollected. Entries kept by an
 * earlier run appear once restoreCollections has run.
 */
#include "tools/EncyclopediaDemoReplies.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Json.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/DiseaseMedicineDemoReplies.h"
#include "tools/ExamSportFoodDemoReplies.h"
#include "tools/GeneSearchDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace encyclopedia_demo {
namespace {

using Request = pf::test::RecordedRequest;

// A method named here but not built in answer() still gets status 0 with no data; a method missing
// here gets no answer at all.
const char* const kMethods[] = {"GetJYBKList",   "GetJYJBXXModel", "GetJYKPMXList",     "GetJBBKList",
                                "GetJBXXModel",  "GetJBJGList",    "GetYPBKList",       "GetYPXXList",
                                "GetYPXXListByYPMC", "GetYPXXModel", "GetYPJGList",     "GetYPXXFLList",
                                "GetZZBKList",   "GetZZXXModel",   "GetYDFLList",       "GetYDInfoList",
                                "GetYDXXModel",  "GetYDJGList"};

// The symptoms of the demo list (general health knowledge in plain words), those written in
// full and the changes since the update time are the catalogue's part "symptoms".
const pf::Value& data() { return demo_data::part("symptoms"); }

struct Entry {
    std::string number;
    std::string name;
    Pinyin pinyin;
};

std::string row(const Entry& e) {
    return demo_data::reply("symptom-row", {{"ZZBH", e.number}, {"MC", e.name}, {"QP", e.pinyin.QP}, {"JP", e.pinyin.JP}});
}

// Numbers follow the order of the catalogue: with 3 listed symptoms and 2 feelings, the second
// body part's first feeling is the sixth entry, ZZ0006. Collections are kept by number, so an
// entry inserted in the middle of the catalogue would shift the later numbers and make kept
// collections point to other symptoms.
const std::vector<Entry>& symptoms() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> out;
        int n = 1;
        const auto add = [&](const std::string& name) {
            char number[16];
            std::snprintf(number, sizeof number, "ZZ%04d", n++);
            out.push_back({number, name, pinyinOf(name)});
        };
        for (const std::string& name : demo_data::texts(data(), "symptoms")) add(name);
        // Further symptoms: a part of the body and what is felt there.
        const std::vector<std::string> feelings = demo_data::texts(data(), "feelings");
        for (const std::string& part : demo_data::texts(data(), "bodyParts"))
            for (const std::string& feeling : feelings) add(part + feeling);
        return out;
    }();
    return all;
}

// Whether the request's SearchString is the plain text enciphered for the method.
bool sent(const Request& r, const std::string& method, const std::string& plain) {
    // The match is on the enciphered text as a whole, so the plain text has to equal the
    // application's byte for byte, including the order of JSON keys and the lack of spaces.
    return r.bodyText().find("<SearchString>" + BaiKeNetworkService::searchString(plain, method) + "</SearchString>") !=
           std::string::npos;
}

constexpr const char* kSymptomCollectType = "3";

// The entries collected in this home, by collect type and entry number, with the moment
// each was collected ("yyyy-MM-dd HH:mm").
std::mutex collectionsMutex;
// Callers hold collectionsMutex while they use the returned reference. The map sorts by type and
// then number, both as text, and collectList pages in that order.
std::map<std::pair<std::string, std::string>, std::string>& collections() {
    static std::map<std::pair<std::string, std::string>, std::string> all;
    return all;
}

// The collections are kept in the home's demo state as [type, number, moment] records.
constexpr const char* kCollectionsState = "collections";
// Rewrites the whole map at each call; the caller already holds collectionsMutex, which is not
// recursive, so it must not be locked again here.
void keepCollections() {
    pf::Array records;
    for (const auto& [entry, at] : collections())
        records.push_back(pf::Value(pf::Array{pf::Value(entry.first), pf::Value(entry.second), pf::Value(at)}));
    demo_state::save(kCollectionsState, pf::Value(std::move(records)));
}

std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, demo_data::text(data(), "listed")) + inner);
}

// Tells three requests apart by their search string: the known update time gets the changes only,
// the full request gets every symptom stamped with that update time, and anything else gets no
// rows. The stamps link the steps: the whole list carries kSymptomUpdateTime, the changes carry
// the later changedAt.
std::string symptomList(const Request& r) {
    std::string rows;
    if (sent(r, "GetZZBKList", kSymptomUpdateTime)) {
        // Since the update time: one new symptom and one renamed.
        for (const pf::Value& e : demo_data::list(data(), "changed")) {
            const std::string name = demo_data::text(e, "MC");
            rows += row({demo_data::text(e, "ZZBH"), name, pinyinOf(name)});
        }
        return result("GetZZBKList", demo_data::reply("symptom-list", {{"GXSJ", demo_data::text(data(), "changedAt")}, {"rows", rows}}));
    }
    // Any other search string, such as one made from changedAt, means there is nothing newer, so
    // the reply holds the stamp without rows.
    if (!sent(r, "GetZZBKList", ""))
        return result("GetZZBKList", demo_data::reply("symptom-list", {{"GXSJ", demo_data::text(data(), "changedAt")}}));
    for (const Entry& e : symptoms()) rows += row(e);
    return result("GetZZBKList", demo_data::reply("symptom-list", {{"GXSJ", kSymptomUpdateTime}, {"rows", rows}}));
}

// Finds the symptom by trying each number with both possible users until the enciphered request
// matches. The account number here must be the one the application sends, or its requests find no
// match and come back without a model.
std::string symptomDetail(const Request& r) {
    for (const Entry& e : symptoms()) {
        for (const char* user : {"(null)", "HY20160001"}) {
            const std::string plain = "{\"ZZXXBH\":\"" + e.number + "\",\"UserID\":\"" + user + "\"}";
            if (!sent(r, "GetZZXXModel", plain)) continue;
            // A symptom written in full has its own texts, any other the general ones.
            const pf::Value* texts = &demo_data::member(data(), "general");
            // The pointer starts at the general texts and moves to the symptom's own when the
            // names agree, so the entries in "details" have to be spelt exactly as in the list.
            for (const pf::Value& d : demo_data::list(data(), "details"))
                if (e.name == demo_data::text(d, "name")) texts = &d;
            const auto text = [&](const char* key) {
                // The name is filled in before escaping, so a special character in it is escaped
                // together with the text around it.
                return demo_data::xmlText(demo_data::filled(demo_data::text(*texts, key), "{name}", e.name));
            };
            // "(null)" is the user of a request without an account, for whom nothing counts as
            // collected.
            const bool collected = std::string(user) != "(null)" && isCollected(kSymptomCollectType, e.number);
            return result("GetZZXXModel", demo_data::reply("symptom-detail", {{"JJ", text("JJ")},
                                                                              {"BY", text("BY")},
                                                                              {"FZ", text("FZ")},
                                                                              {"ZD", text("ZD")},
                                                                              {"IsSC", collected ? "1" : "0"}}));
        }
    }
    return result("GetZZXXModel", "");
}



}  // namespace

// Transliterates the name and splits the result at everything that is not a letter. 头痛 becomes
// "tou tong", which gives JP "TT" and QP "toutong". The one lock covers both the transliterator
// and the cache, and the result is returned as a copy.
Pinyin pinyinOf(const std::string& name) {
    static std::mutex mutex;
    static std::unique_ptr<icu::Transliterator> latin;
    // Each name is spelt once a process: the lists spell every entry for every reply.
    static std::map<std::string, Pinyin> spelt;
    std::lock_guard lock(mutex);
    if (auto it = spelt.find(name); it != spelt.end()) return it->second;
    if (!latin) {
        UErrorCode status = U_ZERO_ERROR;
        // The second step takes off the tone marks, so that the loop below sees plain ASCII
        // letters.
        latin.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) latin.reset();
    }
    // The empty result is not cached, so a later call tries to create the transliterator again.
    if (!latin) return {};
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    latin->transliterate(text);
    std::string ascii;
    text.toUTF8String(ascii);
    Pinyin out;
    bool start = true;
    for (char c : ascii) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (start) out.JP += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out.QP += lower;
            start = false;
        } else {
            // A space, digit or other sign ends the syllable, and the next letter is again an
            // initial.
            start = true;
        }
    }
    spelt.emplace(name, out);
    return out;
}

// Needs an entry number and an SFSC of "0" or "1"; otherwise nothing changes and the answer is a
// failure. Removing an entry that is not there still answers success.
std::string collect(const Request& r) {
    const std::string type = r.queryItem("XXLB").value_or(""), number = r.queryItem("XXBH").value_or("");
    const std::string sfsc = r.queryItem("SFSC").value_or("");
    if (number.empty() || (sfsc != "0" && sfsc != "1")) return R"({"success":false})";
    std::lock_guard lock(collectionsMutex);
    // try_emplace leaves an existing entry alone, so collecting twice keeps the first moment.
    if (sfsc == "0") collections().try_emplace({type, number}, pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm"));
    else collections().erase({type, number});
    keepCollections();
    return R"({"success":true})";
}

std::string collectList(const Request& r) {
    std::vector<std::pair<std::pair<std::string, std::string>, std::string>> all;
    {
        std::lock_guard lock(collectionsMutex);
        // Copied under the lock so that the name lookups below run without holding it.
        all.assign(collections().begin(), collections().end());
    }
    int size = 10, page = 1;
    try {
        // PageSize is read first: a bad PageSize leaves both defaults, 10 and 1, while a bad
        // PageIndex keeps the size already read. Zero and negative values become 1.
        size = std::max(1, std::stoi(r.queryItem("PageSize").value_or("10")));
        page = std::max(1, std::stoi(r.queryItem("PageIndex").value_or("1")));
    } catch (...) {
    }
    pf::Array rows;
    const demo_data::PageSpan span = demo_data::pageOf(all.size(), page, size);
    for (std::size_t i = span.from; i < span.to; ++i) {
        const auto& [entry, collectedAt] = all[i];
        const auto& [type, number] = entry;
        // The title comes from the first source that knows the entry; one that none knows shows
        // its number instead.
        std::optional<std::string> title = disease_medicine_demo::nameOf(type, number);
        if (!title) title = gene_search_demo::nameOf(type, number);
        if (!title && type == "4") title = exam_sport_food_demo::sportName(number);
        for (const Entry& e : symptoms())
            if (!title && type == kSymptomCollectType && e.number == number) title = e.name;
        // Only a single digit from 0 to 5 has a kind name of its own; "12" or an empty type takes
        // the general one.
        const int kind = type.size() == 1 && type[0] >= '0' && type[0] <= '5' ? type[0] - '0' : -1;
        const std::string kindName = kind >= 0 ? demo_data::textAt(demo_data::member(data(), "collectKinds"), std::size_t(kind))
                                               : demo_data::text(data(), "collectKindOther");
        // SCCS is a made-up count from the entry's position in the whole list: position 0 gives
        // 12, position 6 gives 12 + 42 % 40 = 14, and it stays between 12 and 51.
        rows.push_back(pf::Value(pf::Dict{{"BKXXLB", pf::Value(type)},
                                          {"XXBH", pf::Value(number)},
                                          {"Title", pf::Value(title.value_or(number))},
                                          {"SCLB", pf::Value(kindName)},
                                          {"SCSJ", pf::Value(collectedAt)},
                                          {"SCCS", pf::Value(std::int64_t(12 + (i * 7) % 40))}}));
    }
    // The records from this page's first on.
    const std::size_t left = span.from < span.to ? all.size() - span.from : 0;
    // Recordcount is not the total: with 23 records and a page starting at index 10 it is 13, and
    // for a page without rows it is 0.
    return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(rows))},
                                              {"Recordcount", pf::Value(std::int64_t(left))}}));
}

// Takes collectionsMutex itself, so it must not be called by code that holds it.
bool isCollected(const std::string& type, const std::string& number) {
    std::lock_guard lock(collectionsMutex);
    return collections().count({type, number}) != 0;
}

// Clears the map first, so that afterwards it holds exactly what the home's state has.
void restoreCollections() {
    std::lock_guard lock(collectionsMutex);
    collections().clear();
    const pf::Value saved = demo_state::load(kCollectionsState);
    for (const pf::Value& record : demo_data::items(saved))
        collections()[{demo_data::textAt(record, 0), demo_data::textAt(record, 1)}] = demo_data::textAt(record, 2);
}

bool answers(const std::string& method) {
    for (const char* m : kMethods)
        if (method == m) return true;
    return false;
}

std::optional<pf::test::LoopbackAnswer> answer(const Request& r) {
    // Each handler returns nothing for a request that is not its own, so the first one that
    // answers wins and the empty result at the end is only the last resort.
    if (auto answered = disease_medicine_demo::answer(r, isCollected)) return answered;
    if (auto answered = exam_sport_food_demo::sportAnswer(r, isCollected)) return answered;
    if (auto answered = gene_search_demo::answer(r, isCollected)) return answered;
    if (!r.header("SOAPAction") || r.path.find("BK_XXCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    if (!answers(method)) return std::nullopt;
    std::string body;
    if (method == "GetZZBKList") body = symptomList(r);
    else if (method == "GetZZXXModel") body = symptomDetail(r);
    else body = result(method, "");
    return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(body), {}, 0};
}

}  // namespace encyclopedia_demo
