#include "encyclopedia/JBBKViewController.h"

#include "screens/StandInPage.h"

void JBBKViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
