#include "reports/entry/VKNImgEditReportViewController.h"

#include "screens/StandInPage.h"

void VKNImgEditReportViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
