#include "app/UserLoginViewController.h"

#include "app/StandInPage.h"

void UserLoginViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
