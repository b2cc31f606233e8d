#include "consultation/QRBDoctorConsultViewController.h"

#include "app/StandInPage.h"

void QRBDoctorConsultViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
