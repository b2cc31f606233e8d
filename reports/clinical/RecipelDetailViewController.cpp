#include "reports/clinical/RecipelDetailViewController.h"

#include "app/StandInPage.h"

void RecipelDetailViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
