#include "consultation/ExpertAListVC.h"

#include "screens/StandInPage.h"

void ExpertAListVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
