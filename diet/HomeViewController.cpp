#include "diet/HomeViewController.h"

#include "app/StandInPage.h"

void HomeViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
