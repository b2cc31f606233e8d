#include "community/members/QDOtherPersonHomeViewController.h"

#include "screens/StandInPage.h"

void QDOtherPersonHomeViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
