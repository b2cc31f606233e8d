/*
 * Hands out the encyclopedia lists, from local tables when these were filled before and otherwise
 * from the service, and reads product replies into records. Symptoms, medicines and JYBK entries
 * share getCached(); the diseases follow the same path with two tables under one pair of keys.
 * Stored rows are given to the caller at once and then refreshed silently, while a first fill
 * waits for the service. User defaults keep each list's update time and stored flag, written only
 * after the rows are, so a failed write is asked for again. The medicine categories are not kept
 * here.
 */
#include "encyclopedia/data/BaiKeCacheTool.h"

#include <memory>
#include <optional>
#include <utility>

#include "encyclopedia/data/BaiKeDataBase.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "services/ServiceStore.h"
#include "services/SoapReply.h"

namespace {

// The user defaults keys of one list. Copies of the pointers travel into background work, so they
// must point to text that lives as long as the program.
struct ListKeys {
    const char* updateTime;
    const char* stored;
};

// A flag that was never written counts as not stored.
bool isStored(const ListKeys& keys) {
    auto flag = pf::UserDefaults::standard().objectForKey(keys.stored);
    return flag && flag->boolValue();
}

// After the rows of a reply were written: the reply's update time (removed when it had
// none) and, for a first fill, the stored flag.
void rememberWrite(const ListKeys& keys, const std::optional<std::string>& GXSJ, bool firstFill) {
    auto& defaults = pf::UserDefaults::standard();
    if (GXSJ) defaults.setObject(pf::Value(*GXSJ), keys.updateTime);
    else defaults.removeObjectForKey(keys.updateTime);
    // A refresh leaves the flag alone, since it only runs when the flag is already set.
    if (firstFill) defaults.setObject(pf::Value(true), keys.stored);
    defaults.synchronize();
}

// A missing time gives "", the same value that a first fill sends.
std::string storedUpdateTime(const ListKeys& keys) {
    return pf::UserDefaults::standard().stringForKey(keys.updateTime).value_or("");
}

// The row writes of this file all go through here, so callers get their list without waiting for
// the tables.
void inBackground(std::function<void()> work) { pf::SerialQueue::global().async(std::move(work)); }

// One list kept in one table.
template <class Record>
struct CachedList {
    ListKeys keys;
    // Whether a first fill's reply posts "removeNetView"; a refresh does not post it.
    bool postsRemoveNetView;
    std::function<std::vector<Record>()> readAll;
    // Writes a first fill. Like replaceRows it returns false on failure, and then neither time nor
    // flag is touched.
    std::function<bool(const std::vector<Record>&)> insertInTransaction;
    std::function<bool(const std::vector<Record>&)> replaceRows;
    std::function<void(const std::string& GXSJ, BaiKeNetworkService::ListDone<Record>)> send;
};

// Needs both rows and the stored flag to answer from the table. Rows without the flag, as when the
// program ended between the write and rememberWrite(), lead to a full fetch. With stored rows done
// is called before this function returns, so whatever it uses must be ready.
template <class Record>
void getCached(const CachedList<Record>& cached, BaiKeCacheTool::Done<Record> done) {
    auto stored = cached.readAll();
    if (!stored.empty() && isStored(cached.keys)) {
        if (done) done(std::move(stored));
        // cached is captured by value because the reply comes after this call has ended. done is
        // not passed on: the caller has its rows, and refreshed ones are seen at the next read.
        cached.send(storedUpdateTime(cached.keys), [cached](ServiceResult<BaiKeListReply<Record>> result) {
            BaiKeListReply<Record>* r = result.value();
            // A failed or empty refresh keeps the table and the old time, so the next call asks
            // from the same point.
            if (!r || r->rows.empty()) return;
            auto rows = std::move(r->rows);
            const auto GXSJ = r->GXSJ;
            inBackground([cached, rows = std::move(rows), GXSJ] {
                // The time moves on only with the rows. If the table is at T1 and writing the
                // reply for T2 fails, the next request still sends T1 and the changes are not
                // skipped.
                if (cached.replaceRows(rows)) rememberWrite(cached.keys, GXSJ, false);
            });
        });
        return;
    }
    cached.send("", [cached, done](ServiceResult<BaiKeListReply<Record>> result) {
        // A reply that came ends the progress, whatever it held.
        if (cached.postsRemoveNetView && !result.transportError()) ServiceStore::postNotification("removeNetView");
        BaiKeListReply<Record>* r = result.value();
        if (!r) {
            // The failure is handed on under the caller's result type, so it can still tell a lost
            // sign-in from a lost connection.
            if (done) done(result.template failureAs<std::vector<Record>>());
            return;
        }
        const auto GXSJ = r->GXSJ;
        auto rows = std::move(r->rows);
        // done gets a copy, as the rows are still needed for the write, and gets it first, so the
        // screen does not depend on the write.
        if (done) done(rows);
        // An empty list reaches the caller but sets no flag, so the next call is a first fill
        // again.
        if (rows.empty()) return;
        inBackground([cached, rows = std::move(rows), GXSJ] {
            if (cached.insertInTransaction(rows)) rememberWrite(cached.keys, GXSJ, true);
        });
    });
}

}  // namespace

