#include "reports/clinical/GeneticPEViewController.h"

#include "screens/StandInPage.h"

void GeneticPEViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
