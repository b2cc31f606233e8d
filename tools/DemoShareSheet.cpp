/*
 * Draws the share sheet and lets a person's taps stand for the platforms' answers. The kit hands
 * its calls to InProcessShareKit, which takes the callbacks, then puts up a sheet or an alert
 * whose buttons report back through that base class. In the sheet, the tiles, 取消 and the dimmed
 * area all end in tapDialogButton, so a finger and a caller by index take one path: close, then
 * call back. Dialogs can outlive the kit, so their buttons reach it only through whileInstalled.
 */
#include "tools/DemoShareSheet.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tools/DemoData.h"

namespace {

struct TargetLook {
    const char* target;
    const char* title;
    const char* image;
};

constexpr TargetLook kLooks[] = {
    {pf::share_target::WechatSession, "微信好友", "share_wechat_session"},
    {pf::share_target::WechatTimeline, "微信朋友圈", "share_wechat_timeline"},
    {pf::share_target::WechatFavorite, "微信收藏", "share_wechat_favorite"},
    {pf::share_target::QQ, "QQ好友", "share_qq"},
    {pf::share_target::Qzone, "QQ空间", "share_qzone"},
    {pf::share_target::Sina, "新浪微博", "share_sina"},
    {pf::share_target::TencentWeibo, "腾讯微博", "share_tencent_weibo"},
    {pf::share_target::Renren, "人人网", "share_renren"},
    {pf::share_target::Email, "邮件", "share_email"},
    {pf::share_target::Sms, "短信", "share_sms"},
};

// Compares the text, not pointers. The result points into the constant table and stays valid for
// the whole run; null means the target has no row there.
const TargetLook* lookOf(const std::string& target) {
    for (const auto& look : kLooks) {
        if (target == look.target) return &look;
    }
    return nullptr;
}

// The sheet's measures, in points.
constexpr int kColumns = 4;
constexpr double kTitleHeight = 44;
constexpr double kTileHeight = 88;
constexpr double kIconSide = 50;
constexpr double kCancelHeight = 48;
constexpr double kGap = 8;

}  // namespace

std::string DemoShareSheetView::targetTitle(const std::string& target) {
    const auto* look = lookOf(target);
    return look ? look->title : target;
}

std::string DemoShareSheetView::targetImage(const std::string& target) {
    const auto* look = lookOf(target);
    return look ? look->image : "share_other";
}

DemoShareSheetView::DemoShareSheetView(std::vector<std::string> targets,
                                       std::function<void(const std::string&)> onPick, std::function<void()> onCancel)
    : pf::View(pf::Window::screenBounds()),
      targets_(std::move(targets)),
      onPick_(std::move(onPick)),
      onCancel_(std::move(onCancel)) {
    setBackgroundColor(pf::Color::rgb(0, 0, 0, 0.4));
}

