#include "personal/PersonalCenterVC.h"

#include "app/ShellTabBars.h"
#include "app/StandInPage.h"

void PersonalCenterVC::viewDidLoad() {
    BasesViewController::viewDidLoad();
    navBarTitleShowWithTitle(kTitle);
    setShowBackBtnStatus(false);  // a tab root has nowhere to go back to
    StandInPage::addEmptyList(*view(), 0);
}

void PersonalCenterVC::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
