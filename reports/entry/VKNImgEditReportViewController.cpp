#include "reports/entry/VKNImgEditReportViewController.h"

#include "app/StandInPage.h"

void VKNImgEditReportViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
