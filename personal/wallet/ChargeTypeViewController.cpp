/*
 * Shows the pay types as tiles and starts the road the member taps. Each tile reports its tag to
 * OBView_index_model(), which counts the tap and branches to the bank-card plug-in, the phone-card
 * page or a web page. userDict_ and costType_ come from the page before and have to be set before
 * a tap, since the bank and web roads build their order from userDict_ through getPayParameters().
 */
#include "personal/wallet/ChargeTypeViewController.h"

#include "foundation/Configuration.h"
#include "foundation/SignedInMember.h"
#include "personal/wallet/IphoneCostB.h"
#include "personal/wallet/OBChargeTypeView.h"
#include "personal/wallet/PayWebViewController.h"
#include "personal/wallet/WalletCalls.h"
#include "personal/wallet/WalletReplies.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/PaymentPlugin.h"
#include "platform/ui/NavigationController.h"
#include "services/ClientXMLObject.h"
#include "services/SoapReply.h"

namespace {
const std::vector<std::string> kTitles = {"银联卡支付", "手机充值卡", "支付宝支付",
                                          "储蓄卡快捷支付", "信用卡快捷支付", "通过电脑充值"};
const std::vector<std::string> kIcons = {"yinlianka1.png", "shouji2.png",   "zhifubao3.png",
                                         "chucunka4.png",  "xinyongka5.png", "PC6.png"};
// The product whose price no phone card has.
constexpr int kNoPhoneCardProduct = 5;

}  // namespace

void ChargeTypeViewController::buildViews() {
    // Titles or icons set before the views are built are kept; the defaults fill in for an empty
    // list.
    if (titleArray_.empty()) titleArray_ = kTitles;
    if (iconArray_.empty()) iconArray_ = kIcons;
    const double width = contentView()->bounds().width();
    const double tileWidth = (width - 25) / 2, tileHeight = width / 3;
    // The shorter list decides, so each tile has both a title and an icon, and there are at most
    // six, as many as the tap handler has cases.
    const std::size_t count = std::min({titleArray_.size(), iconArray_.size(), std::size_t{6}});
    for (std::size_t k = 0; k < count; ++k) {
        // Tiles fill row by row: k = 3 gives row 1, column 1 and tag 406. At a width of 325 the
        // tiles are 150 wide and start at x 10 and 165, which leaves 10 points at the right.
        const int row = static_cast<int>(k / 2), column = static_cast<int>(k % 2);
        // 74 from the top edge: 10 below the bar.
        const pf::Rect frame(10 + column * (tileWidth + 5), 10 + row * (tileHeight + 5), tileWidth, tileHeight);
        auto tile = std::make_shared<OBChargeTypeView>(frame, iconArray_[k], titleArray_[k],
                                                       kFirstTag + static_cast<int>(k));
        tile->setDelegate(pf::weakAs<OBViewDelegate>(this));
        contentView()->addSubview(tile);
    }
}

void ChargeTypeViewController::record(const char* event) const {
    if (auto analytics = pf::Analytics::shared())
        analytics->event(event, SignedInMember::stored().memberNumber.value_or(""));
}

// Builds the record anew at each call, so the member's data are those stored now and DDSJ is the
// current time as 14 digits. Missing member fields go out as empty strings.
pf::Value ChargeTypeViewController::getPayParameters() const {
    const SignedInMember member = SignedInMember::stored();
    return pf::Value(pf::Dict{
        {"HYBH", pf::Value(member.memberNumber.value_or(""))},
        {"HYXM", pf::Value(member.name.value_or(""))},
        {"HYYX", pf::Value(Configuration::shared().string(ConfigKey::kPayOperatorEmail))},
        {"HYLB", pf::Value("M")},
        {"DDSJ", pf::Value(pf::DateFormatter::formatDate(pf::Date::now(), "yyyyMMddHHmmss"))},
        {"SPBH", pf::Value(wallet::text(userDict_, "BH"))},
        {"SPMC", pf::Value(wallet::text(userDict_, "MC") + wallet::text(userDict_, "SM"))},
        {"JE", pf::Value(wallet::text(userDict_, "JE"))},
    });
}

void ChargeTypeViewController::OBView_index_model(OBView&, int index, const std::any&) {
    // Counted before the branch, so a tap that is then refused still counts as "Pay2".
    record("Pay2");
    switch (index) {
        case kFirstTag: return postPaa();
        case kFirstTag + 1: return iphoneCostB();
        case kFirstTag + 2: return openWebPayment("Z", "支付宝充值");
        case kFirstTag + 3: return openWebPayment("D", "储蓄卡充值");
        case kFirstTag + 4: return openWebPayment("C", "信用卡充值");
        case kFirstTag + 5: {
            record("Pay7");
            auto page = PayWebViewController::initWithBOOLWebViewHide(true);
            page->setChargeTitle("电脑充值");
            if (auto* nav = navigationController()) nav->pushViewController(page, true);
            return;
        }
        default: return;
    }
}

void ChargeTypeViewController::iphoneCostB() {
    if (userDict_.isNull()) return toast("请选择充值金额再执行下一步操作");
    // costType_ is the zero-based index chosen on the recharge page, so 5 is the sixth product.
    // Both refusals come before "Pay3", which counts only taps that pass them.
    if (costType_ == kNoPhoneCardProduct) return toast("只能支持10元，20元，30元，50元， 100元的电话充值卡消费");
    record("Pay3");
    if (auto* nav = navigationController()) nav->pushViewController(IphoneCostB::initwithdic(userDict_), true);
}

void ChargeTypeViewController::openWebPayment(const char* letter, const char* title) {
    // The letter picks the event here and also goes into the order's address below: "Z" counts as
    // Pay4, "D" as Pay5 and the remaining "C" as Pay6.
    record(letter[0] == 'Z' ? "Pay4" : letter[0] == 'D' ? "Pay5" : "Pay6");
    auto page = PayWebViewController::initWithBOOLWebViewHide(false);
    page->setLoadArray(ClientXMLObject::getZhiFuBaoWebAddressUseDictionary(getPayParameters(), letter));
    page->setChargeTitle(title);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ChargeTypeViewController::postPaa() {
    // Only an explicit "T" with a transaction number starts a payment.
    // A refusal ("F") says its message, or "账号异常，请重新登录" when it asked for a new
    // sign-in (which the client has already ended); anything else "网络不给力哦".
    const ServiceResult<std::string> answer = wallet::bankOrder(getPayParameters());
    // Leaves before the value is read, as a failed answer has no transaction number to give the
    // plug-in.
    if (!answer) return toast(wallet::bankOrderFailureText(answer, BaseScreen::kNetworkFailureMild));
    const std::string& number = *answer.value();
    auto plugin = pf::PaymentPlugin::shared();
    // Without a plug-in the road ends here with no message.
    if (!plugin) return;
    // The result comes back through a callback bound to handles_, and any text other than
    // "success" counts as a failed payment.
    plugin->startPay(number, "00", this, handles_.bind([this](const std::string& result) {
        toast(result == "success" ? "支付成功" : "支付失败");
    }));
}
