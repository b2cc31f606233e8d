#include "reports/clinical/EMRViewController.h"

#include "app/StandInPage.h"

void EMRViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
