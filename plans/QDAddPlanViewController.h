#pragma once
// The new-plan editor "自定义计划": a plan of the member's own with its first clock, under the
// plan number the opener gives (planID: the highest existing number plus one).
//
// Stand-in until the editors are built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class QDAddPlanViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "自定义计划";
    QDAddPlanViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "QDAddPlanViewController"; }
    void buildViews() override;

    int planID() const { return planID_; }
    void setPlanID(int id) { planID_ = id; }

private:
    int planID_ = 0;
};
