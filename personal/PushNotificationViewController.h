#pragma once
// 推送设置: one row, "消息通知提醒", with a switch that turns the application's remote
// notifications on (registration with the push client, badge, sound and alert) or off
// (unregistering through the application object).
//
// The first load on an installation follows the phone's permission (on and registered, or
// off with the banner telling where to allow notifications); later loads only show the
// stored state ("themessageswitch"). Whenever the application becomes active while the
// screen exists, the switch is brought into line with the permission: a switch that is on
// loses a withdrawn permission, and a switch that is off comes on again once notifications
// are allowed, unless the member turned it off himself: that "off" stays
// (kOffByMemberKey, read by the start-up too).
#include <memory>
#include <string>

#include "platform/core/WeakHandles.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class PushNotificationViewController : public BasesViewController,
                                       public pf::TableViewDataSource,
                                       public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "推送设置";
    static constexpr const char* kBannerText =
        "检测到推送功能已被禁用，请在系统[设置]-[通知]中，找到悠衡家园打开新消息通知";
    static constexpr double kBannerSeconds = 10.0;

    PushNotificationViewController();
    ~PushNotificationViewController() override;
    std::string className() const override { return "PushNotificationViewController"; }

    const std::shared_ptr<pf::Switch>& messageSwitch() const { return switch_; }
    // The banner while it is on screen.
    std::shared_ptr<pf::Label> banner() const { return banner_.lock(); }

    static bool isAllowedNotification();
    static void registerNotification();
    static void unregisterNotification();

    // pf::TableViewDataSource / pf::TableViewDelegate
    int numberOfRows(pf::TableView&, int) override { return 1; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForHeader(pf::TableView&, int) override;

private:
    void buildViews() override;
    void clickMessageSwitch();
    void refreshUI();
    void addAnimationBox();
    void store(bool on, bool byMember);

    std::shared_ptr<pf::Switch> switch_;
    std::shared_ptr<pf::TableView> table_;
    std::weak_ptr<pf::Label> banner_;
    pf::WeakHandles handles_{this};
};
