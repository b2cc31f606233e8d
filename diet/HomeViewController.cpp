#include "diet/HomeViewController.h"

#include "screens/StandInPage.h"

void HomeViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
