/*
 * Keeps three things in step: the switch on screen, the stored push state and the registration for
 * remote notifications. Building the views sets the switch from the phone's permission the first
 * time and from the stored state later. After that, a tap by the member and the application
 * becoming active each compare the switch with the permission, register or unregister, and store
 * the outcome together with whether the member chose "off". When the permission is missing, a tap
 * or the first load also shows a fading banner.
 */
#include "personal/PushNotificationViewController.h"

#include "doors/PersonalDoors.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/PushClient.h"
#include "platform/ui/Application.h"

namespace {
constexpr const char* kSwitchKey = "themessageswitch";
constexpr const char* kEverLaunchedKey = "everLaunched";
constexpr const char* kFirstLaunchKey = "firstLaunch";
constexpr const char* kBecameActive = "UIApplicationDidBecomeActiveNotification";
constexpr double kHeaderHeight = 15;
constexpr double kBannerHeight = 60, kBannerSide = 50, kBannerRadius = 5;
// The banner fades in steps of this many seconds.
constexpr double kFadeStep = 0.5;

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
}  // namespace

PushNotificationViewController::PushNotificationViewController() : BasesViewController(ScreenBar{.title = kTitle}) {}

PushNotificationViewController::~PushNotificationViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

bool PushNotificationViewController::isAllowedNotification() {
    // One allowed kind is enough: a permission for badges alone counts as allowed.
    return pf::Application::shared().currentUserNotificationTypes() != 0;
}

void PushNotificationViewController::registerNotification() {
    if (pf::Device::current().systemVersionFloat() < 6) return;
    if (auto push = pf::PushClient::shared())
        push->registerForRemoteNotificationTypes(pf::PushClient::Badge | pf::PushClient::Sound | pf::PushClient::Alert);
}

void PushNotificationViewController::unregisterNotification() {
    pf::Application::shared().unregisterForRemoteNotifications();
}

void PushNotificationViewController::store(bool on, bool byMember) {
    defaults().setBool(on, kSwitchKey);
    // The mark can only accompany an "off"; storing "on" clears it. refreshUI relies on this to
    // tell the member's choice from a missing permission.
    defaults().setBool(!on && byMember, personal_doors::kPushOffByMemberKey);
    defaults().synchronize();
}

void PushNotificationViewController::buildViews() {
    switch_ = std::make_shared<pf::Switch>();
    switch_->addTarget(this, [this](pf::Control&) { clickMessageSwitch(); }, pf::ControlEvents::ValueChanged);

    // The first load finds no everLaunched, sets both flags and follows the permission below; the
    // next one finds it set, turns firstLaunch off and shows the stored switch.
    if (!defaults().boolForKey(kEverLaunchedKey)) {
        defaults().setBool(true, kEverLaunchedKey);
        defaults().setBool(true, kFirstLaunchKey);
    } else {
        defaults().setBool(false, kFirstLaunchKey);
    }
    if (defaults().boolForKey(kFirstLaunchKey)) {
        const bool allowed = isAllowedNotification();
        switch_->setOn(allowed, false);
        if (allowed) {
            registerNotification();
        } else {
            unregisterNotification();
            addAnimationBox();
        }
        // Stored as not the member's doing, so a permission granted later can still turn the
        // switch on.
        store(allowed, false);
    } else {
        switch_->setOn(defaults().boolForKey(kSwitchKey), true);
    }

    table_ = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Grouped);
    table_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    table_->setBackgroundColor(pf::Color::clear());
    table_->registerClass<pf::TableViewCell>("pushCell");
    table_->setDataSource(this);
    table_->setDelegate(this);
    contentView()->addSubview(table_);
    // On a first load without permission the banner was added before the table, which would
    // otherwise cover it.
    if (banner_.lock()) view()->bringSubviewToFront(banner_.lock().get());

    // Registered under this object, which is the key the destructor uses to remove it.
    pf::NotificationCenter::defaultCenter().addObserver(this, kBecameActive,
                                                        handles_.bind([this](const pf::Notification&) { refreshUI(); }));
}

