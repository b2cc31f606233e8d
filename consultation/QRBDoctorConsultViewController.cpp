#include "consultation/QRBDoctorConsultViewController.h"

#include "screens/StandInPage.h"

void QRBDoctorConsultViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
