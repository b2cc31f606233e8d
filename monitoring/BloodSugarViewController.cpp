#include "monitoring/BloodSugarViewController.h"

#include "app/StandInPage.h"

void BloodSugarViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
