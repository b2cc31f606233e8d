#include "reports/entry/ExpandTxtReportViewController.h"

#include "screens/StandInPage.h"

void ExpandTxtReportViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
