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
#include "services/SoapRowPass.h"

namespace {

template <class Record>
using Fields = std::vector<std::pair<const char*, BaiKeText Record::*>>;

template <class Record>
std::vector<Record> recordsOf(const pf::Value* result, const char* list, const char* row, const Fields<Record>& fields) {
    const auto rows = BaiKeCacheTool::rowsOf(result, list, row);
    std::vector<Record> out;
    out.reserve(rows.size());
    for (const pf::Value* r : rows) {
        Record record;
        for (const auto& [name, field] : fields) record.*field = r->text(name);
        out.push_back(std::move(record));
    }
    return out;
}

const Fields<ZZBKItemModel> kZZBKFields = {
    {"ZZBH", &ZZBKItemModel::ZZBH}, {"MC", &ZZBKItemModel::MC}, {"JP", &ZZBKItemModel::JP}, {"QP", &ZZBKItemModel::QP}};
const Fields<YPBKItemModel> kYPBKFields = {{"YPBH", &YPBKItemModel::YPXXBH},
                                           {"YPMC", &YPBKItemModel::YPXXMC},
                                           {"JP", &YPBKItemModel::JP},
                                           {"QP", &YPBKItemModel::QP},
                                           {"YPXXFLBH", &YPBKItemModel::YPXXFLBH}};
const Fields<JBBKItemModel> kJBBKFields = {{"JBBH", &JBBKItemModel::JBBH},
                                           {"JBMC", &JBBKItemModel::JBMC},
                                           {"JP", &JBBKItemModel::JP},
                                           {"QP", &JBBKItemModel::QP},
                                           {"JBFLBH", &JBBKItemModel::JBFLBH}};
const Fields<JBBKFLItemModel> kJBBKFLFields = {
    {"JBFLBH", &JBBKFLItemModel::JBFLBH}, {"JBFLMC", &JBBKFLItemModel::JBFLMC}, {"TBLJ", &JBBKFLItemModel::TPLJ}};
const Fields<JYBKItemModel> kJYBKFields = {
    {"JYJBBH", &JYBKItemModel::JYJBBH}, {"JYJBMC", &JYBKItemModel::JYJBMC}, {"JYJBFLBH", &JYBKItemModel::JYJBFLBH}};

struct ListKeys {
    const char* updateTime;
    const char* stored;
};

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
    if (firstFill) defaults.setObject(pf::Value(true), keys.stored);
    defaults.synchronize();
}

std::string storedUpdateTime(const ListKeys& keys) {
    return pf::UserDefaults::standard().stringForKey(keys.updateTime).value_or("");
}

void inBackground(std::function<void()> work) { pf::SerialQueue::global().async(std::move(work)); }

// One list kept in one table.
template <class Record>
struct CachedList {
    const char* method;
    const char* list;
    const char* row;
    const Fields<Record>* fields;
    ListKeys keys;
    bool postsRemoveNetView;
    std::function<std::vector<Record>()> readAll;
    std::function<bool(const std::vector<Record>&)> insertInTransaction;
    std::function<bool(const std::vector<Record>&)> replaceRows;
    std::function<void(const std::string& GXSJ, BaiKeNetworkService::Success, BaiKeNetworkService::Failure)> send;
};

template <class Record>
void getCached(const CachedList<Record>& cached, BaiKeCacheTool::Success<Record> success,
               BaiKeCacheTool::Failure failure) {
    auto stored = cached.readAll();
    if (!stored.empty() && isStored(cached.keys)) {
        success(stored);
        cached.send(
            storedUpdateTime(cached.keys),
            [cached](const pf::HttpResponse&, const pf::Bytes& data) {
                const auto result = SoapReply::resultOf(data, cached.method, {cached.row});
                const pf::Value* r = result ? &*result : nullptr;
                auto rows = recordsOf<Record>(r, cached.list, cached.row, *cached.fields);
                if (rows.empty()) return;
                const auto GXSJ = r->text("GXSJ");
                inBackground([cached, rows = std::move(rows), GXSJ] {
                    if (cached.replaceRows(rows)) rememberWrite(cached.keys, GXSJ, false);
                });
            },
            [](const pf::HttpError&, const pf::HttpResponse*) {});
        return;
    }
    cached.send(
        "",
        [cached, success](const pf::HttpResponse&, const pf::Bytes& data) {
            const auto result = SoapReply::resultOf(data, cached.method, {cached.row});
            const pf::Value* r = result ? &*result : nullptr;
            const auto GXSJ = r ? r->text("GXSJ") : std::nullopt;
            if (cached.postsRemoveNetView) ServiceStore::postNotification("removeNetView");
            auto rows = recordsOf<Record>(r, cached.list, cached.row, *cached.fields);
            success(rows);
            if (rows.empty()) return;
            inBackground([cached, rows = std::move(rows), GXSJ] {
                if (cached.insertInTransaction(rows)) rememberWrite(cached.keys, GXSJ, true);
            });
        },
        [failure](const pf::HttpError& error, const pf::HttpResponse*) {
            if (failure) failure(error);
        });
}

}  // namespace

