/*
 * Runs the recharge page: adverts arrive through a callback and become a self-moving carousel,
 * while the products are fetched and laid out as selectable rows in the same scrolling area. A tap
 * on a row or its radio button goes to orclike(), which keeps the product and its index; the pay
 * button hands both to a ChargeTypeViewController. The timer is tied to the page's appearance, and
 * page_ and forward_ hold the carousel's place between ticks. The pay button has to exist before
 * buildProducts() runs, because the scrolling area is sized from it.
 */
#include "personal/wallet/AccountRechargeVC.h"

#include <cmath>

#include "doors/AccountDoors.h"
#include "foundation/SignedInMember.h"
#include "personal/wallet/ChargeTypeViewController.h"
#include "personal/wallet/WalletReplies.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"
#include "services/LoginParameter.h"
#include "services/ClientXMLObject.h"
#include "services/TxtReportNetService.h"

namespace {
// The scroll takes 1.5 seconds and the timer ticks every 2, so one movement ends before the next
// begins.
constexpr double kStepSeconds = 2, kScrollSeconds = 1.5, kPayHeight = 45, kPayBottom = 70, kPayGap = 15;
const pf::Color kBlockBorder = pf::Color::rgb(200, 201, 203);
const pf::Color kSeparator = pf::Color::rgb(211, 211, 211);
// Tags are the product's index plus this base, the same for a row's touch area and its radio
// button: tag 12 is product 2, and orclike() subtracts the base again.
constexpr int kTagBase = 10;
constexpr double kFailureHeight = 50;
}  // namespace

AccountRechargeVC::~AccountRechargeVC() {
    // The timer repeats until it is invalidated, so a page destroyed while the carousel runs has
    // to stop it here.
    if (timer_) timer_->invalidate();
}

void AccountRechargeVC::buildViews() {
    wallet::rechargeAdverts(
        handles_.bind([this](ServiceResult<std::vector<wallet::Advert>> result) { showAdverts(result); }));
    // The products do not wait for the adverts: a page without adverts still sells.
    buildPayButton();
    // Has to follow buildPayButton(): buildProducts() reads payButton_'s frame to find where the
    // page must end.
    buildProducts();
}

void AccountRechargeVC::showAdverts(const ServiceResult<std::vector<wallet::Advert>>& result) {
    // A lost sign-in is handled before other failures because it also signs the member out; the
    // other failures leave the page as it is, without a carousel.
    if (result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
        toast(result.failureTextSigningOut());
        AccountDoors::installed().signOut();
        return;
    }
    const auto* adverts = result.value();
    if (!adverts) return toast(result.failureText(kNetworkFailureMild));
    buildCarousel(*adverts);
}

void AccountRechargeVC::buildCarousel(const std::vector<wallet::Advert>& adverts) {
    advertCount_ = static_cast<int>(adverts.size());
    const double width = contentView()->bounds().width();
    // The pictures keep the ratio 171 to 63: a width of 342 gives a height of 126, within the
    // carousel's 132.
    const double pictureHeight = width * 63 / 171;
    carousel_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, width, kCarouselHeight));
    carousel_->setPagingEnabled(true);
    carousel_->setShowsHorizontalScrollIndicator(false);
    carousel_->setContentSize(pf::Size{width * advertCount_, pictureHeight});
    for (int i = 0; i < advertCount_; ++i) {
        const std::string& address = adverts[static_cast<std::size_t>(i)].URL;
        auto picture = std::make_shared<pf::ImageView>(pf::Rect(i * width, 0, width, pictureHeight));
        // From the image cache under its address, else downloaded and kept there.
        pf::ImageDownloader::setImage(*picture, address);
        carousel_->addSubview(picture);
    }
    pageArea()->addSubview(carousel_);
    page_ = 0;
    forward_ = true;
    // The reply may come before or after the page appears. In a window the timer starts here;
    // otherwise the next viewDidAppear() starts it, as carousel_ is set by then.
    if (view()->window()) startTimer();
}

void AccountRechargeVC::startTimer() {
    // Both viewDidAppear() and buildCarousel() call this in either order. The first test prevents
    // a second timer running beside the first, the second a timer without a carousel.
    if (timer_ || !carousel_) return;
    timer_ = pf::Timer::scheduledTimer(kStepSeconds, true, handles_.bind([this](pf::Timer&) { step(); }));
}

void AccountRechargeVC::stopTimer() {
    if (timer_) timer_->invalidate();
    // Cleared as well as invalidated, since startTimer() and carouselRunning() take a non-null
    // timer_ as running. page_ and forward_ stay, so the carousel goes on from where it stopped.
    timer_.reset();
}

