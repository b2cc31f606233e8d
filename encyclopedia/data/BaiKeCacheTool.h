#pragma once
// The four entry lists of the encyclopedias for the list screens (symptoms, medicines,
// diseases with their categories, gene diseases). Once a list has been stored whole, the
// screen gets the stored rows at once and the cache asks the web service in the background
// for the entries changed since the stored update time, which replace their stored rows
// (the next opening shows them); until then it fetches the whole list, hands it over and
// stores it in one transaction. The stored flag and the update time are written only after
// their rows were written. The cache always answers a fetch, through one callback: a reply
// of the method without rows is a success with empty lists; a failed exchange, or a reply
// that is none of the method's (a fault, a gateway's page, a text that is no XML), a
// failure, which neither fills the store nor marks it stored. It also fetches the medicine
// category tree (not stored, answered the same way) and reads the stored diseases of a category. Callbacks run on
// the main thread; the store writes run on the background queue.
#include <functional>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeItemModels.h"
#include "foundation/KeyValueFiller.h"
#include "platform/core/Value.h"
#include "platform/net/HttpRequestOperation.h"
#include "services/ServiceResult.h"

class BaiKeCacheTool {
public:
    template <class Record>
    using Done = ServiceCallback<std::vector<Record>>;
    // The diseases and their categories, as one reply brings them.
    struct DiseaseLists {
        std::vector<JBBKItemModel> diseases;
        std::vector<JBBKFLItemModel> categories;
    };

    // The user-defaults keys of the lists.
    static constexpr const char* kZZBKUpdateTime = "key_zzbk_gxsj";
    static constexpr const char* kZZBKStored = "key_zzbk_sfcr";
    static constexpr const char* kYPBKUpdateTime = "key_ypbk_gxsj";
    static constexpr const char* kYPBKStored = "key_ypbk_sfcr";
    static constexpr const char* kJBBKUpdateTime = "key_jbbk_gxsj";
    static constexpr const char* kJBBKStored = "key_jbbk_sfcr";
    static constexpr const char* kJYBKUpdateTime = "key_jybk_gxsj";
    static constexpr const char* kJYBKStored = "key_jybk_sfcr";

    static void getZZBKListSuccess(Done<ZZBKItemModel> done);
    static void getYPBKListSuccess(Done<YPBKItemModel> done);
    static void getJYBKListSuccess(Done<JYBKItemModel> done);
    static void getJBBKListSuccess(ServiceCallback<DiseaseLists> done);
    static void getYPXXFLListSuccess(Done<YPBKFLModel> done);
    static std::vector<JBBKItemModel> getJBBKFLItemArrayWithJBFLBH(const std::string& JBFLBH);

    // The medicines of a GetYPBKList reply, as a first fill reads them (none when the reply is
    // malformed or has no rows).
    static std::vector<YPBKItemModel> readYPBKList(const pf::Bytes& data);

    // The products of a GetYPXXList or GetYPXXListByYPMC reply (method names which), in
    // order: a single record as a list of one; none when the result holds no list (an empty
    // result among them: the end of the list). A reply without the method's result element (a
    // fault, another method's reply, a text that is no XML) is a refusal without a verdict,
    // never a page without products; the reply of a lost sign-in is that refusal
    // (BaiKeNetworkService::lostSignIn).
    static ServiceResult<std::vector<YPBKProductModel>> readProductPage(const pf::Bytes& data, const char* method);
    // The products through the reply's tree (what readProductPage falls back on when its one
    // pass refuses the reply), such a reply read as none.
    static std::vector<YPBKProductModel> readProductsFromTree(const pf::Bytes& data, const char* method);

    // The rows of a list reply: the row element under the list element of the result, a
    // single row (a dictionary) as a list of one, anything else as none.
    static std::vector<const pf::Value*> rowsOf(const pf::Value* result, const char* list, const char* row);
    // The same rows read into records by their field tables.
    template <FilledRecord Record>
    static std::vector<Record> recordsOf(const pf::Value* result, const char* list, const char* row) {
        const pf::Value* l = result ? result->get(list) : nullptr;
        const pf::Value* rows = l ? l->get(row) : nullptr;
        return rows ? KeyValueFiller::fillList<Record>(*rows) : std::vector<Record>{};
    }

private:
    static std::vector<YPBKProductModel> productsOf(const pf::Value& result);
};
