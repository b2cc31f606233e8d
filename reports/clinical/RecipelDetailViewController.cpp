#include "reports/clinical/RecipelDetailViewController.h"

#include "app/StandInPage.h"

void RecipelDetailViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
