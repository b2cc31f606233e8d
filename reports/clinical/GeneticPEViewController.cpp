#include "reports/clinical/GeneticPEViewController.h"

#include "app/StandInPage.h"

void GeneticPEViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
