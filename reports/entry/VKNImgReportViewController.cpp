#include "reports/entry/VKNImgReportViewController.h"

#include "app/StandInPage.h"

void VKNImgReportViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
