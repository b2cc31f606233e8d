#include "news/MessgeCoverpageViewController.h"

#include "app/StandInPage.h"

void MessgeCoverpageViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
