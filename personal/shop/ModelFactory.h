#pragma once
// Makers that build the shop records from the platform's JSON objects, and the factory
// that hands one out by number: 1 goods, 2 variant, 3 tag, 4 picture, 5 QR code, 10 order.
// A maker builds nothing from a value that is not an object; the error slot is never
// written. The goods maker also builds the item's four lists from "skus", "item_imgs",
// "item_qrcodes" and "item_tags", leaving out elements that build nothing, in their order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "personal/shop/GoodsModel.h"
#include "platform/core/Value.h"

using ShopRecord = std::variant<GoodsModel, GoodsSkuModel, GoodsImageModel, GoodsQRCodeModel, GoodsTagModel, OrderModel>;

class ModelMakerProtocol {
public:
    virtual ~ModelMakerProtocol() = default;
    virtual std::optional<ShopRecord> generateModelFromDictionary(const pf::Value& dictionary,
                                                                  std::optional<std::string>* error) const = 0;
};

// One maker per record kind.
template <class Record>
class ShopRecordMaker : public ModelMakerProtocol {
public:
    std::optional<ShopRecord> generateModelFromDictionary(const pf::Value& dictionary,
                                                          std::optional<std::string>* error) const override;
    // The record itself, for callers that know its kind.
    static std::optional<Record> make(const pf::Value& dictionary);
};

using GoodsModelMaker = ShopRecordMaker<GoodsModel>;
using GoodsSkuModelMaker = ShopRecordMaker<GoodsSkuModel>;
using GoodsImageModelMaker = ShopRecordMaker<GoodsImageModel>;
using GoodsQRCodeModelMaker = ShopRecordMaker<GoodsQRCodeModel>;
using GoodsTagModelMaker = ShopRecordMaker<GoodsTagModel>;
using OrderModelMaker = ShopRecordMaker<OrderModel>;

class ModelFactory {
public:
    // A new maker for the number, or null for any other number.
    static std::unique_ptr<ModelMakerProtocol> getModelWithMaker(std::int64_t kind);
};
