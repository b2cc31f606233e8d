#include "devices/QDEquipmentViewController.h"

#include "screens/StandInPage.h"

void QDEquipmentViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
