#pragma once
// One bound device ("设备详情"): its picture, name and SN, its key slots, its description
// and "解除绑定". A tap on a bound key selects it (its ring shows, "解除绑定" is armed), a
// second tap deselects it; a tap on a free key opens the member list, and the member
// chosen is bound to that key at once (HY_BindSn): "绑定成功" and, 2 s later, back to the
// catalogue on the stack, reloaded; a refused or failed bind frees the key again. "解除绑定"
// unbinds the selected key (HY_UnBindSn): "解绑成功" frees it and tells the management list
// to reload. While a call runs the page is covered and "解除绑定" is disabled.
#include "devices/DeviceHeader.h"
#include <functional>
#include <memory>
#include <string>

#include "devices/EquipmentDetailView.h"
#include "devices/EquipmentModel.h"
#include "devices/OnePersonConnectView.h"
#include "devices/TwoPersonConnectView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDEquipmentDetailViewController : public QRBCustomNavigationViewController {
public:
    QDEquipmentDetailViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "设备详情", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "QDEquipmentDetailViewController"; }

    const EquipmentModel& model() const { return model_; }
    void setModel(EquipmentModel m) { model_ = std::move(m); }
    void didRelieveSuccessPersonInfo(std::function<void()> block) { relieveBlock_ = std::move(block); }

    // Binds key 1 or 2 to the member written into the record; other numbers do nothing.
    void confirmConnect(int key);
    void relievePersonConnect();

    OnePersonConnectView* onePersonView() const { return onePersonView_.get(); }
    TwoPersonConnectView* twoPersonView() const { return twoPersonView_.get(); }
    EquipmentDetailView* bottomView() const { return bottomView_.get(); }
    pf::Button* relieveButton() const { return relieveButton_.get(); }
    const std::string& relievePersonID() const { return relievePersonID_; }

private:
    void buildViews() override;
    void render() override;
    void oneKeyTapped(bool flagBefore);
    void twoKeyTapped(bool flagBefore, const std::string& member, int key);
    void chooseMember(int key);
    void setArmed(bool armed);
    void hideRings();
    void setBusy(bool busy);

    EquipmentModel model_;
    DevicePage page_;
    std::shared_ptr<pf::View> middleView_;
    std::shared_ptr<OnePersonConnectView> onePersonView_;
    std::shared_ptr<TwoPersonConnectView> twoPersonView_;
    std::shared_ptr<EquipmentDetailView> bottomView_;
    std::shared_ptr<pf::Button> relieveButton_;
    std::string relievePersonID_;
    int relieveNum_ = 0;
    bool armed_ = false, busy_ = false;
    std::function<void()> relieveBlock_;
    pf::WeakHandles handles_{this};
};
