// The shop's records from the platform's JSON, the factory of their makers, and the goods
// grid cell.
#include "personal/shop/ModelFactory.h"
#include "personal/shop/MoreItemCell.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "tests/support/UiDriver.h"

namespace {

// Covers the path from JSON text to shop records and the grid cell that displays a goods record.
// The factory picks a maker by number, and each maker turns a parsed object into one alternative
// of a variant. The goods maker is then checked on its own for key mapping, type conversion and
// nested lists. The cell test fills its GoodsModel by hand, so it does not depend on the makers.
// shopJson replaces text that cannot be parsed with a default Value, so a broken literal has to be
// caught by the assertions on the record.
pf::Value shopJson(const char* text) { return pf::Json::parse(text).value_or(pf::Value()); }

TEST(ShopModels, TheFactoryHandsOutAMakerByNumber) {
    const pf::Value goods = shopJson(R"({"num_iid": 1001, "title": "电子血压计"})");
    const pf::Value order = shopJson(R"({"tid": "E2016", "pic_path": "http://img/o.jpg"})");
    // Kind and index do not run in step: kind 3 gives index 4, while kinds 4 and 5 give 2 and 3.
    // The index follows the order of the variant's alternatives, so reordering those breaks this
    // table even if the makers are unchanged.
    const struct {
        std::int64_t kind;
        std::size_t record;  // the variant's index, for the makers that exist
    } makers[] = {{1, 0}, {2, 1}, {3, 4}, {4, 2}, {5, 3}, {10, 5}};
    for (const auto& m : makers) {
        auto maker = ModelFactory::getModelWithMaker(m.kind);
        ASSERT_NE(maker, nullptr) << m.kind;
        std::optional<std::string> error;
        auto record = maker->generateModelFromDictionary(m.kind == 10 ? order : goods, &error);
        ASSERT_TRUE(record) << m.kind;
        EXPECT_EQ(record->index(), m.record) << m.kind;
        // Checked before the next call, because that call receives the same error variable and is
        // expected to fail. What it leaves there is not tested.
        EXPECT_EQ(error, std::nullopt);
        EXPECT_FALSE(maker->generateModelFromDictionary(pf::Value("not an object"), &error)) << m.kind;
    }
    // The numbers lie just outside 1 to 5 and 10, or in the gap between them. An unknown number
    // gives a null maker rather than a default one, so callers have to test the pointer.
    for (std::int64_t none : {0, 6, 9, -1, 11}) EXPECT_EQ(ModelFactory::getModelWithMaker(none), nullptr) << none;
    // The static make returns the typed record directly, so its fields can be read without
    // unpacking the variant.
    const auto made = OrderModelMaker::make(order);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->orderId, "E2016");
    EXPECT_EQ(made->imageURL, "http://img/o.jpg");
}

TEST(ShopModels, AGoodsItemTakesItsSourceKeysAndBuildsItsFourLists) {
    const auto goods = GoodsModelMaker::make(shopJson(R"({
        "num_iid": 1001, "alias": "xyj02", "title": "电子血压计", "tag_ids": "7,9", "price": 239.5,
        "origin_price": "299.00", "pic_thumb_url": "http://img/t.jpg", "item_type": 0, "desc": null,
        "is_virtual": true, "is_listing": 1, "is_lock": "false", "is_used": "yes",
        "skus": [{"sku_id": 1, "price": "239.00", "quantity": 10}, "broken", {"sku_id": 2}],
        "item_imgs": [{"id": 5, "url": "http://img/1.jpg", "thumbnail": "http://img/1s.jpg"}],
        "item_qrcodes": [{"id": 3, "name": "扫码关注", "desc": "关注后购买", "type": "2"}],
        "item_tags": [{"id": 7, "name": "家用", "item_num": 12}]})"));
    ASSERT_TRUE(goods);
    // Numbers arrive as text: 1001 becomes "1001" and 239.5 becomes "239.5". A price that is
    // already a string keeps its form, so "299.00" does not lose its zeros.
    EXPECT_EQ(goods->num_iid, "1001");
    EXPECT_EQ(goods->tagsId, "7,9");
    EXPECT_EQ(goods->price, "239.5");
    EXPECT_EQ(goods->originPrice, "299.00");
    EXPECT_EQ(goods->goodItemType, "0");
    EXPECT_EQ(goods->desc, std::nullopt) << "null leaves it empty";
    EXPECT_EQ(goods->detailURL, std::nullopt) << "so does a missing key";
    // The flags accept true and the number 1. The strings "false" and "yes" both read as false, so
    // a non-empty string is not enough to set a flag.
    EXPECT_TRUE(goods->isVirtual);
    EXPECT_TRUE(goods->isListing);
    EXPECT_FALSE(goods->isLock);
    EXPECT_FALSE(goods->isUsed);
    ASSERT_EQ(goods->goodsSku.size(), 2u) << "an element that is no object is left out";
    EXPECT_EQ(goods->goodsSku[0].price, "239.00");
    // With "broken" dropped, the third source element moves up to index 1. It has no price or
    // quantity, yet still makes a record.
    EXPECT_EQ(goods->goodsSku[1].sku_id, "2");
    ASSERT_EQ(goods->goodsItemImages.size(), 1u);
    EXPECT_EQ(goods->goodsItemImages[0].thumbImageURL, "http://img/1s.jpg");
    ASSERT_EQ(goods->goodsItemQRCodes.size(), 1u);
    EXPECT_EQ(goods->goodsItemQRCodes[0].qrCodeName, "扫码关注");
    EXPECT_EQ(goods->goodsItemQRCodes[0].qrCodeDesc, "关注后购买");
    // This field converts the other way from most here: the string "2" becomes the integer 2,
    // while item_num 12 below becomes the text "12".
    EXPECT_EQ(goods->goodsItemQRCodes[0].goodsScanFollow, 2);
    ASSERT_EQ(goods->goodsItemTags.size(), 1u);
    EXPECT_EQ(goods->goodsItemTags[0].goodTagItemNum, "12");

    // Without lists, or with empty ones, the lists are empty.
    for (const char* text : {R"({"title": "血糖仪"})", R"({"skus": [], "item_imgs": [], "item_qrcodes": {}, "item_tags": null})"}) {
        // The second text tries an empty array, an object in place of an array, and null. None of
        // them makes the whole record fail.
        const auto bare = GoodsModelMaker::make(shopJson(text));
        ASSERT_TRUE(bare) << text;
        EXPECT_TRUE(bare->goodsSku.empty() && bare->goodsItemImages.empty() && bare->goodsItemQRCodes.empty() &&
                    bare->goodsItemTags.empty())
            << text;
    }
}

class MoreItemCellTest : public pf::test::UiTest {};

TEST_F(MoreItemCellTest, ShowsTheItemWithItsPriceAndTheOrderButtonOnlyNotesTheTap) {
    auto cell = std::make_shared<MoreItemCell>(pf::Rect(0, 0, 150, 215));
    GoodsModel goods;
    goods.title = "电子血压计（上臂式）家用全自动高精度";
    goods.price = "239.00";
    cell->customerCellModel(goods);
    cell->layoutIfNeeded();
    // The cell puts a no-break space and the yen sign in front of the model's price; the model
    // holds only "239.00".
    EXPECT_EQ(cell->priceLabel()->text(), "\u00A0¥239.00");
    EXPECT_EQ(cell->nameLabel()->numberOfLines(), 2);
    // The frames stack without gaps in the 150 by 215 cell: picture to 150, name to 190, then
    // price and button share the last row. The button ends at 190 + 25 = 215, the bottom edge.
    EXPECT_EQ(cell->pictureView()->frame(), pf::Rect(0, 0, 150, 150));
    EXPECT_EQ(cell->nameLabel()->frame(), pf::Rect(5, 150, 145, 40));
    EXPECT_EQ(cell->priceLabel()->frame(), pf::Rect(5, 190, 150, 20));
    EXPECT_EQ(cell->orderButton()->frame(), pf::Rect(100, 190, 45, 25));
    EXPECT_EQ(cell->orderButton()->currentTitle(), "订购");
    EXPECT_EQ(cell->goodsModel()->title, goods.title);
    // Capture has to start before the tap. Comparing the whole vector also proves that the tap
    // logs this one entry and nothing more.
    pf::Log::startCapture();
    cell->orderButton()->sendActionsForControlEvents(pf::ControlEvents::TouchUpInside);
    EXPECT_EQ(pf::Log::stopCapture(), std::vector<std::string>{"订购"});
}

}  // namespace
