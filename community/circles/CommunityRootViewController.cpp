#include "community/circles/CommunityRootViewController.h"

#include "screens/StandInPage.h"

void CommunityRootViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
