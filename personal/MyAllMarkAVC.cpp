/*
 * Leaves the building of this screen wholly to StandInPage.
 */
#include "personal/MyAllMarkAVC.h"

#include "screens/StandInPage.h"

void MyAllMarkAVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
