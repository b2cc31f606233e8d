#include "reports/entry/ExpandTxtReportViewController.h"

#include "app/StandInPage.h"

void ExpandTxtReportViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
