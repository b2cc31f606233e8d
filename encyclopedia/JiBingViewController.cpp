#include "encyclopedia/JiBingViewController.h"

#include "screens/StandInPage.h"

void JiBingViewController::buildViews() {
    setBarTitle(currentTitle_);
    StandInPage::buildCustomBarPage(*this);
}
