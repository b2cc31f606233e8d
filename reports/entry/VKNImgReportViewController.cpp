#include "reports/entry/VKNImgReportViewController.h"

#include "app/StandInPage.h"

void VKNImgReportViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
