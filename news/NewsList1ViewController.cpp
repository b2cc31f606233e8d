#include "news/NewsList1ViewController.h"

#include "screens/ShellTabBars.h"
#include "screens/StandInPage.h"

void NewsList1ViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, true);
}

void NewsList1ViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    ShellTabBars::showCustomTabBar();
}
