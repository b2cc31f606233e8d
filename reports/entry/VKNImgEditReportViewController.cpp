#include "reports/entry/VKNImgEditReportViewController.h"

#include "app/StandInPage.h"

void VKNImgEditReportViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
