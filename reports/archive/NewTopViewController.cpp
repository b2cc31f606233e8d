#include "reports/archive/NewTopViewController.h"

#include "app/ShellTabBars.h"
#include "app/StandInPage.h"

void NewTopViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, true);
}

void NewTopViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
