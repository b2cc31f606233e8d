#include "news/messages/MessgeCoverpageViewController.h"

#include "screens/StandInPage.h"

void MessgeCoverpageViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
