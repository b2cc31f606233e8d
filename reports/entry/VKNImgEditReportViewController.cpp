#include "reports/entry/VKNImgEditReportViewController.h"

#include "screens/StandInPage.h"

void VKNImgEditReportViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
