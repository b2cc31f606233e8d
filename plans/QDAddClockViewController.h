#pragma once
// The clock editor: "编辑闹钟" for a stored clock (isEdit, model holding that clock), else a
// new clock for the plan in model (its title on the bar).
//
// Stand-in until the editors are built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "plans/QRBHealthySelfTestModle.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDAddClockViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kEditTitle = "编辑闹钟";
    QDAddClockViewController() : QRBCustomNavigationViewController(ScreenBar{}) {}
    std::string className() const override { return "QDAddClockViewController"; }
    void buildViews() override;

    const std::shared_ptr<QRBHealthySelfTestModle>& model() const { return model_; }
    void setModel(std::shared_ptr<QRBHealthySelfTestModle> m) { model_ = std::move(m); }
    bool isEdit() const { return isEdit_; }
    void setIsEdit(bool e) { isEdit_ = e; }

private:
    std::shared_ptr<QRBHealthySelfTestModle> model_;
    bool isEdit_ = false;
};
