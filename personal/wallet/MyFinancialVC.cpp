#include "personal/wallet/MyFinancialVC.h"

#include "screens/StandInPage.h"

void MyFinancialVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
