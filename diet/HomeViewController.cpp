#include "diet/HomeViewController.h"

#include "app/StandInPage.h"

void HomeViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
