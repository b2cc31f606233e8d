#include "reports/clinical/RecipelDetailViewController.h"

#include "screens/StandInPage.h"

void RecipelDetailViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
