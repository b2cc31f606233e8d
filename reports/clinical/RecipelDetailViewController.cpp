#include "reports/clinical/RecipelDetailViewController.h"

#include "screens/StandInPage.h"

void RecipelDetailViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
