#include "devices/QDEquipmentViewController.h"

#include "app/StandInPage.h"

void QDEquipmentViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
