#include "plans/QDEditPlanViewController.h"

#include "screens/StandInPage.h"

void QDEditPlanViewController::buildViews() {
    const std::string title = model_ ? model_->hplanTitle : std::string();
    StandInPage::buildCustomBarPage(*this);
    setTitle(title);
    setBarTitle(title);
}
