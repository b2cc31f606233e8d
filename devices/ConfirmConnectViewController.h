#pragma once
// The binding confirmation ("设备详情"): the device with its SN, one key slot (two on the
// two-user monitor, with the icons of keys 1 and 2) and "确定". A free slot opens the member list in choose mode; the
// member chosen ("自己" is the account's own record) shows in the slot and makes "确定"
// active. "确定" binds every chosen key at once (HY_BindSn per key) and stays disabled until
// every call has answered; a key once bound is never sent again (a second 确定 after 绑定成功
// sends nothing, a retry after a partial failure sends only the keys left). A key that was not bound is then told (the server's message or
// the network-failure text) and the screen stays with the choices; when every key is bound it
// says "绑定成功" and goes back, 2 s after the last answer, to the catalogue on the stack and
// reloads it.
#include <memory>
#include <optional>
#include <string>

#include "devices/DeviceHeader.h"

#include "devices/EquipmentModel.h"
#include "devices/OnePersonConnectView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screens/QRBCustomNavigationViewController.h"

class ConfirmConnectViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kHint =
        "温馨提示：\n　　（1）每个设备的每个按键，只能绑定一个用户。\n　　（2）务必以绑定的设备按键进行测量，以免数据匹配错误。";
    ConfirmConnectViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "设备详情", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "ConfirmConnectViewController"; }

    const EquipmentModel& model() const { return model_; }
    void setModel(EquipmentModel m) { model_ = std::move(m); }

    // The slot view of key 1 or 2 (null for key 2 on a one-key device).
    OnePersonConnectView* slot(int key) const { return key == 1 ? slot1_.get() : slot2_.get(); }
    pf::Button* relieveButton() const { return relieveButton_.get(); }

private:
    void buildViews() override;
    void render() override;
    void chooseMember(int key);
    void confirmConnect();
    // Whether a chosen key is still to be bound.
    bool unboundChoice() const;

    EquipmentModel model_;
    DevicePage page_;
    std::shared_ptr<pf::View> middleView_;
    std::shared_ptr<pf::Label> hint_;
    std::shared_ptr<OnePersonConnectView> slot1_, slot2_;
    std::shared_ptr<pf::Button> relieveButton_;
    bool chosen_ = false;   // a member was chosen for a key
    bool bound_[3] = {};    // by key: bound to its chosen member, never sent again
    int pending_ = 0;       // bind calls out
    std::optional<std::string> failure_;  // what the first failed call is told with
    pf::WeakHandles handles_{this};
};
