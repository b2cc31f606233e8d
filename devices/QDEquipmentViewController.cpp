#include "devices/QDEquipmentViewController.h"

#include "screens/StandInPage.h"

void QDEquipmentViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
