#include "reports/clinical/EMRViewController.h"

#include "app/StandInPage.h"

void EMRViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
