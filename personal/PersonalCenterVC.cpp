#include "personal/PersonalCenterVC.h"

#include "app/ShellTabBars.h"
#include "app/StandInPage.h"
#include "app/Theme.h"

void PersonalCenterVC::viewDidLoad() {
    BasesViewController::viewDidLoad();
    navBarTitleShowWithTitle(kTitle);
    setShowBackBtnStatus(false);  // a tab root has nowhere to go back to
    // The page lies under the stack's navigation bar: the list starts below it.
    StandInPage::addEmptyList(*view(), theme::kTopBarHeight);
}

void PersonalCenterVC::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
