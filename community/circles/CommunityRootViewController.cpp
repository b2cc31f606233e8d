#include "community/circles/CommunityRootViewController.h"

#include "screens/ShellTabBars.h"
#include "screens/StandInPage.h"

void CommunityRootViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, true);
}

void CommunityRootViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
