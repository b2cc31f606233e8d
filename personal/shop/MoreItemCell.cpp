/*
 * Builds and fills one shop grid cell in code. Both constructors run build(), which makes the
 * subviews; customerCellModel() then keeps a goods item and puts its values into them, and
 * layoutSubviews() places them by screen and cell width. A tap on the button ends in orderGoods().
 */
#include "personal/shop/MoreItemCell.h"

#include "foundation/ui/UIButton_KUIButton_expend.h"
#include "platform/core/Log.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kNameLeft = 5, kNameHeight = 40, kPriceWidth = 150, kPriceHeight = 20;
constexpr double kOrderFromRight = 50, kOrderWidth = 45, kOrderHeight = 25;
const pf::Color kOrange = pf::Color::rgb(251, 156, 91);
}  // namespace

MoreItemCell::MoreItemCell() { build(); }
MoreItemCell::MoreItemCell(pf::Rect frame) : pf::CollectionViewCell(frame) { build(); }

void MoreItemCell::build() {
    picture_ = std::make_shared<pf::ImageView>();
    picture_->setContentMode(pf::ContentMode::ScaleToFill);
    name_ = std::make_shared<pf::Label>();
    name_->setNumberOfLines(2);
    name_->setFont(pf::Font::systemFont(15));
    price_ = std::make_shared<pf::Label>();
    price_->setTextColor(kOrange);
    auto& content = *contentView();
    order_ = UIButton_KUIButton_expend::buttonWithFrame(
        pf::Rect(0, 0, kOrderWidth, kOrderHeight), kOrange, pf::Color::whiteColor(),
        [this](pf::Control&) { orderGoods(); }, this, content, "订购");
    order_->titleLabel()->setFont(pf::Font::systemFont(15));
    order_->layer().setCornerRadius(3);
    content.addSubview(picture_);
    content.addSubview(name_);
    content.addSubview(price_);
    // The price label's frame starts at x 5 and is 150 wide, so in a cell of 150 it reaches under
    // the button; the button has to stay in front of it.
    content.bringSubviewToFront(order_.get());
}

void MoreItemCell::customerCellModel(const GoodsModel& goods) {
    goodsModel_ = goods;
    pf::ImageDownloader::setImage(*picture_, goods.picThumbURL.value_or(""));
    // A missing title gives an empty label and a missing price the bare prefix, so no text of an
    // item shown earlier remains.
    name_->setText(goods.title.value_or(""));
    price_->setText(kPricePrefix + goods.price.value_or(""));
    setNeedsLayout();
}

void MoreItemCell::orderGoods() { pf::Log::write("订购"); }

void MoreItemCell::layoutSubviews() {
    pf::CollectionViewCell::layoutSubviews();
    // On a screen 320 wide the side is (320 - 20) / 2 = 150: the name starts at y 150, the price
    // and button at 190.
    const double side = (pf::Screen::main().size().width - 20) / 2;
    const double w = bounds().width();
    picture_->setFrame(pf::Rect(0, 0, side, side));
    name_->setFrame(pf::Rect(kNameLeft, side, w - kNameLeft, kNameHeight));
    price_->setFrame(pf::Rect(kNameLeft, side + kNameHeight, kPriceWidth, kPriceHeight));
    order_->setFrame(pf::Rect(w - kOrderFromRight, price_->frame().minY(), kOrderWidth, kOrderHeight));
}
