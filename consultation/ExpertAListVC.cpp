#include "consultation/ExpertAListVC.h"

#include "app/StandInPage.h"

void ExpertAListVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
