#include "news/NewsList1ViewController.h"

#include "app/StandInPage.h"

void NewsList1ViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
