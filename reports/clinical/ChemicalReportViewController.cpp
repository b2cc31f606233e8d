#include "reports/clinical/ChemicalReportViewController.h"

#include "screens/StandInPage.h"

void ChemicalReportViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
