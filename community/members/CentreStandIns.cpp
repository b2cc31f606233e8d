#include "community/members/CentreStandIns.h"

#include "screens/StandInPage.h"

void QDMyProfileViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
