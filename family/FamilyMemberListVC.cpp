#include "family/FamilyMemberListVC.h"

#include "app/StandInPage.h"

void FamilyMemberListVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
