#include "reports/clinical/EMRViewController.h"

#include "screens/StandInPage.h"

void EMRViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
