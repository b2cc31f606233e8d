#include "reports/entry/ExpandTxtReportViewController.h"

#include "app/StandInPage.h"

void ExpandTxtReportViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
