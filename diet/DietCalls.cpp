/*
 * Turns the raw replies of the diet service into typed records. Each function passes its
 * parameters on to one service method along with a reader that picks the records out of the
 * result, and the caller's callback gets the typed result or the failure. The list calls go
 * through readingList, which does not judge the reply's status, while the single records use
 * readingInto and the yes-or-no actions accepting. The two keyword lists also keep their last
 * records in user defaults, to stand in when a later request fails.
 */
#include "diet/DietCalls.h"

#include <functional>
#include <utility>

#include "diet/DietReply.h"
#include "platform/core/UserDefaults.h"

namespace diet::calls {

namespace {

NetworkService& service() { return NetworkService::shareNetworkService(); }

// A list reply read: any result of the method is the list (its status is not looked at).
template <class T, class Read>
NetworkService::DietDone readingList(ServiceCallback<T> done, Read read) {
    return [done = std::move(done), read = std::move(read)](ServiceResult<pf::Value> reply) {
        // The reader runs on a result only; a failure reaches done as it came, which keptList
        // relies on to notice it.
        done(std::move(reply).map(read));
    };
}

// The records of a list element of a result, as a field table reads them.
template <class Record>
std::vector<Record> listOf(const pf::Value& result, std::string_view list, std::string_view record) {
    // Lists come two levels deep, such as SWXXList holding YYCF_SWXX. If either level is missing
    // the answer is an empty list, not a failure.
    const pf::Value* holder = result.get(list);
    const pf::Value* records = holder ? holder->get(record) : nullptr;
    return records ? KeyValueFiller::fillList<Record>(*records) : std::vector<Record>{};
}

// Whether a list reply's records are kept for a later failure.
using KeepRule = std::function<bool(const pf::Array& records)>;

// A keyword list kept in user defaults: the records of a reply the rule keeps are kept as they
// came, and handed over in place of a failure when there are some (a kept list without records
// shows nothing: the failure is told). list and record name elements (texts that last).
template <class Record>
NetworkService::DietDone keptList(const char* list, const char* record, std::string storeKey, KeepRule keep,
                                  ServiceCallback<std::vector<Record>> done) {
    return readingList<std::vector<Record>>(
        [done, storeKey](ServiceResult<std::vector<Record>> result) {
            if (!result) {
                // An absent or empty kept list falls through, so the caller is told of the failure
                // itself. When records are kept, the caller sees a success and cannot tell that
                // they are old.
                if (auto kept = pf::UserDefaults::standard().arrayForKey(storeKey); kept && !kept->empty())
                    return done(KeyValueFiller::fillList<Record>(pf::Value(std::move(*kept))));
            }
            done(std::move(result));
        },
        [list, record, storeKey, keep](const pf::Value& result) {
            const pf::Array records = DietReply::records(result, list, record);
            // This step runs before done sees the result, so a good reply is stored by the time
            // the caller has it. The rule governs storing alone: records it turns down are still
            // handed over.
            if (keep(records)) {
                auto& defaults = pf::UserDefaults::standard();
                // The raw records are stored, not the filled ones, so that kept and fresh lists
                // pass through the same field table.
                defaults.setObject(pf::Value(records), storeKey);
                defaults.synchronize();
            }
            return KeyValueFiller::fillList<Record>(pf::Value(records));
        });
}

}  // namespace

void categories(const std::string& FLDH, ServiceCallback<std::vector<FoodCategory>> done) {
    service().getFLDetailResultsWithFLDH(FLDH, readingList(std::move(done), [](const pf::Value& r) {
        return listOf<FoodCategory>(r, "FLXXList", "YYCF_FLXX");
    }));
}

void foods(const std::string& params, bool byKeyword, ServiceCallback<std::vector<Food>> done) {
    // The reader is made once for both routes; just one of the branches below runs, so it can be
    // moved into either.
    auto read = readingList(std::move(done),
                            [](const pf::Value& r) { return listOf<Food>(r, "SWXXList", "YYCF_SWXX"); });
    if (byKeyword)
        service().getSWXXListByGJZParams(params, std::move(read));
    else
        service().getSWXXListWithParams(params, std::move(read));
}

void searchStart(const std::string& params, bool byKeyword, ServiceCallback<SearchStart> done) {
    auto read = readingList(std::move(done),
                            [](const pf::Value& r) { return KeyValueFiller::fill<SearchStart>(r); });
    if (byKeyword)
        service().getFLListByGJZWithParams(params, std::move(read));
    else
        service().getFLListWithParams(params, std::move(read));
}

void collectedFoods(const std::string& params, ServiceCallback<std::vector<Food>> done) {
    service().GetSCSWXXListWithSearchString(params, readingList(std::move(done), [](const pf::Value& r) {
        return listOf<Food>(r, "SWXXList", "YYCF_SWXX");
    }));
}

void meals(const std::string& day, const Text& HYBH, ServiceCallback<std::vector<Meal>> done) {
    service().getSYJLResultsWithDate(day, HYBH, readingList(std::move(done), [](const pf::Value& r) {
        return listOf<Meal>(r, "SYJLList", "YYCF_SYJL");
    }));
}

void recipe(const std::string& params, ServiceCallback<RecipeDetail> done) {
    service().getSPXXDetailParams(params, readingInto(std::move(done), [](const pf::Value& r) {
        RecipeDetail detail;
        // A reply without SPXXModel leaves a default recipe, and the call still succeeds with
        // whatever materials were found.
        if (const pf::Value* model = r.get("SPXXModel")) detail.SPXXModel = KeyValueFiller::fill<Recipe>(*model);
        detail.SCXXList.rows = listOf<Food>(r, "SCXXList", "YYCF_SWXX");
        return detail;
    }));
}

void material(const std::string& params, ServiceCallback<Material> done) {
    service().getSCXXResultsWithSearchString(params, readingInto(std::move(done), [](const pf::Value& r) {
        const pf::Value* record = r.get("SCXX");
        // Unlike a recipe, a material must be there: when SCXX is missing or is not a dictionary,
        // the caller gets a refusal built from the reply instead of a blank record.
        if (record && record->isDict()) return ServiceResult<Material>(KeyValueFiller::fill<Material>(*record));
        return ServiceResult<Material>(ServiceRefusal::unjudged(std::nullopt, r));
    }));
}

void searchKeywords(const std::string& storeKey, bool keepEmpty, ServiceCallback<std::vector<Keyword>> done) {
    // With keepEmpty an empty reply overwrites the store, so a later failure is reported. Without
    // it, ten keywords kept earlier survive an empty reply and are shown at the next failure; the
    // empty reply itself still reaches the caller as an empty list.
    auto kept = [keepEmpty](const pf::Array& records) { return keepEmpty || !records.empty(); };
    service().getCXGJZListWithSuccess(keptList<Keyword>("GJZList", "YYCF_QJGJZ", storeKey, kept, std::move(done)));
}

void efficacyGroups(const std::string& storeKey, ServiceCallback<std::vector<KeywordGroup>> done) {
    // Empty replies are not stored here, so the last groups that came with records remain the
    // fallback.
    auto brought = [](const pf::Array& records) { return !records.empty(); };
    service().getCXLBListWithSuccess(
        keptList<KeywordGroup>("CXLBList", "YYCF_CXGJZLB", storeKey, brought, std::move(done)));
}

void recordMeal(const std::string& FLDH, const Text& HYBH, const std::string& SWBH, const std::string& CB,
                const std::string& SYRQ, ServiceCallback<Accepted> done) {
    service().addSYJLResultsWithFLDH(FLDH, HYBH, SWBH, CB, SYRQ, accepting(std::move(done)));
}

void collect(const std::string& FLDH, const Text& HYBH, const std::string& SWBH, const std::string& SFSC,
             ServiceCallback<Accepted> done) {
    service().getSWSCResultsWithFLDH(FLDH, HYBH, SWBH, SFSC, accepting(std::move(done)));
}

void shareLink(const Text& Date, const Text& SWBH, const Text& HYBH, const std::string& type,
               ServiceCallback<ShareLink> done) {
    // The link's fields lie directly in the result, so the whole result is read as one record.
    service().getShareResultsWithDate(Date, SWBH, HYBH, type, readingInto(std::move(done), [](const pf::Value& r) {
        return KeyValueFiller::fill<ShareLink>(r);
    }));
}

}  // namespace diet::calls
