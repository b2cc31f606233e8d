#include "reports/clinical/GeneticPEViewController.h"

#include "app/StandInPage.h"

void GeneticPEViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
