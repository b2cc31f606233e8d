#pragma once
// The plan text editor: the title and content of one of the member's own plans (model), the
// plan's title on the bar.
//
// Stand-in until the editors are built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "plans/QRBHealthySelfTestModle.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDEditPlanViewController : public QRBCustomNavigationViewController {
public:
    QDEditPlanViewController() : QRBCustomNavigationViewController(ScreenBar{}) {}
    std::string className() const override { return "QDEditPlanViewController"; }
    void buildViews() override;

    const std::shared_ptr<QRBHealthySelfTestModle>& model() const { return model_; }
    void setModel(std::shared_ptr<QRBHealthySelfTestModle> m) { model_ = std::move(m); }

private:
    std::shared_ptr<QRBHealthySelfTestModle> model_;
};
