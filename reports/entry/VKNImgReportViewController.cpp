#include "reports/entry/VKNImgReportViewController.h"

#include "screens/StandInPage.h"

void VKNImgReportViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
