#pragma once
// A grid cell of one goods item: its picture (filling the square of half the screen less
// 10 points), its name on at most two lines, its price "¥..." in orange after a no-break
// space, and an orange "订购" button beside the price, which only notes the tap on the
// console.
#include <memory>
#include <optional>

#include "personal/shop/GoodsModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class MoreItemCell : public pf::CollectionViewCell {
public:
    static constexpr const char* kPricePrefix = "\u00A0¥";

    MoreItemCell();
    explicit MoreItemCell(pf::Rect frame);
    std::string className() const override { return "MoreItemCell"; }

    // Shows the goods item (its thumbnail, title and price).
    void customerCellModel(const GoodsModel& goods);
    void orderGoods();
    void layoutSubviews() override;

    const std::optional<GoodsModel>& goodsModel() const { return goodsModel_; }
    const std::shared_ptr<pf::ImageView>& pictureView() const { return picture_; }
    const std::shared_ptr<pf::Label>& nameLabel() const { return name_; }
    const std::shared_ptr<pf::Label>& priceLabel() const { return price_; }
    const std::shared_ptr<pf::Button>& orderButton() const { return order_; }

private:
    void build();
    std::optional<GoodsModel> goodsModel_;
    std::shared_ptr<pf::ImageView> picture_;
    std::shared_ptr<pf::Label> name_, price_;
    std::shared_ptr<pf::Button> order_;
};
