/*
 * Draws a bezel with an indicator and two labels over a view and fades it in and out. Setters
 * store a value and ask for a new layout or drawing; layoutSubviews measures the content and sets
 * bezel_, which drawRect then paints. show and hide steer the life of a HUD through showing_,
 * generation_ and the pending timer in delayedHide_, and a completed hide ends in finishHide. Each
 * showing and hiding is also added to one history shared by all HUDs.
 */
#include "platform/ui/components/ProgressHUD.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/components/RoundProgressView.h"

namespace pf {

namespace {
// Vertical gap between the indicator, the label and the details label.
constexpr double kPadding = 4;
std::vector<HUDRecord>& historyStore() {
    // Built on first use and shared by every HUD; it grows until clearHistory empties it.
    static std::vector<HUDRecord> h;
    return h;
}
}  // namespace

ProgressHUD::ProgressHUD(Rect frame) : View(frame) {
    setBackgroundColor(std::nullopt);
    setOpaque(false);
    // Starts fully transparent; the HUD can be added to a view and set up before show brings it
    // in.
    setAlpha(0);
    setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    label_ = std::make_shared<Label>();
    label_->setTextColor(Color::whiteColor());
    label_->setTextAlignment(TextAlignment::Center);
    label_->setFont(labelFont_);
    label_->setBackgroundColor(std::nullopt);
    addSubview(label_);
    detailsLabel_ = std::make_shared<Label>();
    detailsLabel_->setTextColor(Color::whiteColor());
    detailsLabel_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setFont(detailsLabelFont_);
    detailsLabel_->setNumberOfLines(0);
    detailsLabel_->setBackgroundColor(std::nullopt);
    addSubview(detailsLabel_);
    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    indicator_->startAnimating();
    addSubview(indicator_);
    progressView_ = std::make_shared<RoundProgressView>();
    addSubview(progressView_);
    // Needs the indicator and the progress view to exist already, as setMode uses both without a
    // check.
    setMode(ProgressHUDMode::Indeterminate);
}

ProgressHUD::ProgressHUD(View& view) : ProgressHUD(view.bounds()) {}

ProgressHUD::~ProgressHUD() {
    *alive_ = false;
    // The timer's callback holds a plain pointer to this HUD, so it must not stay queued.
    cancelDelayedHide();
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(View& view, bool animated) {
    auto hud = std::make_shared<ProgressHUD>(view);
    view.addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(View& view) {
    std::vector<std::shared_ptr<ProgressHUD>> out;
    for (auto& s : view.subviews())
        if (auto h = std::dynamic_pointer_cast<ProgressHUD>(s)) out.push_back(h);
    return out;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(View& view) {
    auto all = allHUDsForView(view);
    // The last match in subview order is the one drawn on top.
    return all.empty() ? nullptr : all.back();
}

bool ProgressHUD::hideHUDForView(View& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    // Set before hiding, because a hide without animation reaches finishHide before it returns.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

int ProgressHUD::hideAllHUDsForView(View& view, bool animated) {
    // This is a separate list, so HUDs that remove themselves from the view during the loop do not
    // disturb it.
    auto all = allHUDsForView(view);
    for (auto& hud : all) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
    }
    return int(all.size());
}

void ProgressHUD::setMode(ProgressHUDMode m) {
    mode_ = m;
    // Text mode matches none of the tests here, which leaves just the labels showing.
    indicator_->setHidden(m != ProgressHUDMode::Indeterminate);
    bool determinate = m == ProgressHUDMode::Determinate || m == ProgressHUDMode::AnnularDeterminate;
    progressView_->setHidden(!determinate);
    progressView_->setAnnular(m == ProgressHUDMode::AnnularDeterminate);
    if (customView_) customView_->setHidden(m != ProgressHUDMode::CustomView);
    setNeedsLayout();
}

void ProgressHUD::setProgress(double p) {
    progressView_->setProgress(p);
    // Read back from the ring, so that progress() reports the value the ring actually holds.
    progress_ = progressView_->progress();
}

void ProgressHUD::setLabelText(std::string t) {
    labelText_ = std::move(t);
    label_->setText(labelText_);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(std::string t) {
    detailsLabelText_ = std::move(t);
    detailsLabel_->setText(detailsLabelText_);
    setNeedsLayout();
}

void ProgressHUD::setLabelFont(const Font& f) {
    labelFont_ = f;
    label_->setFont(f);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelFont(const Font& f) {
    detailsLabelFont_ = f;
    detailsLabel_->setFont(f);
    setNeedsLayout();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> v) {
    if (customView_) customView_->removeFromSuperview();
    customView_ = std::move(v);
    if (customView_) {
        addSubview(customView_);
        // A custom view can be set in any mode, but stays hidden until the mode is CustomView.
        customView_->setHidden(mode_ != ProgressHUDMode::CustomView);
    }
    setNeedsLayout();
}

// ---- showing and hiding ----

void ProgressHUD::record(HUDRecord::Event e) {
    historyStore().push_back({e, mode_, labelText_, detailsLabelText_, RunLoop::main().now()});
}

const std::vector<HUDRecord>& ProgressHUD::history() { return historyStore(); }
void ProgressHUD::clearHistory() { historyStore().clear(); }

void ProgressHUD::cancelDelayedHide() {
    // Zero stands for no pending timer.
    if (delayedHide_) RunLoop::main().cancel(delayedHide_);
    delayedHide_ = 0;
}

void ProgressHUD::show(bool animated) {
    // A delayed hide from an earlier showing must not cut this one short.
    cancelDelayedHide();
    // Makes the end of a fade-out still under way stale. After show (1) and hide (2), a second
    // show makes this 3, and the hide's ending, which remembers 2, does nothing.
    ++generation_;
    showing_ = true;
    setHidden(false);
    setNeedsLayout();
    if (animated) View::animate(kAnimationDuration, [this] { setAlpha(1); });
    else setAlpha(1);
    record(HUDRecord::Event::Shown);
}

void ProgressHUD::hide(bool animated) {
    cancelDelayedHide();
    // A second hide during the fade stops here, so one showing gives one Hidden record and runs
    // the completion block at most once. A pending delayed hide has been cancelled even so.
    if (!showing_) return;
    showing_ = false;
    // Recorded when the hide begins, not when the fade is over.
    record(HUDRecord::Event::Hidden);
    std::uint64_t gen = ++generation_;
    if (animated) {
        std::weak_ptr<bool> alive = alive_;
        View::animate(kAnimationDuration, [this] { setAlpha(0); }, [this, alive, gen](bool) {
            // Shown again while fading out: this hide is over.
            if (alive.expired() || gen != generation_) return;
            finishHide();
        });
    } else {
        setAlpha(0);
        finishHide();
    }
}

void ProgressHUD::hide(bool animated, double afterDelay) {
    cancelDelayedHide();
    std::weak_ptr<bool> alive = alive_;
    // Whether the HUD is showing is checked when the timer fires, by the plain hide, and not when
    // the delay is set.
    delayedHide_ = RunLoop::main().postAfter(afterDelay, [this, alive, animated] {
        if (alive.expired()) return;
        // Cleared first, so that hide does not try to cancel the timer that is running right now.
        delayedHide_ = 0;
        hide(animated);
    });
}

void ProgressHUD::finishHide() {
    // The parent may hold the last reference; this one keeps the HUD alive through the removal and
    // the completion block.
    auto keep = weak_from_this().lock();
    if (removeOnHide_) removeFromSuperview();
    if (completion_) {
        // Runs a copy, because the block may itself set another completion block and so replace
        // the one being executed.
        auto c = completion_;
        c();
    }
}

void ProgressHUD::showWhileExecuting(std::function<void()> work, std::function<void()> completion, bool animated) {
    show(animated);
    // A strong reference travels with the work, so the HUD lasts until it has been told to hide.
    // The completion follows the start of that hide, which means an animated fade is still running
    // when it is called.
    auto self = std::static_pointer_cast<ProgressHUD>(weak_from_this().lock());
    SerialQueue::global().async([self, work = std::move(work), completion = std::move(completion), animated] {
        if (work) work();
        dispatchMainAsync([self, completion, animated] {
            if (self) self->hide(animated);
            if (completion) completion();
        });
    });
}

// ---- layout and drawing ----

void ProgressHUD::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    // Leaves one margin inside and one outside the bezel on each side: a 320 wide view with margin
    // 20 gives text 240, so the bezel is at most 280 wide.
    double maxWidth = std::max(0.0, b.width() - 4 * margin_);
    Size top;
    View* topView = nullptr;
    if (mode_ == ProgressHUDMode::Indeterminate) {
        topView = indicator_.get();
        top = Size{37, 37};
    } else if (mode_ == ProgressHUDMode::Determinate || mode_ == ProgressHUDMode::AnnularDeterminate) {
        topView = progressView_.get();
        top = Size{37, 37};
    } else if (mode_ == ProgressHUDMode::CustomView && customView_) {
        topView = customView_.get();
        top = customView_->bounds().size;
    }
    // The huge height lets text wrap freely within the width. An empty text measures zero, which
    // below drops its gap and hides its label.
    Size ls = labelText_.empty() ? Size{} : label_->sizeThatFits(Size{maxWidth, 1e6});
    ls.width = std::min(ls.width, maxWidth);
    Size ds = detailsLabelText_.empty() ? Size{} : detailsLabel_->sizeThatFits(Size{maxWidth, 1e6});
    ds.width = std::min(ds.width, maxWidth);

    // With a 37 by 37 spinner, a 100 by 20 label and margin 20, the bezel is 140 wide and 37 + 4 +
    // 20 + 40 = 101 high.
    double w = std::max({top.width, ls.width, ds.width}) + 2 * margin_;
    double h = top.height;
    if (ls.height > 0) h += (h > 0 ? kPadding : 0) + ls.height;
    if (ds.height > 0) h += (h > 0 ? kPadding : 0) + ds.height;
    h += 2 * margin_;
    // Squaring comes before the minimum size, so a minimum can make the bezel oblong again: 140 by
    // 140 with a minimum width of 200 ends as 200 by 140.
    if (square_) w = h = std::max(w, h);
    w = std::max(w, minSize_.width);
    h = std::max(h, minSize_.height);
    // Centred, moved by the offsets and rounded to whole points: 140 by 101 in a 320 by 480 view
    // lands at 90, 190.
    bezel_ = Rect(std::round((b.width() - w) / 2 + xOffset_) + b.x(), std::round((b.height() - h) / 2 + yOffset_) + b.y(),
                  w, h);

    double contentH = h - 2 * margin_;
    double used = top.height + (ls.height > 0 ? (top.height > 0 ? kPadding : 0) + ls.height : 0) +
                  (ds.height > 0 ? ((top.height > 0 || ls.height > 0) ? kPadding : 0) + ds.height : 0);
    // Extra height from a square or a minimum size is split evenly above and below. In the 140
    // square, 100 is free for 61 of content, so the content starts 19.5 below the margin.
    double y = bezel_.y() + margin_ + (contentH - used) / 2;
    double cx = bezel_.midX();
    if (topView) {
        topView->setFrame(Rect(std::round(cx - top.width / 2), std::round(y), top.width, top.height));
        y += top.height;
    }
    if (ls.height > 0) {
        if (top.height > 0) y += kPadding;
        label_->setFrame(Rect(std::round(cx - ls.width / 2), std::round(y), ls.width, ls.height));
        y += ls.height;
    }
    label_->setHidden(ls.height <= 0);
    if (ds.height > 0) {
        if (y > bezel_.y() + margin_) y += kPadding;
        detailsLabel_->setFrame(Rect(std::round(cx - ds.width / 2), std::round(y), ds.width, ds.height));
    }
    detailsLabel_->setHidden(ds.height <= 0);
}

void ProgressHUD::drawRect(Rect) {
    GraphicsContext* ctx = GraphicsContext::current();
    if (!ctx) return;
    // Painted first, so the dimming lies under the bezel and not over it.
    if (dimBackground_) {
        ctx->setFillColor(Color::black().withAlpha(0.5));
        ctx->fillRect(bounds());
    }
    // A colour that has been set brings its own alpha; opacity_ then has no effect.
    ctx->setFillColor(color_.value_or(Color::black().withAlpha(opacity_)));
    ctx->beginPath();
    // bezel_ comes from the last layoutSubviews, so layout has to run before the box can be drawn
    // in the right place.
    ctx->addRoundedRect(bezel_, cornerRadius_);
    ctx->fillPath();
}

}  // namespace pf
