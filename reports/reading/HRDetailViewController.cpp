#include "reports/reading/HRDetailViewController.h"

#include "app/StandInPage.h"

void HRDetailViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
