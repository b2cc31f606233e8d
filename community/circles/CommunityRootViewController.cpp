#include "community/circles/CommunityRootViewController.h"

#include "app/StandInPage.h"

void CommunityRootViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
