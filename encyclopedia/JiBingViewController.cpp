#include "encyclopedia/JiBingViewController.h"

#include "app/StandInPage.h"

void JiBingViewController::buildViews() {
    setBarTitle(currentTitle_);
    StandInPage::buildCustomBarPage(*this);
}
