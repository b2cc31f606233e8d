/*
 * Keeps one class-wide wait object, which waitingWithText replaces and dismiss hides through the
 * indicator that object holds. dismiss therefore reaches just the newest wait, and does nothing
 * before the first.
 */
#include "foundation/ui/VKNLoadWaiteView.h"

#include "platform/core/TestResets.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {
// A static inside a function is made on first use, so it does not depend on the order in which
// files initialise their globals.
std::shared_ptr<VKNLoadWaiteView>& latest() {
    static std::shared_ptr<VKNLoadWaiteView> wait;
    return wait;
}
}  // namespace

void VKNLoadWaiteView::resetForTesting() { latest().reset(); }

void VKNLoadWaiteView::waitingWithText(const std::optional<std::string>& text) {
    latest() = std::make_shared<VKNLoadWaiteView>();
    latest()->showWaiting(text);
}

void VKNLoadWaiteView::dismiss() {
    if (latest()) latest()->dismissWaiting();
}

void VKNLoadWaiteView::showWaiting(const std::optional<std::string>& text) {
    pf::Window* window = pf::Application::shared().keyWindow();
    // Without a key window HUD_ stays null on a new wait, and the matching dismissWaiting then has
    // nothing to hide.
    if (!window) return;
    HUD_ = pf::ProgressHUD::showHUDAddedTo(*window, true);
    HUD_->setUserInteractionEnabled(false);
    HUD_->setColor(pf::Color::rgb(126, 126, 126));
    HUD_->setMode(pf::ProgressHUDMode::Indeterminate);
    HUD_->setLabelText(text && !text->empty() ? *text : std::string());
    HUD_->setDimBackground(false);
    HUD_->show(true);
}

void VKNLoadWaiteView::dismissWaiting() {
    if (HUD_) HUD_->hide(true);
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kVKNLoadWaiteViewReset = pf::TestResets::add([] { ::VKNLoadWaiteView::resetForTesting(); });
}  // namespace
