#include "consultation/QRBDoctorConsultViewController.h"

#include "app/StandInPage.h"

void QRBDoctorConsultViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
