/*
 * Shows a three-part choice over a history row and applies the part that was tapped.
 * popViewForBloodSugarCell records the row and the frames of the parts in window coordinates and
 * puts a dimmed full-screen view on the window. One tap recogniser on that view leads to
 * dismissBackView, which finds the part by position, changes the row's model, tells the delegate
 * and fades everything out. The single shared object holds this state, so it serves one open
 * pop-up at a time.
 */
#include "monitoring/BloodSugarPop.h"

#include <mutex>

#include "platform/core/TestResets.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

// Created on first use, so it can be called while other static objects are still being set up.
std::unique_ptr<BloodSugarPop>& slot() {
    static std::unique_ptr<BloodSugarPop> pop;
    return pop;
}
std::mutex& slotMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

// The lock covers creating and resetting the object, not its later use; a reference obtained here
// ends with resetForTesting.
BloodSugarPop& BloodSugarPop::sharedBloodSugarPop() {
    std::lock_guard lock(slotMutex());
    if (!slot()) slot() = std::make_unique<BloodSugarPop>();
    return *slot();
}

void BloodSugarPop::resetForTesting() {
    std::lock_guard lock(slotMutex());
    slot().reset();
}

void BloodSugarPop::popViewForBloodSugarCell(BloodRecordCell& cell, std::int64_t selectedIndex,
                                             BloodSugarPopView& avatarImgView) {
    pf::Window* window = pf::Application::shared().keyWindow();
    if (!window) window = cell.window();
    // Leaves before any member changes, so without a window nothing opens.
    if (!window) return;
    // Shares ownership of the row while the choice is open; the cell must therefore already be
    // held by a shared_ptr.
    sugarCell_ = std::static_pointer_cast<BloodRecordCell>(cell.shared_from_this());
    popFrame_ = avatarImgView.convertRect_toView(avatarImgView.bounds(), window);
    const double x = popFrame_.x(), y = popFrame_.y(), w = popFrame_.width(), h = popFrame_.height();

    // Starts at the window's origin, so a tap located in this view can be compared directly with
    // the window frames kept below.
    backgroundView_ = std::make_shared<pf::View>(pf::Rect(pf::Point{0, 0}, pf::Screen::main().size()));
    backgroundView_->setBackgroundColor(pf::Color::rgb(0, 0, 0, 0.5));
    backgroundView_->setUserInteractionEnabled(true);
    window->addSubview(backgroundView_);

    // Moved right by half its width, the view has its centre at x + w, the right edge of its final
    // place.
    popView_ = std::make_shared<BloodSugarPopView>(pf::Rect(x + w / 2, y, w, h));
    popView_->setUserInteractionEnabled(true);
    popView_->popBackImgView().setImage(avatarImgView.popBackImgView().image());
    backgroundView_->addSubview(popView_);

    // The parts take 30, 40 and 30 percent of the width. With x = 57 and w = 225 they meet at
    // 124.5 and 214.5 and end at 282.
    kongfuFrame_ = pf::Rect(x, y, 0.3 * w, h);
    canhouFrame_ = pf::Rect(x + 0.3 * w, y, 0.4 * w, h);
    zuofeiFrame_ = pf::Rect(x + 0.7 * w, y, 0.3 * w, h);

    // Grows out of its right end onto the row's place.
    popView_->setTransform(pf::AffineTransform::scale(0.1, 0.1));
    auto view = popView_;
    const pf::Rect target = popFrame_;
    pf::View::animate(
        0.3,
        [view, target] {
            view->setTransform(pf::AffineTransform::identity());
            view->setFrame(target);
        },
        [view, target](bool) { pf::View::animate(0.3, [view, target] { view->setFrame(target); }); });

    backgroundView_->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        [](pf::GestureRecognizer& g) { BloodSugarPop::sharedBloodSugarPop().dismissBackView(g); }));
    // Comes after popView_ is made, since select does nothing without it.
    select(selectedIndex);
}

void BloodSugarPop::select(std::int64_t index) {
    if (!popView_) return;
    popView_->kongfuBtn().setSelected(index == 1);
    popView_->canhouBtn().setSelected(index == 2);
    popView_->zuofeiBtn().setSelected(index == 3);
}

void BloodSugarPop::dismissBackView(pf::GestureRecognizer& tap) {
    if (!backgroundView_) return;
    const pf::Point p = tap.locationInView(backgroundView_.get());
    if (popFrame_.contains(p)) {
        const std::int64_t choice = kongfuFrame_.contains(p) ? 1 : canhouFrame_.contains(p) ? 2 : 3;
        select(choice);
        if (delegate_ && sugarCell_ && sugarCell_->BSModel()) {
            // Changed in place before the delegate is called, so a delegate that needs the old
            // values must have saved them earlier.
            auto& reading = *sugarCell_->BSModel();
            if (choice == 1) reading.setMeasureTime("0");
            if (choice == 2) reading.setMeasureTime("2");
            if (choice == 3) reading.setIseffective("N");
            // Keeps the row alive through the call even if the delegate makes sugarCell_ point
            // elsewhere.
            auto cell = sugarCell_;
            delegate_->updateBloodSugarCell(*cell, choice);
        }
    }
    // The closures hold their own references, so these views last until the fade ends even if the
    // members are replaced by then.
    auto background = backgroundView_;
    auto view = popView_;
    pf::View::animate(
        0.2,
        [background, view] {
            background->setAlpha(0);
            if (view) view->setTransform(pf::AffineTransform::scale(0.001, 0.001));
        },
        [background, view](bool) {
            if (view) view->removeFromSuperview();
            background->removeFromSuperview();
        });
}

// Tests start without the shared state.
namespace {
// The value is not read; the constant exists so that its initialiser registers the reset at
// start-up.
[[maybe_unused]] const bool kBloodSugarPopReset = pf::TestResets::add([] { ::BloodSugarPop::resetForTesting(); });
}  // namespace
