#include "personal/wallet/AccountRechargeVC.h"

#include "screens/StandInPage.h"

void AccountRechargeVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
