#include "personal/PersonalCenterVC.h"

#include "account/AccountDoors.h"
#include "screens/ShellTabBars.h"
#include "screens/StandInPage.h"
#include "screens/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

void PersonalCenterVC::viewDidLoad() {
    BasesViewController::viewDidLoad();
    navBarTitleShowWithTitle(kTitle);
    setShowBackBtnStatus(false);  // a tab root has nowhere to go back to
    // The page lies under the stack's navigation bar: the list starts below it.
    StandInPage::addEmptyList(*view(), theme::kTopBarHeight);
    // Until the personal centre is built: its two entries of the account screens.
    const double w = view()->bounds().width();
    double top = theme::kTopBarHeight + 70;  // below the notice line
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
        view()->addSubview(row);
        top += 45;
    }
}

void PersonalCenterVC::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