namespace {
long long wholeNumber(const BaiKeText& text) { return text ? pf::Text::integerValue(*text) : 0; }
}  // namespace

namespace {
// The products as the row pass reads them.
struct ProductRows final : SoapRowPass::Rows {
    std::vector<YPBKProductModel> products;
    void row() override { products.emplace_back(); }
    void field(std::string_view name, std::string_view text) override {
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

std::vector<YPBKProductModel> BaiKeCacheTool::readProducts(const pf::Bytes& data, const char* method) {
    ProductRows rows;
    if (SoapRowPass::read(data, method, "YPXXInfoList", "BK_YPXXInfo", rows).parsed) return std::move(rows.products);
    // A reply the pass refuses (a record with characters XML cannot carry, say): the reply
    // reader leaves such records out and reads the others.
    return readProductsFromTree(data, method);
}

std::vector<YPBKProductModel> BaiKeCacheTool::readProductsFromTree(const pf::Bytes& data, const char* method) {
    const auto result = SoapReply::resultOf(data, method, {"BK_YPXXInfo"});
    const auto rows = rowsOf(result ? &*result : nullptr, "YPXXInfoList", "BK_YPXXInfo");
    std::vector<YPBKProductModel> out;
    out.reserve(rows.size());
    for (const pf::Value* r : rows) {
        YPBKProductModel p;
        p.YPBH = r->text("YPBH");
        p.YPMC = r->text("YPMC");
        p.GSMC = r->text("GSMC");
        p.TPLJ = r->text("TPLJ");
        p.OTC = wholeNumber(r->text("OTC"));
        p.SFJY = wholeNumber(r->text("SFJY"));
        p.XY = wholeNumber(r->text("XY"));
        p.YB = wholeNumber(r->text("YB"));
        out.push_back(std::move(p));
    }
    return out;
}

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
    return recordsOf<YPBKItemModel>(result ? &*result : nullptr, "YPXXList", "BK_YPXXX", kYPBKFields);
}

void BaiKeCacheTool::getZZBKListSuccess(Success<ZZBKItemModel> success, Failure failure) {
    auto& store = ZZBKDataBase::sharedInstance();
    getCached<ZZBKItemModel>(
        {"GetZZBKList", "ZZXXList", "BK_ZZXX", &kZZBKFields, {kZZBKUpdateTime, kZZBKStored}, false,
         [&store] { return store.getZZBKList(); },
         [&store](const auto& list) { return store.useTransactionInsertZZBKListWithArray(list); },
         [&store](const auto& list) { return store.replaceZZBKListWithArray(list); },
         [](const std::string& GXSJ, auto ok, auto fail) {
             BaiKeNetworkService::shareNetworkService().getZZBKListWithGXSJ(GXSJ, std::move(ok), std::move(fail));
         }},
        std::move(success), std::move(failure));
}

void BaiKeCacheTool::getYPBKListSuccess(Success<YPBKItemModel> success, Failure failure) {
    auto& store = YPBKDataBase::sharedInstance();
    getCached<YPBKItemModel>(
        {"GetYPBKList", "YPXXList", "BK_YPXXX", &kYPBKFields, {kYPBKUpdateTime, kYPBKStored}, true,
         [&store] { return store.getYPBKList(); },
         [&store](const auto& list) { return store.useTransactionInsertYPBKListWithArray(list); },
         [&store](const auto& list) { return store.replaceYPBKListWithArray(list); },
         [](const std::string& GXSJ, auto ok, auto fail) {
             BaiKeNetworkService::shareNetworkService().getYPBKListWithGXSJ(GXSJ, "YPXX", std::move(ok),
                                                                            std::move(fail));
         }},
        std::move(success), std::move(failure));
}

void BaiKeCacheTool::getJYBKListSuccess(Success<JYBKItemModel> success, Failure failure) {
    auto& store = JYBKDataBase::sharedInstance();
    getCached<JYBKItemModel>(
        {"GetJYBKList", "JYJBList", "BK_JYJBXX", &kJYBKFields, {kJYBKUpdateTime, kJYBKStored}, false,
         [&store] { return store.getJYBKList(); },
         [&store](const auto& list) { return store.useTransactionInsertJYBKListWithArray(list); },
         [&store](const auto& list) { return store.replaceJYBKListWithArray(list); },
         [](const std::string& GXSJ, auto ok, auto fail) {
             BaiKeNetworkService::shareNetworkService().getJYBKListWithGXSJ(GXSJ, "JYJB", std::move(ok),
                                                                            std::move(fail));
         }},
        std::move(success), std::move(failure));
}

void BaiKeCacheTool::getJBBKListSuccess(
    std::function<void(const std::vector<JBBKItemModel>&, const std::vector<JBBKFLItemModel>&)> success,
    Failure failure) {
    static const ListKeys keys{kJBBKUpdateTime, kJBBKStored};
    auto& diseases = JBBKDataBase::sharedInstance();
    auto& categories = JBBKFLDataBase::sharedInstance();
    auto storedDiseases = diseases.getJBBKList();
    auto storedCategories = categories.getJBBKFLList();
    auto read = [](const pf::Bytes& data) {
        auto result = SoapReply::resultOf(data, "GetJBBKList", {"BK_JBXX", "BK_JBFL"});
        const pf::Value* r = result ? &*result : nullptr;
        return std::make_tuple(recordsOf<JBBKItemModel>(r, "JBXXList", "BK_JBXX", kJBBKFields),
                               recordsOf<JBBKFLItemModel>(r, "JBFLList", "BK_JBFL", kJBBKFLFields),
                               r ? r->text("GXSJ") : std::nullopt);
    };
    auto& service = BaiKeNetworkService::shareNetworkService();
    if (!storedDiseases.empty() && !storedCategories.empty() && isStored(keys)) {
        success(storedDiseases, storedCategories);
        service.getJBBKListWithGXSJ(
            storedUpdateTime(keys), "",
            [read](const pf::HttpResponse&, const pf::Bytes& data) {
                auto [rows, groups, GXSJ] = read(data);
                if (rows.empty() && groups.empty()) return;
                inBackground([rows = std::move(rows), groups = std::move(groups), GXSJ = GXSJ] {
                    const bool written = JBBKFLDataBase::sharedInstance().replaceJBBKFLListWithArray(groups) &&
                                         JBBKDataBase::sharedInstance().replaceJBBKListWithArray(rows);
                    if (written) rememberWrite(keys, GXSJ, false);
                });
            },
            [](const pf::HttpError&, const pf::HttpResponse*) {});
        return;
    }
    service.getJBBKListWithGXSJ(
        "", "",
        [read, success](const pf::HttpResponse&, const pf::Bytes& data) {
            auto [rows, groups, GXSJ] = read(data);
            ServiceStore::postNotification("removeNetView");
            success(rows, groups);
            if (rows.empty() && groups.empty()) return;
            inBackground([rows = std::move(rows), groups = std::move(groups), GXSJ = GXSJ] {
                // The categories row by row (their store has no transaction), then the diseases in one.
                const bool written = JBBKFLDataBase::sharedInstance().replaceJBBKFLListWithArray(groups) &&
                                     JBBKDataBase::sharedInstance().useTransactionInsertJBBKListWithArray(rows);
                if (written) rememberWrite(keys, GXSJ, true);
            });
        },
        [failure](const pf::HttpError& error, const pf::HttpResponse*) {
            if (failure) failure(error);
        });
}

void BaiKeCacheTool::getYPXXFLListSuccess(Success<YPBKFLModel> success, Failure failure) {
    BaiKeNetworkService::shareNetworkService().getYPXXFLListWithSuccess(
        [success](const pf::HttpResponse&, const pf::Bytes& data) {
            const auto result = SoapReply::resultOf(data, "GetYPXXFLList", {"BK_YPFL"});
            std::vector<YPBKFLModel> categories;
            for (const pf::Value* row : rowsOf(result ? &*result : nullptr, "YPFLList", "BK_YPFL")) {
                YPBKFLModel category{row->text("YPFLBH"), row->text("YPFLMC"), {}};
                for (const pf::Value* sub : rowsOf(row, "YPXXFLList", "BK_YPXXFL"))
                    category.itemArray.push_back({sub->text("YPXXFLBH"), sub->text("YPXXFLMC"), sub->text("YPFLBH")});
                categories.push_back(std::move(category));
            }
            success(categories);
        },
        [failure](const pf::HttpError& error, const pf::HttpResponse*) {
            if (failure) failure(error);
        });
}

std::vector<JBBKItemModel> BaiKeCacheTool::getJBBKFLItemArrayWithJBFLBH(const std::string& JBFLBH) {
    return JBBKDataBase::sharedInstance().getJBBKListWithJBFLBH(JBFLBH);
}
