#pragma once
// The pay types ("帐户充值"): six tiles in two columns for the chosen product: 银联卡支付
// (the bank-card plug-in with the pay server's transaction number), 手机充值卡 (the
// phone-card page; refused for the sixth product), 支付宝支付, 储蓄卡快捷支付 and
// 信用卡快捷支付 (the web payment page with a signed order) and 通过电脑充值 (the
// instructions). Each tap counts as "Pay2" and the road's own event.
//
// Only the pay server's explicit success ("T") with a transaction number starts the
// plug-in. A refusal ("F") shows the server's message ("账号异常，请重新登录" when it asks
// for a new sign-in, which then ends) and starts nothing, whatever number it carries; no
// reply, an unreadable one, one without is_success or a success without a number say
// "网络不给力哦". The plug-in's "success" says "支付成功", any other result "支付失败".
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "screens/BasesViewController.h"
#include "screens/OBView.h"

class ChargeTypeViewController : public BasesViewController, public OBViewDelegate {
public:
    static constexpr const char* kTitle = "帐户充值";
    static constexpr int kFirstTag = 403;

    ChargeTypeViewController() : BasesViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "ChargeTypeViewController"; }

    const pf::Value& userDict() const { return userDict_; }
    void setUserDict(pf::Value d) { userDict_ = std::move(d); }
    int costType() const { return costType_; }
    void setCostType(int c) { costType_ = c; }
    const std::vector<std::string>& titleArray() const { return titleArray_; }
    void setTitleArray(std::vector<std::string> a) { titleArray_ = std::move(a); }
    const std::vector<std::string>& iconArray() const { return iconArray_; }
    void setIconArray(std::vector<std::string> a) { iconArray_ = std::move(a); }

    // A fresh order record of the chosen product for the signed-in member.
    pf::Value getPayParameters() const;
    // The bank-card road.
    void postPaa();
    void iphoneCostB();

    void OBView_index_model(OBView& view, int index, const std::any& model) override;

private:
    void buildViews() override;
    void record(const char* event) const;
    void openWebPayment(const char* letter, const char* title);

    pf::Value userDict_;
    int costType_ = -1;
    std::vector<std::string> titleArray_, iconArray_;
    pf::WeakHandles handles_{this};
};
