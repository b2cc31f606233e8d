#include "news/NewsCateViewController.h"

#include "screens/StandInPage.h"

void NewsCateViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