void AccountRechargeVC::viewDidAppear(bool animated) {
    BasesViewController::viewDidAppear(animated);
    startTimer();
}

void AccountRechargeVC::viewDidDisappear(bool animated) {
    BasesViewController::viewDidDisappear(animated);
    stopTimer();
}

void AccountRechargeVC::step() {
    if (advertCount_ <= 1 || !carousel_) return;
    const double width = contentView()->bounds().width();
    // The target is taken from page_ before page_ moves on, so page_ names the advert of the next
    // tick. With three adverts the ticks scroll to 0, 1, 2, 1, 0: the first one stays on the first
    // advert, and forward_ turns as soon as page_ reaches an end.
    const pf::Point target{page_ * width, 0};
    pf::View::animate(kScrollSeconds, [this, target] { carousel_->setContentOffset(target); });
    page_ += forward_ ? 1 : -1;
    if (page_ >= advertCount_ - 1) forward_ = false;
    if (page_ <= 0) forward_ = true;
}

void AccountRechargeVC::buildProducts() {
    // This also runs again from the reload button, so the old block, its radio buttons and the
    // choice go first. The choice is dropped through chosenIndex_, which clickPopChargeTypePage()
    // tests; chosen_ keeps its old value until the next choice.
    if (block_) block_->removeFromSuperview();
    radios_.clear();
    chosenIndex_ = -1;
    products_ = ClientXMLObject::clientxmlObject().Show();
    const double width = contentView()->bounds().width();
    const int n = static_cast<int>(products_.size());
    // The fixed heights add up to 270 and each row gives up 2 more points. A view 670 high with 5
    // products gives 400 / 5 - 2 = 78. The test for n also avoids a division by zero.
    rowHeight_ = n > 0 ? std::floor((view()->bounds().height() - 130 - 60 - 50 - 30) / n - 2) : 0;
    // Below the rows, room for the two lines of the 11-point notice (30 points at least).
    const double noticeHeight = std::ceil(2 * pf::Font::systemFont(11).lineHeight());
    // Without products the block says so and offers to ask again, in a row's room.
    const double failureHeight = n > 0 ? 0 : kFailureHeight;
    // Each row adds its height and one point for its separator, hence n * rowHeight_ + n: five
    // rows of 78 take 395 points, with the notice below them.
    block_ = std::make_shared<pf::View>(
        pf::Rect(0, kBlockTop, width, failureHeight + n * rowHeight_ + n + std::max(30.0, noticeHeight + 4)));
    block_->layer().setBorderWidth(1);
    block_->layer().setBorderColor(kBlockBorder);
    block_->setBackgroundColor(theme::kScreenBackground);
    if (n == 0) addProductsFailure(width);
    for (int i = 0; i < n; ++i) {
        const double top = i * (rowHeight_ + 1);
        const int tag = i + kTagBase;
        auto area = std::make_shared<pf::Button>(pf::Rect(0, top, width, rowHeight_));
        area->setTag(tag);
        area->addTarget(this, [this](pf::Control& c) { orclike(c); }, pf::ControlEvents::TouchUpInside);
        block_->addSubview(area);
        auto text = std::make_shared<pf::Label>(pf::Rect(10, top, width - 65, rowHeight_));
        text->setFont(pf::Font::systemFont(14));
        text->setTextColor(theme::kBodyText);
        text->setText(wallet::text(products_[static_cast<std::size_t>(i)], "SM"));
        block_->addSubview(text);
        // The radio button is a square 15 points lower than its row; the lower bound keeps its
        // side from going negative in very low rows.
        const double side = std::max(0.0, rowHeight_ - 15);
        auto radio = std::make_shared<pf::Button>(pf::Rect(width - side - 10, top + 5, side, side));
        radio->setTag(tag);
        radio->setImage(pf::Image::imageNamed("radio_bg"), pf::ControlState::Normal);
        radio->addTarget(this, [this](pf::Control& c) { orclike(c); }, pf::ControlEvents::TouchUpInside);
        block_->addSubview(radio);
        radios_.push_back(radio);
        auto line = std::make_shared<pf::View>(pf::Rect(0, top + rowHeight_, width, 0.5));
        line->setBackgroundColor(kSeparator);
        block_->addSubview(line);
    }
    auto notice = std::make_shared<pf::Label>(
        pf::Rect(15, failureHeight + n * (rowHeight_ + 1), width - 30, noticeHeight));
    notice->setNumberOfLines(2);
    notice->setFont(pf::Font::systemFont(11));
    notice->setTextColor(theme::kBodyText);
    notice->setText("1. 每一元人民币等值于一衡豆\n2. 点击支付后可选择多种支付方式");
    block_->addSubview(notice);
    pageArea()->addSubview(block_);

    const double pageHeight = std::max(0.0, payButton_->frame().y() - kPayGap);
    // The page ends 15 points above the pay button: with the button at y 488 it is 473 high. The
    // content is at least as high as the page, and higher when the block with its gap reaches
    // further down, which is when there is something to scroll.
    pageArea()->setFrame(pf::Rect(0, 0, width, pageHeight));
    pageArea()->setContentSize(pf::Size{width, std::max(pageHeight, block_->frame().maxY() + kPayGap)});
}