namespace {
// The products as the reply's reader hears them.
struct ProductRows final : pf::XmlFieldSink {
    // The last element is the row being read. field() and dropRow() work on it, so row() must have
    // been called before either.
    std::vector<YPBKProductModel> products;
    void row(std::string_view) override { products.emplace_back(); }
    void dropRow() override { products.pop_back(); }
    // Rows gathered so far are thrown away, so that a second reading does not add them twice.
    void restart() override { products.clear(); }
    void field(std::string_view name, std::string_view text) override {
        // Names not listed below are ignored, and a field that does not come leaves the model's
        // default.
        YPBKProductModel& p = products.back();
        if (name == "YPBH") p.YPBH = std::string(text);
        else if (name == "YPMC") p.YPMC = std::string(text);
        else if (name == "GSMC") p.GSMC = std::string(text);
        else if (name == "TPLJ") p.TPLJ = std::string(text);
        else if (name == "OTC") p.OTC = pf::Text::integerValue(text);
        else if (name == "SFJY") p.SFJY = pf::Text::integerValue(text);
        else if (name == "XY") p.XY = pf::Text::integerValue(text);
        else if (name == "YB") p.YB = pf::Text::integerValue(text);
    }
};
}  // namespace

// Rows are collected while the reply is judged, but they are returned only if it passes both
// checks; a failure drops those already read.
ServiceResult<std::vector<YPBKProductModel>> BaiKeCacheTool::readProductPage(const pf::Bytes& data, const char* method) {
    ProductRows rows;
    ServiceResult<pf::Value> judged = SoapReply::eachJudgedRow(data, method, "YPXXInfoList", "BK_YPXXInfo", rows,
                                                               reply_contracts::kEncyclopedia);
    if (!judged) return judged.failureAs<std::vector<YPBKProductModel>>();
    // A page without products is the end of the list; a lost sign-in is no answer.
    if (auto lost = BaiKeNetworkService::lostSignInOf(data)) return std::move(*lost);
    // The move is written out because a member of a local object would otherwise be copied on
    // return.
    return std::move(rows.products);
}

// Reads the same rows by way of a value tree. An unreadable reply gives an empty list, which the
// caller can't tell from a page without products.
std::vector<YPBKProductModel> BaiKeCacheTool::readProductsFromTree(const pf::Bytes& data, const char* method) {
    const auto result = SoapReply::resultOf(data, method, {"BK_YPXXInfo"});
    return result ? productsOf(*result) : std::vector<YPBKProductModel>{};
}

std::vector<YPBKProductModel> BaiKeCacheTool::productsOf(const pf::Value& result) {
    return recordsOf<YPBKProductModel>(&result, "YPXXInfoList", "BK_YPXXInfo");
}

// A single row may stand as a dictionary by itself and several as an array; both come out as a
// list of pointers. An array of dictionary, text, dictionary gives two, and a missing level gives
// none. The pointers lead into result, which must outlive them.
std::vector<const pf::Value*> BaiKeCacheTool::rowsOf(const pf::Value* result, const char* list, const char* row) {
    std::vector<const pf::Value*> out;
    const pf::Value* l = result ? result->get(list) : nullptr;
    const pf::Value* rows = l ? l->get(row) : nullptr;
    if (!rows) return out;
    if (rows->isDict()) {
        out.push_back(rows);
    } else if (const pf::Array* array = rows->array()) {
        for (const pf::Value& v : *array)
            if (v.isDict()) out.push_back(&v);
    }
    return out;
}

std::vector<YPBKItemModel> BaiKeCacheTool::readYPBKList(const pf::Bytes& data) {
    const auto result = SoapReply::resultOf(data, "GetYPBKList", {"BK_YPXXX"});
    // A reply without a readable result is passed on as null.
    return recordsOf<YPBKItemModel>(result ? &*result : nullptr, "YPXXList", "BK_YPXXX");
}

// The braces fill CachedList by position, so they must keep the order of its fields. store is
// captured by reference and used in later background work, which relies on the shared instance
// staying alive.
void BaiKeCacheTool::getZZBKListSuccess(Done<ZZBKItemModel> done) {
    auto& store = ZZBKDataBase::sharedInstance();
    getCached<ZZBKItemModel>(
        {{kZZBKUpdateTime, kZZBKStored}, false,
         [&store] { return store.getZZBKList(); },
         [&store](const auto& list) { return store.useTransactionInsertZZBKListWithArray(list); },
         [&store](const auto& list) { return store.replaceZZBKListWithArray(list); },
         [](const std::string& GXSJ, BaiKeNetworkService::ListDone<ZZBKItemModel> read) {
             BaiKeNetworkService::shareNetworkService().getZZBKListWithGXSJ(GXSJ, std::move(read));
         }},
        std::move(done));
}

