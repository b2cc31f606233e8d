#include "news/NewsList1ViewController.h"

#include "screens/StandInPage.h"

void NewsList1ViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
