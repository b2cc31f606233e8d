#include "community/circles/CommunityRootViewController.h"

#include "app/ShellTabBars.h"
#include "app/StandInPage.h"

void CommunityRootViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, true);
}

void CommunityRootViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
