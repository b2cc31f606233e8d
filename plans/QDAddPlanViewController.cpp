#include "plans/QDAddPlanViewController.h"

#include "screens/StandInPage.h"

void QDAddPlanViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
