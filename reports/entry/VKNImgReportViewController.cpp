#include "reports/entry/VKNImgReportViewController.h"

#include "screens/StandInPage.h"

void VKNImgReportViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