std::shared_ptr<pf::TableViewCell> PushNotificationViewController::cellForRow(pf::TableView& tv,
                                                                              const pf::IndexPath& path) {
    auto cell = tv.dequeueReusableCellWithIdentifier("pushCell", path);
    cell->textLabel()->setText("消息通知提醒");
    cell->textLabel()->setFont(pf::Font::systemFont(13));
    // The one switch belongs to the screen, not the cell, so its state survives a reload; a second
    // row could not share it.
    cell->setAccessoryView(switch_);
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    return cell;
}

double PushNotificationViewController::heightForHeader(pf::TableView&, int) { return kHeaderHeight; }

void PushNotificationViewController::clickMessageSwitch() {
    // On ValueChanged the switch already holds the new position, so "off" here means the member
    // has just turned it off.
    if (!switch_->isOn()) {
        unregisterNotification();
        switch_->setOn(false, false);
        toast("通知已经关闭");
        return store(false, true);
    }
    if (isAllowedNotification()) {
        registerNotification();
        switch_->setOn(true, true);
        toast("通知已经打开");
        return store(true, false);
    }
    // The member asked for "on" but the phone forbids it. The switch goes back to off and is
    // stored without the member's mark, so refreshUI turns it on once notifications are allowed.
    addAnimationBox();
    switch_->setOn(false, true);
    unregisterNotification();
    store(false, false);
}

void PushNotificationViewController::refreshUI() {
    const bool allowed = isAllowedNotification();
    if (switch_->isOn()) {
        // Registers again although the switch was already on; nothing needs storing, as the state
        // is unchanged.
        if (allowed) return registerNotification();
        switch_->setOn(false, false);
        unregisterNotification();
        // A withdrawn permission isn't the member's choice, so the mark stays false and a renewed
        // permission brings the switch back.
        return store(false, false);
    }
    // An "off" the member chose stays off.
    if (allowed && !defaults().boolForKey(personal_doors::kPushOffByMemberKey)) {
        switch_->setOn(true, true);
        registerNotification();
        return store(true, false);
    }
    // Reached with the switch off, when the permission is missing or the member's own "off"
    // stands.
    unregisterNotification();
}

void PushNotificationViewController::addAnimationBox() {
    const pf::Rect b = view()->bounds();
    // On a view 320 wide the banner is 320 - 2 * 50 = 220 wide, and its top edge sits at half the
    // view's height.
    auto banner = std::make_shared<pf::Label>(pf::Rect(kBannerSide, b.height() / 2, b.width() - 2 * kBannerSide, kBannerHeight));
    banner->setText(kBannerText);
    banner->setFont(pf::Font::systemFont(13));
    banner->setTextColor(pf::Color::whiteColor());
    banner->setTextAlignment(pf::TextAlignment::Center);
    banner->setNumberOfLines(0);
    banner->setBackgroundColor(pf::Color::black());
    banner->layer().setCornerRadius(kBannerRadius);
    banner->setClipsToBounds(true);
    view()->addSubview(banner);
    // Held weakly: the view owns the banner, so banner() returns null once it has been removed and
    // released.
    banner_ = banner;
    // Fades to nothing over kBannerSeconds, then goes; the timer ends with the banner.
    std::weak_ptr<pf::Label> weak = banner;
    // The count is shared so that it lasts from tick to tick. With 10 / 0.5 = 20 steps, the first
    // tick sets alpha to 0.95, the nineteenth to 0.05, and the twentieth removes the banner.
    auto steps = std::make_shared<int>(0);
    pf::Timer::scheduledTimer(kFadeStep, true, [weak, steps](pf::Timer& timer) {
        constexpr int total = int(kBannerSeconds / kFadeStep);
        auto shown = weak.lock();
        if (!shown) return timer.invalidate();
        // Gone with the screen, or faded out: the banner goes.
        if (!shown->window() || ++*steps >= total) {
            timer.invalidate();
            shown->removeFromSuperview();
            return;
        }
        shown->setAlpha(1.0 - double(*steps) / total);
    });
}
