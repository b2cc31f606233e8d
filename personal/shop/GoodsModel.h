#pragma once
// The shop platform's goods and orders as records: a goods item with its variants (skus),
// pictures, QR codes and tags, and an order. Each record is filled from one of the
// platform's JSON objects by its source keys (fields()): texts as they come (a number as
// its decimal text), flags from booleans, 0 / 1 or "true" / "false", a missing or null key
// leaves a property empty.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using ShopText = std::optional<std::string>;

struct GoodsSkuModel {
    ShopText sku_id, sku_unique_code, num_iid, quantity, properties_name_json, price;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("sku_id", sku_id);
        fill("sku_unique_code", sku_unique_code);
        fill("num_iid", num_iid);
        fill("quantity", quantity);
        fill("properties_name_json", properties_name_json);
        fill("price", price);
    }
};

struct GoodsImageModel {
    ShopText imageId, imageURL, thumbImageURL, mediumImageURL, combineImageURL;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("id", imageId);
        fill("url", imageURL);
        fill("thumbnail", thumbImageURL);
        fill("medium", mediumImageURL);
        fill("combine", combineImageURL);
    }
};

struct GoodsQRCodeModel {
    ShopText qrCodeId, qrCodeName, qrCodeDesc, disCount, decrease, linkURL, weixinQrCodeURL;
    std::int64_t goodsScanFollow = 0;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("id", qrCodeId);
        fill("name", qrCodeName);
        fill("desc", qrCodeDesc);
        fill("discount", disCount);
        fill("decrease", decrease);
        fill("link_url", linkURL);
        fill("weixin_qrcode_url", weixinQrCodeURL);
        fill("type", goodsScanFollow);
    }
};

struct GoodsTagModel {
    ShopText goodTagId, goodTagName, goodTagType, goodTagItemNum, goodTagURL, goodTagShareURL, goddTagDesc;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("id", goodTagId);
        fill("name", goodTagName);
        fill("type", goodTagType);
        fill("item_num", goodTagItemNum);
        fill("tag_url", goodTagURL);
        fill("share_url", goodTagShareURL);
        fill("desc", goddTagDesc);
    }
};

struct GoodsModel {
    ShopText num_iid, alias, title, tagsId, desc, originPrice, detailURL, shareURL, goodsNum, soldNum, price, postType,
        postFee, picURL, picThumbURL, goodItemType;
    bool isVirtual = false, isListing = false, isLock = false, isUsed = false;
    std::vector<GoodsSkuModel> goodsSku;
    std::vector<GoodsImageModel> goodsItemImages;
    std::vector<GoodsQRCodeModel> goodsItemQRCodes;
    std::vector<GoodsTagModel> goodsItemTags;
    // The texts and flags; the four lists are made by GoodsModelMaker.
    template <class Fill>
    void fields(const Fill& fill) {
        fill("num_iid", num_iid);
        fill("alias", alias);
        fill("title", title);
        fill("tag_ids", tagsId);
        fill("desc", desc);
        fill("origin_price", originPrice);
        fill("detail_url", detailURL);
        fill("share_url", shareURL);
        fill("num", goodsNum);
        fill("sold_num", soldNum);
        fill("price", price);
        fill("post_type", postType);
        fill("post_fee", postFee);
        fill("pic_url", picURL);
        fill("pic_thumb_url", picThumbURL);
        fill("item_type", goodItemType);
        fill("is_virtual", isVirtual);
        fill("is_listing", isListing);
        fill("is_lock", isLock);
        fill("is_used", isUsed);
    }
};

struct OrderModel {
    ShopText orderId, orderNum, title, num_iid, price, imageURL, thumbImageURL, orderType, feedBack, refundState, payType;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("tid", orderId);
        fill("num", orderNum);
        fill("title", title);
        fill("num_iid", num_iid);
        fill("price", price);
        fill("pic_path", imageURL);
        fill("pic_thumb_path", thumbImageURL);
        fill("type", orderType);
        fill("feedback", feedBack);
        fill("refundState", refundState);
        fill("payType", payType);
    }
};
