#include "personal/InputCodeViewController.h"

#include "screens/StandInPage.h"

void InputCodeViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
