#include "consultation/QRBMyQuestionViewController.h"

#include "screens/StandInPage.h"

void QRBMyQuestionViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
