#include "news/MessgeCoverpageViewController.h"

#include "screens/StandInPage.h"

void MessgeCoverpageViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
