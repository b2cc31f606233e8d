#include "reports/reading/BGCollectionViewController.h"

#include "app/StandInPage.h"

void BGCollectionViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
