#include "reports/reading/ExpandReadViewController.h"

#include "app/StandInPage.h"
#include "platform/ui/NavigationController.h"

void ExpandReadViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    StandInPage::buildCustomBarPage(*this, kTitle, false);
}

void ExpandReadViewController::leftBarButtonClick(pf::Button& button) {
    if (popLastVC_) return QRBCustomNavigationViewController::leftBarButtonClick(button);
    view()->endEditing(true);
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}
