#include "personal/PersonalCenterVC.h"

#include "account/AccountDoors.h"
#include "community/CommunityDoors.h"
#include "personal/PersonalDoors.h"
#include "plans/PlansDoors.h"
#include "screens/StandInPage.h"
#include "screens/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

void PersonalCenterVC::buildViews() {
    StandInPage::addEmptyList(*contentView(), 0);
    // Until the personal centre is built: its entries of the account screens and the plans.
    const double w = contentView()->bounds().width();
    double top = 70;  // below the notice line
    for (const char* entry : {"个人信息", "个人社区", "九宫格隐私密码", "健康习惯", "健康自测", "我的财务"}) {
        auto row = std::make_shared<pf::Button>(pf::Rect(0, top, w, 44));
        row->setBackgroundColor(pf::Color::whiteColor());
        row->setTitle(std::string(entry), pf::ControlState::Normal);
        row->setTitleColor(theme::kDarkText, pf::ControlState::Normal);
        const std::string name = entry;
        row->addTarget(this, [this, name](pf::Control&) {
            if (name == "个人信息") return AccountDoors::openPersonalInformation(*this);
            if (name == "九宫格隐私密码") return AccountDoors::openGestureLockSettings(*this);
            auto* nav = navigationController();
            if (!nav) return;
            if (name == "个人社区") {
                if (!AccountDoors::isSignedIn()) return AccountDoors::openSignIn(*this);
                return members_doors::openPersonalCommunity(*nav);
            }
            if (name == "我的财务") {
                if (!AccountDoors::isSignedIn()) return AccountDoors::openSignIn(*this, "2");
                return personal_doors::openFinancial(*nav);
            }
            if (name == "健康习惯") plans_doors::openHealthHabits(*nav);
            else plans_doors::openHealthTest(*nav, true);
        }, pf::ControlEvents::TouchUpInside);
        contentView()->addSubview(row);
        top += 45;
    }
}
