#include "consultation/QRBDoctorConsultViewController.h"

#include "screens/StandInPage.h"

void QRBDoctorConsultViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
