#pragma once
// The recharge page ("帐户充值"): an advert carousel and the pay server's recharge products;
// the member picks one product (its radio button turns blue) and taps 支付 for the pay types.
//
// The adverts (GetADList) and the products go out together; neither waits for the other.
// Adverts: ReturnSuccess -1 toasts the server's message (else "登录已失效，请重新登录") and
// signs the member out, another
// refusal toasts its text (else "网络不给力哦"), a transport failure says "网络不给力哦".
// After a successful reply the carousel steps one advert every 2 seconds, forward to the
// last and back to the first (0, 1, 2, 1, 0, ...), while the page is in the window.
// Products are asked for (blocking) and laid out, each row as high as the screen leaves
// room for; none (no reply, nothing readable) says "网络不给力哦" in the block with
// "重新加载", which asks again. 支付 without a product says "请选择充值金额再执行下一步操作".
#include <memory>
#include <string>
#include <vector>

#include "personal/wallet/WalletCalls.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "screens/BasesViewController.h"
#include "services/ServiceResult.h"

class AccountRechargeVC : public BasesViewController {
public:
    static constexpr const char* kTitle = "帐户充值";
    static constexpr double kCarouselHeight = 132, kBlockTop = 171;

    AccountRechargeVC() : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}
    ~AccountRechargeVC() override;
    std::string className() const override { return "AccountRechargeVC"; }

    const pf::Array& products() const { return products_; }
    // The chosen product's index; -1 while none is chosen.
    int chosenIndex() const { return chosenIndex_; }
    double rowHeight() const { return rowHeight_; }
    // The carousel's page shown last and the one it moves to next.
    int carouselPage() const { return page_; }
    const std::shared_ptr<pf::ScrollView>& carousel() const { return carousel_; }
    bool carouselRunning() const { return timer_ != nullptr; }

    // A radio button or a row's touch area (tag: the product's index + 10).
    void orclike(pf::Control& sender);
    // 支付.
    void clickPopChargeTypePage();

    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void buildViews() override;
    void showAdverts(const ServiceResult<std::vector<wallet::Advert>>& result);
    void buildCarousel(const std::vector<wallet::Advert>& adverts);
    void buildProducts();
    void addProductsFailure(double width);
    void buildPayButton();
    void step();
    void startTimer();
    void stopTimer();
    // The page's scrolling area, made with the carousel.
    const std::shared_ptr<pf::ScrollView>& pageArea();

    pf::Array products_;
    pf::Value chosen_;
    int chosenIndex_ = -1;
    int advertCount_ = 0;
    int page_ = 0;
    bool forward_ = true;
    double rowHeight_ = 0;
    std::shared_ptr<pf::ScrollView> carousel_, pageArea_;
    std::shared_ptr<pf::View> block_;
    std::shared_ptr<pf::Button> payButton_;
    std::vector<std::shared_ptr<pf::Button>> radios_;
    std::shared_ptr<pf::Timer> timer_;
    pf::WeakHandles handles_{this};
};
