#pragma once
// The typed entry of a serial number ("手动输入"): "请输入设备的SN", the field with its "SN:"
// label and "确 定", enabled while the field holds any text. The text is checked on the
// server as typed (GetBDAJBySN, from a clean copy of the product record); confirmed, the
// binding confirmation opens. Its back button tells the scanner to scan again.
#include <functional>
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "screens/QRBCustomNavigationViewController.h"

class ScanInputVC : public QRBCustomNavigationViewController {
public:
    ScanInputVC()
        : QRBCustomNavigationViewController(ScreenBar{.title = "手动输入", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "ScanInputVC"; }

    const EquipmentModel& eModel() const { return eModel_; }
    void setEModel(EquipmentModel m) { eModel_ = std::move(m); }
    void IsPushViewBlock(std::function<void(bool)> block) { isPushBlock_ = std::move(block); }
    void leftBarButtonClick(pf::Button& button) override;
    void viewDidAppear(bool animated) override;

    pf::TextField* snInputTF() const { return snInputTF_.get(); }
    pf::Button* doneButton() const { return doneButton_.get(); }

private:
    void buildViews() override;
    void btnChangeState();
    void sureInput();

    EquipmentModel eModel_;
    std::function<void(bool)> isPushBlock_;
    std::shared_ptr<pf::Label> remindLabel_;
    std::shared_ptr<pf::TextField> snInputTF_;
    std::shared_ptr<pf::Button> doneButton_;
    pf::WeakHandles handles_{this};
};
