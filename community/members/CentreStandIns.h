#pragma once
// Screens the community centre opens that are not built yet: each shows its title and a
// line saying the feature is not built yet, and keeps what its opener handed it.
#include <functional>
#include <string>

#include "community/members/QDAllTopicsOrReplyViewController.h"
#include "community/members/QDFocusOrFansViewController.h"
#include "screens/QRBCustomNavigationViewController.h"

// One's community profile; ReturnPersonInfBlock runs when a save has changed it.
class QDMyProfileViewController : public QRBCustomNavigationViewController {
public:
    QDMyProfileViewController() : QRBCustomNavigationViewController(ScreenBar{.title = "个人资料"}) {}
    std::string className() const override { return "QDMyProfileViewController"; }
    void buildViews() override;
    std::function<void()> ReturnPersonInfBlock;
};
