#include "consultation/ExpertAListVC.h"

#include "screens/StandInPage.h"

void ExpertAListVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
