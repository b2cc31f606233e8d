#include "consultation/QRBConsultDoctorViewController.h"

#include "screens/StandInPage.h"

void QRBConsultDoctorViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
