#include "consultation/QDExpertDetailViewController.h"

#include "screens/StandInPage.h"

void QDExpertDetailViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
