#include "consultation/ExpertAListVC.h"

#include "app/StandInPage.h"

void ExpertAListVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
