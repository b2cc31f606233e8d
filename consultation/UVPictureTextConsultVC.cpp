#include "consultation/UVPictureTextConsultVC.h"

#include "screens/StandInPage.h"

void UVPictureTextConsultVC::buildViews() { StandInPage::buildCustomBarPage(*this); }
