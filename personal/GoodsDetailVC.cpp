/*
 * Fills the page once on load and brings the shell's tab bar back at each appearance, after the
 * base call.
 */
#include "personal/GoodsDetailVC.h"

#include "screens/ShellTabBars.h"
#include "screens/StandInPage.h"

void GoodsDetailVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, true);
}

void GoodsDetailVC::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
