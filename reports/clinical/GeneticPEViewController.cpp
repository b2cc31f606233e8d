#include "reports/clinical/GeneticPEViewController.h"

#include "screens/StandInPage.h"

void GeneticPEViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
