#include "community/circles/CommunityCircleViewController.h"

#include "screens/StandInPage.h"

void CommunityCircleViewController::buildViews() {
    StandInPage::buildCustomBarPage(*this);
    if (!model_.circleName().empty()) setBarTitle(model_.circleName());
}

void CommunityCircleViewController::setModel(CommunityCirclModel m) {
    model_ = std::move(m);
    if (isViewLoaded() && !model_.circleName().empty()) setBarTitle(model_.circleName());
}