// Lays everything out from bounds(), so the frame must be set before. Clearing the old subviews
// lets a sheet be shown again without a second set of buttons on top.
void DemoShareSheetView::build() {
    removeAllSubviews();
    const pf::Size size = bounds().size;
    // Rounds up to whole rows and keeps one row even without targets: 10 targets give (10 + 3) / 4
    // = 3 rows and a panel of 44 + 3 * 88 + 8 + 48 = 364 points.
    const int rows = std::max(1, int((targets_.size() + kColumns - 1) / kColumns));
    const double panelHeight = kTitleHeight + rows * kTileHeight + kGap + kCancelHeight;
    // The buttons belong to the sheet, so an action holding it strongly would form a cycle and
    // keep it alive.
    std::weak_ptr<pf::View> weak = weak_from_this();
    auto tapper = [weak](int index) {
        return [weak, index](pf::Control&) {
            if (auto self = weak.lock()) static_cast<DemoShareSheetView&>(*self).tapDialogButton(index);
        };
    };

    // A tap on the dimmed screen above the panel cancels, as 取消 does.
    auto outside = pf::Button::buttonWithType(pf::ButtonType::Custom);
    outside->setFrame({0, 0, size.width, size.height - panelHeight});
    outside->addTarget(this, tapper(int(targets_.size())), pf::ControlEvents::TouchUpInside);
    addSubview(outside);

    auto panel = std::make_shared<pf::View>(pf::Rect{0, size.height - panelHeight, size.width, panelHeight});
    panel->setBackgroundColor(pf::Color::rgb(239, 239, 244));
    addSubview(panel);

    auto title = std::make_shared<pf::Label>(pf::Rect{0, 0, size.width, kTitleHeight});
    title->setText("分享到");
    title->setFont(pf::Font::systemFont(15));
    title->setTextColor(pf::Color::rgb(102, 102, 102));
    title->setTextAlignment(pf::TextAlignment::Center);
    panel->addSubview(title);

    const double tileWidth = size.width / kColumns;
    for (int i = 0; i < int(targets_.size()); ++i) {
        // Remainder and quotient give column and row: on a screen 320 points wide, target 5 lies
        // in column 1 of row 1, at x = 80 and y = 44 + 88 = 132.
        const double x = (i % kColumns) * tileWidth;
        const double y = kTitleHeight + (i / kColumns) * kTileHeight;
        auto tile = pf::Button::buttonWithType(pf::ButtonType::Custom);
        tile->setFrame({x, y, tileWidth, kTileHeight});
        tile->addTarget(this, tapper(i), pf::ControlEvents::TouchUpInside);
        panel->addSubview(tile);

        auto icon = std::make_shared<pf::ImageView>(pf::Image::imageNamed(targetImage(targets_[i])));
        icon->setFrame({(tileWidth - kIconSide) / 2, 8, kIconSide, kIconSide});
        // The picture and the name take no touches, so that a tap on them reaches the tile, which
        // carries the action.
        icon->setUserInteractionEnabled(false);
        tile->addSubview(icon);

        auto name = std::make_shared<pf::Label>(pf::Rect{0, 8 + kIconSide + 6, tileWidth, 16});
        name->setText(targetTitle(targets_[i]));
        name->setFont(pf::Font::systemFont(12));
        name->setTextColor(pf::Color::rgb(51, 51, 51));
        name->setTextAlignment(pf::TextAlignment::Center);
        name->setUserInteractionEnabled(false);
        tile->addSubview(name);
    }

    auto cancel = pf::Button::buttonWithType(pf::ButtonType::Custom);
    cancel->setFrame({0, panelHeight - kCancelHeight, size.width, kCancelHeight});
    cancel->setBackgroundColor(pf::Color::whiteColor());
    cancel->setTitle(std::string("取消"), pf::ControlState::Normal);
    cancel->setTitleColor(pf::Color::rgb(51, 51, 51), pf::ControlState::Normal);
    cancel->titleLabel()->setFont(pf::Font::systemFont(17));
    cancel->addTarget(this, tapper(int(targets_.size())), pf::ControlEvents::TouchUpInside);
    panel->addSubview(cancel);
}

void DemoShareSheetView::show() {
    if (visible_) return;
    auto self = std::static_pointer_cast<DemoShareSheetView>(shared_from_this());
    visible_ = true;
    if (pf::Window* w = pf::Application::shared().keyWindow()) {
        // Takes the window's size before build measures it. With no key window the screen's bounds
        // from the constructor stay.
        setFrame(w->bounds());
        w->addOverlay(self, pf::Window::OverlayLevel::dialog);
    }
    build();
    pf::ModalRegistry::add(self);
}

// Closes without calling onPick_ or onCancel_, so code that closes the sheet this way has to tell
// the kit itself.
void DemoShareSheetView::dismiss() {
    if (!visible_) return;
    // The window or the registry may hold the last reference, and leaving them could destroy the
    // sheet in the middle of this function.
    auto keep = shared_from_this();
    visible_ = false;
    removeFromSuperview();
    pf::ModalRegistry::remove(this);
}

std::vector<std::string> DemoShareSheetView::dialogButtonTitles() const {
    std::vector<std::string> titles;
    for (const auto& target : targets_) titles.push_back(targetTitle(target));
    titles.emplace_back("取消");
    return titles;
}

