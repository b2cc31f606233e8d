#include "reports/entry/ExpandTxtReportViewController.h"

#include "screens/StandInPage.h"

void ExpandTxtReportViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
