#include "community/circles/CommunityCircleViewController.h"

#include "screens/StandInPage.h"

void CommunityCircleViewController::buildViews() {
    StandInPage::buildCustomBarPage(*this);
    if (!model_->circleName().empty()) setBarTitle(model_->circleName());
}

void CommunityCircleViewController::setModel(std::shared_ptr<CommunityCirclModel> m) {
    model_ = m ? std::move(m) : std::make_shared<CommunityCirclModel>();
    if (isViewLoaded() && !model_->circleName().empty()) setBarTitle(model_->circleName());
}
