#include "diet/HomeViewController.h"

#include "screens/StandInPage.h"

void HomeViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
