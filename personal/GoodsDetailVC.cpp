#include "personal/GoodsDetailVC.h"

#include "screens/StandInPage.h"

void GoodsDetailVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