// With n targets, indexes 0 to n - 1 pick one and n cancels: for 10 targets, 9 picks the last, 10
// cancels and 11 returns false. A closed sheet refuses too, so one showing reports at most one
// choice.
bool DemoShareSheetView::tapDialogButton(int index) {
    if (!visible_ || index < 0 || index > int(targets_.size())) return false;
    // The sheet closes before the callback runs, so the callback may put up another dialog; keep
    // holds targets_ and the callbacks alive until it returns.
    auto keep = shared_from_this();
    dismiss();
    if (index < int(targets_.size())) {
        if (onPick_) onPick_(targets_[index]);
    } else if (onCancel_) {
        onCancel_();
    }
    return true;
}

void DemoShareKit::presentShareSheet(const void* presenter, const std::string& appKey, const std::string& text,
                                     std::shared_ptr<pf::Image> image, const std::vector<std::string>& targets,
                                     SheetCallbacks callbacks) {
    // The kit keeps one sheet at a time: one still open is closed first.
    if (auto old = sheet_.lock(); old && old->isVisible()) {
        // dismiss reports nothing, hence closeSheet. That call names no sheet, so it has to run
        // before the base kit is given the new one below.
        old->dismiss();
        closeSheet();
    }
    InProcessShareKit::presentShareSheet(presenter, appKey, text, std::move(image), targets, std::move(callbacks));

    // The sheet may stay on a screen after this kit was replaced: its buttons answer only
    // while this kit is the installed one.
    auto current = whileInstalled();
    auto sheet = std::make_shared<DemoShareSheetView>(
        targets,
        [current](const std::string& target) {
            if (auto* kit = current()) kit->pickSheetTarget(target, pf::ShareResult::Success);
        },
        [current] {
            if (auto* kit = current()) kit->closeSheet();
        });
    sheet->show();
    sheet_ = sheet;
}

// Gives a function that returns this kit, or null once it is gone or another is installed. The kit
// is held weakly, so an open dialog does not keep it alive, and it is compared with this only
// after the lock succeeds.
std::function<DemoShareKit*()> DemoShareKit::whileInstalled() {
    std::weak_ptr<pf::ShareKit> installed = pf::ShareKit::shared();
    return [installed, this]() -> DemoShareKit* {
        auto kit = installed.lock();
        return kit && kit.get() == this && pf::ShareKit::shared() == kit ? this : nullptr;
    };
}

namespace {
// The platforms' answers: 200 an authorization given or a profile sent, anything else none.
constexpr int kDemoKitAnswered = 200;
constexpr int kDemoKitRefused = -1;
}  // namespace

// The base kit takes the callback; the alert's buttons only hand it a code, 200 for allowing and
// -1 for refusing.
void DemoShareKit::authorize(const std::string& platform, const void* presenter, AuthorizeCallback callback) {
    InProcessShareKit::authorize(platform, presenter, std::move(callback));
    const pf::Value& words = demo_data::member(demo_data::part("social-accounts"), "authorization");
    auto alert = pf::AlertView::create(DemoShareSheetView::targetTitle(platform), demo_data::text(words, "message"),
                                       nullptr, std::nullopt);
    auto current = whileInstalled();
    alert->addCancelButton(demo_data::text(words, "refuse"), [current] {
        if (auto* kit = current()) kit->answerAuthorization(kDemoKitRefused);
    });
    alert->addButton(demo_data::text(words, "allow"), [current] {
        if (auto* kit = current()) kit->answerAuthorization(kDemoKitAnswered);
    });
    alert->show();
}

void DemoShareKit::requestProfile(const std::string& platform, ProfileCallback callback) {
    InProcessShareKit::requestProfile(platform, std::move(callback));
    // The member's account on an authorized platform; a platform the demo has none on answers
    // that it has none.
    const pf::Value& profile = demo_data::member(demo_data::member(demo_data::part("social-accounts"), "profiles"), platform.c_str());
    // Without a dictionary for the platform the refusal code goes out with empty fields. Either
    // way answerProfile is called before this method returns.
    if (const pf::Dict* fields = profile.dict()) answerProfile(kDemoKitAnswered, *fields);
    else answerProfile(kDemoKitRefused, {});
}
