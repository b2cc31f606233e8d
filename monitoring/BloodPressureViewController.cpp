#include "monitoring/BloodPressureViewController.h"

#include "app/StandInPage.h"

void BloodPressureViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
