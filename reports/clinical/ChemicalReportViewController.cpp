#include "reports/clinical/ChemicalReportViewController.h"

#include "app/StandInPage.h"

void ChemicalReportViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
