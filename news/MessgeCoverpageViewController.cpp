#include "news/MessgeCoverpageViewController.h"

#include "screens/StandInPage.h"

void MessgeCoverpageViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
