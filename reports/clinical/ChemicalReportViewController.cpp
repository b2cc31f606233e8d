#include "reports/clinical/ChemicalReportViewController.h"

#include "app/StandInPage.h"

void ChemicalReportViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
