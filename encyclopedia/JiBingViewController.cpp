#include "encyclopedia/JiBingViewController.h"

#include "screens/StandInPage.h"

void JiBingViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, currentTitle_, false);
}
