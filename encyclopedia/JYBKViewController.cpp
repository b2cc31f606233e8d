#include "encyclopedia/JYBKViewController.h"

#include "screens/StandInPage.h"

void JYBKViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
