#include "personal/PersonalCenterVC.h"

#include "account/AccountDoors.h"
#include "screens/StandInPage.h"
#include "screens/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

void PersonalCenterVC::buildViews() {
    StandInPage::addEmptyList(*contentView(), 0);
    // Until the personal centre is built: its two entries of the account screens.
    const double w = contentView()->bounds().width();
    double top = 70;  // below the notice line
    for (const char* entry : {"个人信息", "九宫格隐私密码"}) {
        auto row = std::make_shared<pf::Button>(pf::Rect(0, top, w, 44));
        row->setBackgroundColor(pf::Color::whiteColor());
        row->setTitle(std::string(entry), pf::ControlState::Normal);
        row->setTitleColor(theme::kDarkText, pf::ControlState::Normal);
        const bool info = std::string(entry) == "个人信息";
        row->addTarget(this, [this, info](pf::Control&) {
            if (info) AccountDoors::openPersonalInformation(*this);
            else AccountDoors::openGestureLockSettings(*this);
        }, pf::ControlEvents::TouchUpInside);
        contentView()->addSubview(row);
        top += 45;
    }
}
