#include "personal/GoodsDetailVC.h"

#include "app/ShellTabBars.h"
#include "app/StandInPage.h"

void GoodsDetailVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, true);
}

void GoodsDetailVC::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
