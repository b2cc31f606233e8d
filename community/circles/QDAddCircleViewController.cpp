#include "community/circles/QDAddCircleViewController.h"

#include "screens/StandInPage.h"

void QDAddCircleViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
