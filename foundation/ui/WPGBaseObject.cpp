/*
 * Shows one shared indicator in three ways, each starting with prepare, which finds the top-most
 * screen, makes the indicator on first use and lays it over that screen. The show then sets its
 * texts and options and starts it. Because there is a single object, a new show takes over the one
 * already visible, and hiddenHUD ends whichever is current. With no key window or root screen a
 * show returns null, and the work passed to the executing variant is not run.
 */
#include "foundation/ui/WPGBaseObject.h"

#include "platform/core/TestResets.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {
std::shared_ptr<pf::ProgressHUD>& shared() {
    static std::shared_ptr<pf::ProgressHUD> hud;
    return hud;
}

// Steps every show shares: the top-most screen, the indicator made once, moved over it.
std::shared_ptr<pf::ProgressHUD> prepare() {
    pf::ViewController* top = WPGBaseObject::topMostController();
    if (!top) return nullptr;
    auto view = top->view();
    auto& hud = shared();
    // The view given to the constructor matters for the first show only. Later shows reuse the
    // object, so its frame is set each time to the bounds of the present screen.
    if (!hud) hud = std::make_shared<pf::ProgressHUD>(*view);
    hud->setFrame(view->bounds());
    view->addSubview(hud);
    return hud;
}
}  // namespace

void WPGBaseObject::resetForTesting() { shared().reset(); }

pf::ViewController* WPGBaseObject::topMostController() {
    pf::Window* key = pf::Application::shared().keyWindow();
    if (!key) return nullptr;
    // If the root presents A and A presents B, the loop stops at B. The result is a bare pointer
    // that does not keep the screen alive, so use it at once and do not store it.
    auto top = pf::rootViewController(*key);
    while (top && top->presentedViewController()) top = top->presentedViewController();
    return top.get();
}

std::shared_ptr<pf::ProgressHUD> WPGBaseObject::HUD() { return shared(); }

void WPGBaseObject::hiddenHUD() {
    if (shared()) shared()->hide(true);
}

std::shared_ptr<pf::ProgressHUD> WPGBaseObject::showHUDTitle(const std::string& title, const std::string& msg,
                                                             std::shared_ptr<pf::Image> image, bool dimBG,
                                                             float delay) {
    auto hud = prepare();
    if (!hud) return nullptr;
    if (!title.empty() || !msg.empty()) {
        hud->setMode(pf::ProgressHUDMode::Text);
        hud->setLabelText(title);
        hud->setDetailsLabelText(msg);
    }
    // This comes after the text step on purpose of order: with both texts and an image the mode
    // ends as CustomView, with the texts still set.
    if (image) {
        hud->setCustomView(std::make_shared<pf::ImageView>(image));
        hud->setMode(pf::ProgressHUDMode::CustomView);
    }
    // On hiding, the indicator leaves the screen's view, while shared() keeps the object for the
    // next prepare.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setDimBackground(false);
    // In this show dimBG decides touches alone and the background stays undimmed either way; the
    // other two shows pass it to setDimBackground.
    hud->setUserInteractionEnabled(!dimBG);
    hud->show(true);
    // With a delay of zero or less no hide is scheduled, and the indicator stays until hiddenHUD
    // or another caller hides it.
    if (delay > 0) hud->hide(true, double(delay));
    return hud;
}

std::shared_ptr<pf::ProgressHUD> WPGBaseObject::showHUDModeIndeterminateTitle(const std::string& title,
                                                                              const std::string& msg, bool dimBG) {
    auto hud = prepare();
    if (!hud) return nullptr;
    hud->setMode(pf::ProgressHUDMode::Indeterminate);
    hud->setLabelText(title);
    hud->setDetailsLabelText(msg);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setDimBackground(dimBG);
    hud->show(true);
    return hud;
}

std::shared_ptr<pf::ProgressHUD> WPGBaseObject::showHUDTitle_msg_dimBG_executeBlock_finishBlock(
    const std::string& title, const std::string& msg, bool dimBG, std::function<void(pf::ProgressHUD&)> executeBlock,
    std::function<void()> finishBlock) {
    auto hud = prepare();
    if (!hud) return nullptr;
    hud->setLabelText(title);
    hud->setDetailsLabelText(msg);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setDimBackground(dimBG);
    // A bare pointer keeps the closure from owning the indicator that may hold it; shared() is the
    // lasting owner.
    pf::ProgressHUD* raw = hud.get();
    hud->showWhileExecuting(
        [executeBlock, raw] {
            // Either callback may be left out, and calling an empty std::function would throw,
            // hence the test here and in the finish step.
            if (executeBlock) executeBlock(*raw);
        },
        [finishBlock] {
            if (finishBlock) finishBlock();
        },
        true);
    return hud;
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kWPGBaseObjectReset = pf::TestResets::add([] { ::WPGBaseObject::resetForTesting(); });
}  // namespace
