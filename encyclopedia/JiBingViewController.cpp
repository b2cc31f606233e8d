#include "encyclopedia/JiBingViewController.h"

#include "app/StandInPage.h"

void JiBingViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, currentTitle_, false);
}
