#include "community/members/QDPesonnalCommunityVC.h"

#include "screens/StandInPage.h"

void QDPesonnalCommunityVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
