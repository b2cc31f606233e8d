#include "devices/QDEquipmentViewController.h"

#include "app/StandInPage.h"

void QDEquipmentViewController::buildViews() { StandInPage::buildCustomBarPage(*this); }