void BaiKeCacheTool::getYPBKListSuccess(Done<YPBKItemModel> done) {
    auto& store = YPBKDataBase::sharedInstance();
    getCached<YPBKItemModel>(
        {{kYPBKUpdateTime, kYPBKStored}, true,
         [&store] { return store.getYPBKList(); },
         [&store](const auto& list) { return store.useTransactionInsertYPBKListWithArray(list); },
         [&store](const auto& list) { return store.replaceYPBKListWithArray(list); },
         [](const std::string& GXSJ, BaiKeNetworkService::ListDone<YPBKItemModel> read) {
             BaiKeNetworkService::shareNetworkService().getYPBKListWithGXSJ(GXSJ, "YPXX", std::move(read));
         }},
        std::move(done));
}

void BaiKeCacheTool::getJYBKListSuccess(Done<JYBKItemModel> done) {
    auto& store = JYBKDataBase::sharedInstance();
    getCached<JYBKItemModel>(
        {{kJYBKUpdateTime, kJYBKStored}, false,
         [&store] { return store.getJYBKList(); },
         [&store](const auto& list) { return store.useTransactionInsertJYBKListWithArray(list); },
         [&store](const auto& list) { return store.replaceJYBKListWithArray(list); },
         [](const std::string& GXSJ, BaiKeNetworkService::ListDone<JYBKItemModel> read) {
             BaiKeNetworkService::shareNetworkService().getJYBKListWithGXSJ(GXSJ, "JYJB", std::move(read));
         }},
        std::move(done));
}

// The getCached() path for two tables filled by one reply. They share one time and one flag, so
// they must be written together.
void BaiKeCacheTool::getJBBKListSuccess(ServiceCallback<DiseaseLists> done) {
    // Static, so the callbacks below can use it after this call has ended without capturing it.
    static const ListKeys keys{kJBBKUpdateTime, kJBBKStored};
    auto& diseases = JBBKDataBase::sharedInstance();
    auto& categories = JBBKFLDataBase::sharedInstance();
    auto storedDiseases = diseases.getJBBKList();
    auto storedCategories = categories.getJBBKFLList();
    auto& service = BaiKeNetworkService::shareNetworkService();
    // One empty table is enough to fetch both lists anew, as the shared time can't describe them
    // separately.
    if (!storedDiseases.empty() && !storedCategories.empty() && isStored(keys)) {
        if (done) done(DiseaseLists{std::move(storedDiseases), std::move(storedCategories)});
        service.getJBBKListWithGXSJ(storedUpdateTime(keys), "", [](ServiceResult<BaiKeDiseaseListReply> result) {
            BaiKeDiseaseListReply* r = result.value();
            // Only a reply with both lists empty is dropped; with one of them filled, both writes
            // are still made.
            if (!r || (r->diseases.empty() && r->categories.empty())) return;
            inBackground([rows = std::move(r->diseases), groups = std::move(r->categories), GXSJ = r->GXSJ] {
                // If the categories can't be written the diseases are not tried, and the old time
                // stays, so the next refresh asks for both again.
                const bool written = JBBKFLDataBase::sharedInstance().replaceJBBKFLListWithArray(groups) &&
                                     JBBKDataBase::sharedInstance().replaceJBBKListWithArray(rows);
                if (written) rememberWrite(keys, GXSJ, false);
            });
        });
        return;
    }
    service.getJBBKListWithGXSJ("", "", [done](ServiceResult<BaiKeDiseaseListReply> result) {
        if (!result.transportError()) ServiceStore::postNotification("removeNetView");
        BaiKeDiseaseListReply* r = result.value();
        if (!r) {
            if (done) done(result.failureAs<DiseaseLists>());
            return;
        }
        // Copies go to the caller because the lists are moved into the background write below.
        if (done) done(DiseaseLists{r->diseases, r->categories});
        if (r->diseases.empty() && r->categories.empty()) return;
        inBackground([rows = std::move(r->diseases), groups = std::move(r->categories), GXSJ = r->GXSJ] {
            // The categories row by row (their store has no transaction), then the diseases in one.
            const bool written = JBBKFLDataBase::sharedInstance().replaceJBBKFLListWithArray(groups) &&
                                 JBBKDataBase::sharedInstance().useTransactionInsertJBBKListWithArray(rows);
            if (written) rememberWrite(keys, GXSJ, true);
        });
    });
}

// No table is read or written here: each call asks the service, and its result, failure included,
// goes to done unchanged.
void BaiKeCacheTool::getYPXXFLListSuccess(Done<YPBKFLModel> done) {
    BaiKeNetworkService::shareNetworkService().getYPXXFLListWithSuccess(
        [done](ServiceResult<std::vector<YPBKFLModel>> result) {
            if (done) done(std::move(result));
        });
}

// Reads the table only. After a first fill the rows are written in the background, so they may not
// be here yet when getJBBKListSuccess() has just answered.
std::vector<JBBKItemModel> BaiKeCacheTool::getJBBKFLItemArrayWithJBFLBH(const std::string& JBFLBH) {
    return JBBKDataBase::sharedInstance().getJBBKListWithJBFLBH(JBFLBH);
}
