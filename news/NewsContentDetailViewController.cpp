#include "news/NewsContentDetailViewController.h"

#include "screens/StandInPage.h"

void NewsContentDetailViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
