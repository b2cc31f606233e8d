#include "reports/reading/NewJiBingViewController.h"

#include "app/StandInPage.h"

void NewJiBingViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, currentTitle_, false);
}
