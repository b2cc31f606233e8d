#include "personal/PersonalDoorsImpl.h"

#include "personal/wallet/AccountRechargeVC.h"
#include "personal/InputCodeViewController.h"
#include "personal/shop/CacheUserInfo.h"
#include "personal/OBAboutUsView.h"
#include "personal/wallet/MyFinancialVC.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"

namespace personal_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    bool memberTurnedPushOff() override {
        auto& defaults = pf::UserDefaults::standard();
        return defaults.boolForKey(kPushOffByMemberKey) && !defaults.boolForKey("themessageswitch");
    }

    void openPromotionCode(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<InputCodeViewController>(), true);
    }

    void openRecharge(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<AccountRechargeVC>(), true);
    }

    void openFinancial(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<MyFinancialVC>(), true);
    }

    std::any refreshShopMember() override {
        CacheUserInfo::updateDefaultValue();
        return &CacheUserInfo::sharedManage();
    }

    std::shared_ptr<pf::View> makeTitledTextBlock(pf::Rect frame, const std::string& title, const std::string& content, std::optional<pf::Font> font, std::optional<unsigned> detectors) override {
        auto block = std::make_shared<OBAboutUsView>(frame, title, content);
        if (font) {
            block->OBTitleLabel()->setFont(*font);
            block->OBTextViewContent()->setFont(*font);
        }
        if (detectors) block->OBTextViewContent()->setDataDetectorTypes(*detectors);
        return block;
    }
};

}  // namespace

Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

}  // namespace personal_doors
