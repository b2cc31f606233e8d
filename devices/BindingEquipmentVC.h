#pragma once
// The bind entry ("绑定设备"): the device's picture with where its serial number is printed
// ("设备底部即可看见设备SN号" on a glucose meter, "开启后盖，即可看到SN号" on the monitor)
// and the "扫一扫" button, which opens the scanner unless the member has refused the
// camera (then a toast says where to allow it).
#include <memory>
#include <string>

#include "devices/EquipmentModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/QRBCustomNavigationViewController.h"

class BindingEquipmentVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kCameraRefused = "相机访问权限未打开，请在设置-隐私-相机中允许悠衡家园访问";
    BindingEquipmentVC()
        : QRBCustomNavigationViewController(ScreenBar{.title = "绑定设备", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "BindingEquipmentVC"; }

    const EquipmentModel& eModel() const { return eModel_; }
    void setEModel(EquipmentModel m) { eModel_ = std::move(m); }
    void startScan();

private:
    void buildViews() override;

    EquipmentModel eModel_;
    std::shared_ptr<pf::View> topbackView_;
    std::shared_ptr<pf::ImageView> machionImgView_;
    std::shared_ptr<pf::Label> machionLabel_;
    std::shared_ptr<pf::Button> scanButton_;
};