// The product list did not come: "网络不给力哦" and "重新加载", which asks for it again.
void AccountRechargeVC::addProductsFailure(double width) {
    auto text = std::make_shared<pf::Label>(pf::Rect(10, 0, width - 120, kFailureHeight));
    text->setFont(pf::Font::systemFont(14));
    text->setTextColor(theme::kBodyText);
    text->setText(kNetworkFailureMild);
    block_->addSubview(text);
    auto again = std::make_shared<pf::Button>(pf::Rect(width - 100, (kFailureHeight - 30) / 2, 90, 30));
    again->setTitle(std::string("重新加载"), pf::ControlState::Normal);
    again->titleLabel()->setFont(pf::Font::systemFont(14));
    again->setTitleColor(pf::Color::darkGray(), pf::ControlState::Normal);
    again->setBackgroundImage(pf::Image::imageNamed("rbtn"), pf::ControlState::Normal);
    again->addTarget(this, [this](pf::Control&) { buildProducts(); }, pf::ControlEvents::TouchUpInside);
    block_->addSubview(again);
}

// 70 points above the foot of the screen and not on the page: always in view, whatever
// the number of products. The page ends above it and scrolls to its last product.
void AccountRechargeVC::buildPayButton() {
    const double width = contentView()->bounds().width();
    const double bottom = contentView()->bounds().height();
    const double payTop = bottom - kPayBottom - kPayHeight;
    payButton_ = std::make_shared<pf::Button>(pf::Rect(15, payTop, width - 30, kPayHeight));
    // The flexible top margin keeps the button's distance from the bottom when the content view
    // changes height.
    payButton_->setAutoresizingMask(pf::Autoresizing::FlexibleTopMargin);
    payButton_->setBackgroundImage(pf::Image::imageNamed("UserFreeCode"), pf::ControlState::Normal);
    payButton_->setTitle(std::string("支付"), pf::ControlState::Normal);
    payButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    payButton_->addTarget(this, [this](pf::Control&) { clickPopChargeTypePage(); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(payButton_);
}

const std::shared_ptr<pf::ScrollView>& AccountRechargeVC::pageArea() {
    // Made on first use, because either the carousel or the product block may be the first to need
    // it; both then share the one area.
    if (!pageArea_) {
        pageArea_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
        pageArea_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        pageArea_->setShowsVerticalScrollIndicator(false);
        contentView()->addSubview(pageArea_);
    }
    return pageArea_;
}

void AccountRechargeVC::orclike(pf::Control& sender) {
    const int index = sender.tag() - kTagBase;
    // A tag outside the current product list changes nothing, neither the pictures nor the choice.
    if (index < 0 || index >= static_cast<int>(products_.size())) return;
    for (const auto& radio : radios_) {
        radio->setImage(pf::Image::imageNamed(radio->tag() == sender.tag() ? "radio_bg_hot" : "radio_bg"),
                        pf::ControlState::Normal);
    }
    chosen_ = products_[static_cast<std::size_t>(index)];
    chosenIndex_ = index;
}

void AccountRechargeVC::clickPopChargeTypePage() {
    // The index is the test for a choice, so a product left in chosen_ from before a reload cannot
    // be paid for.
    if (chosenIndex_ < 0) return toast("请选择充值金额再执行下一步操作");
    if (auto analytics = pf::Analytics::shared())
        analytics->event("Pay1", SignedInMember::stored().memberNumber.value_or(""));
    auto* nav = navigationController();
    if (!nav) return;
    auto next = std::make_shared<ChargeTypeViewController>();
    next->setUserDict(chosen_);
    // The next page gets the index beside the product, because it refuses phone cards by the
    // product's place in the list.
    next->setCostType(chosenIndex_);
    nav->pushViewController(next, true);
}
