#include "plans/QDAddClockViewController.h"

#include "screens/StandInPage.h"

void QDAddClockViewController::buildViews() {
    const std::string title = isEdit_ ? kEditTitle : (model_ ? model_->hplanTitle : std::string());
    StandInPage::buildCustomBarPage(*this);
    setTitle(title);
    setBarTitle(title);
}
