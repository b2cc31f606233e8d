/*
 * Hands the whole screen over to StandInPage, passing the controller itself.
 */
#include "encyclopedia/YPBKViewController.h"

#include "screens/StandInPage.h"

void YPBKViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
