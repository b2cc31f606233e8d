/*
 * Turns parsed JSON objects into shop records. ShopRecordMaker::make does the work: KeyValueFiller
 * fills the plain fields, and for goods listOf runs make on the elements of each nested list.
 * generateModelFromDictionary wraps the result in the ShopRecord variant, for callers that hold a
 * maker from the factory by its base type.
 */
#include "personal/shop/ModelFactory.h"

#include <type_traits>

#include "foundation/KeyValueFiller.h"

namespace {
template <class Record>
std::vector<Record> listOf(const pf::Value& goods, std::string_view key) {
    std::vector<Record> records;
    const pf::Value* list = goods.get(key);
    // A missing key or a value that is not an array gives an empty list; an array of object,
    // number, object gives two records.
    if (const pf::Array* elements = list ? list->array() : nullptr)
        for (const pf::Value& element : *elements)
            if (auto record = ShopRecordMaker<Record>::make(element)) records.push_back(std::move(*record));
    return records;
}
}  // namespace

template <class Record>
std::optional<Record> ShopRecordMaker<Record>::make(const pf::Value& dictionary) {
    if (!dictionary.isDict()) return std::nullopt;
    Record record = KeyValueFiller::fill<Record>(dictionary);
    // This must be if constexpr: the other records lack these list members, so a plain if would
    // not compile.
    if constexpr (std::is_same_v<Record, GoodsModel>) {
        record.goodsSku = listOf<GoodsSkuModel>(dictionary, "skus");
        record.goodsItemImages = listOf<GoodsImageModel>(dictionary, "item_imgs");
        record.goodsItemQRCodes = listOf<GoodsQRCodeModel>(dictionary, "item_qrcodes");
        record.goodsItemTags = listOf<GoodsTagModel>(dictionary, "item_tags");
    }
    return record;
}

template <class Record>
std::optional<ShopRecord> ShopRecordMaker<Record>::generateModelFromDictionary(const pf::Value& dictionary,
                                                                               std::optional<std::string>*) const {
    auto record = make(dictionary);
    if (!record) return std::nullopt;
    return ShopRecord(std::move(*record));
}

// The template bodies are in this source file, so a new record type needs its line here or its
// users fail to link.
template class ShopRecordMaker<GoodsModel>;
template class ShopRecordMaker<GoodsSkuModel>;
template class ShopRecordMaker<GoodsImageModel>;
template class ShopRecordMaker<GoodsQRCodeModel>;
template class ShopRecordMaker<GoodsTagModel>;
template class ShopRecordMaker<OrderModel>;

// The number is not the variant's index: 3 makes a tag, which is index 4 in ShopRecord.
std::unique_ptr<ModelMakerProtocol> ModelFactory::getModelWithMaker(std::int64_t kind) {
    switch (kind) {
    case 1: return std::make_unique<GoodsModelMaker>();
    case 2: return std::make_unique<GoodsSkuModelMaker>();
    case 3: return std::make_unique<GoodsTagModelMaker>();
    case 4: return std::make_unique<GoodsImageModelMaker>();
    case 5: return std::make_unique<GoodsQRCodeModelMaker>();
    case 10: return std::make_unique<OrderModelMaker>();
    default: return nullptr;
    }
}
