#include "news/MessgeCoverpageViewController.h"

#include "app/StandInPage.h"

void MessgeCoverpageViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}
