#include "reports/clinical/ChemicalReportViewController.h"

#include "screens/StandInPage.h"

void ChemicalReportViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
