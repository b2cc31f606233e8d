#include "personal/GoodsDetailVC.h"

#include "app/StandInPage.h"

void GoodsDetailVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
