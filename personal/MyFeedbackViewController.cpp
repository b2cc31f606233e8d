/*
 * Hands the whole building of this screen to StandInPage.
 */
#include "personal/MyFeedbackViewController.h"

#include "screens/StandInPage.h"

void MyFeedbackViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
