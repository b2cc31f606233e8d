#include "reports/clinical/EMRViewController.h"

#include "screens/StandInPage.h"

void EMRViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
