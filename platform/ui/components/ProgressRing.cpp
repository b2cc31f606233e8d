/*
 * Keeps one status box for the whole program, holding a spinner, a check mark or a cross. The show
 * functions all go through present, which updates the shared RingState, places the box in the key
 * window and, for a success or an error, starts a timer that calls dismiss. A spinner stays until
 * it is dismissed or replaced. The box is created once and reused, and each showing and dismissal
 * is added to the history.
 */
#include "platform/ui/components/ProgressRing.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {

// The box: a spinner, a check mark or a cross, and the status under it.
class RingView : public View {
public:
    RingView() {
        setBackgroundColor(Color::white(0, 0.8));
        layer().setCornerRadius(14);
        spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
        addSubview(spinner_);
        label_ = std::make_shared<Label>();
        label_->setTextColor(Color::whiteColor());
        label_->setFont(Font::systemFont(16));
        label_->setTextAlignment(TextAlignment::Center);
        label_->setNumberOfLines(0);
        label_->setBackgroundColor(std::nullopt);
        addSubview(label_);
    }
    std::string className() const override { return "ProgressRing"; }

    void configure(ProgressRingStyle style, const std::optional<std::string>& status, Rect area) {
        style_ = style;
        label_->setText(status.value_or(""));
        label_->setHidden(!status || status->empty());
        if (style == ProgressRingStyle::Spinner) spinner_->startAnimating();
        else spinner_->stopAnimating();
        Size ts = label_->isHidden() ? Size{} : label_->sizeThatFits(Size{200, 300});
        // The width runs from 100 to 224, with 12 on each side of the text: text 40 wide gives
        // 100, 150 gives 174, and 200 or more gives 224.
        double w = std::max(100.0, std::min(ts.width, 200.0) + 24);
        // Stacks top space, mark, gap, text and bottom space: a 20 high status gives 113. Without
        // a status the box is 100 by 100 and the mark sits at 31.5, which centres its 37 points.
        double h = label_->isHidden() ? 100 : 28 + 37 + 12 + ts.height + 16;
        setFrame(Rect(area.midX() - w / 2, area.midY() - h / 2, w, h));
        spinner_->setFrame(Rect(w / 2 - 18.5, label_->isHidden() ? 31.5 : 28, 37, 37));
        label_->setFrame(Rect(12, 28 + 37 + 12, w - 24, ts.height));
        setNeedsDisplay();
    }

    void drawRect(Rect) override {
        GraphicsContext* ctx = GraphicsContext::current();
        if (!ctx || style_ == ProgressRingStyle::Spinner) return;
        // The spinner's frame, set by configure, also places the check mark and the cross, so all
        // three styles share one spot.
        Rect m = spinner_->frame();
        ctx->setStrokeColor(Color::whiteColor());
        ctx->setLineWidth(3);
        ctx->beginPath();
        if (style_ == ProgressRingStyle::Success) {
            ctx->moveTo(m.minX() + 4, m.midY());
            ctx->lineTo(m.midX() - 3, m.maxY() - 6);
            ctx->lineTo(m.maxX() - 3, m.minY() + 6);
        } else {
            // Two separate strokes in one path, each 6 in from the corners.
            ctx->moveTo(m.minX() + 6, m.minY() + 6);
            ctx->lineTo(m.maxX() - 6, m.maxY() - 6);
            ctx->moveTo(m.maxX() - 6, m.minY() + 6);
            ctx->lineTo(m.minX() + 6, m.maxY() - 6);
        }
        ctx->strokePath();
    }

private:
    ProgressRingStyle style_ = ProgressRingStyle::Spinner;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> label_;
};

struct RingState {
    bool visible = false;
    ProgressRingStyle style = ProgressRingStyle::Spinner;
    std::optional<std::string> status;
    std::shared_ptr<RingView> view;
    // Zero stands for no pending timer.
    std::uint64_t autoDismiss = 0;
    std::vector<ProgressRingRecord> history;
};

RingState& state() {
    static RingState s;
    return s;
}

void cancelAutoDismiss() {
    if (state().autoDismiss) RunLoop::main().cancel(state().autoDismiss);
    state().autoDismiss = 0;
}

}  // namespace

void ProgressRing::present(ProgressRingStyle style, std::optional<std::string> status) {
    RingState& s = state();
    // A timer left from an earlier success or error would otherwise take this new status down too
    // soon.
    cancelAutoDismiss();
    s.visible = true;
    s.style = style;
    s.status = status;
    s.history.push_back({ProgressRingRecord::Event::Shown, style, status, RunLoop::main().now()});
    Window* w = Application::shared().keyWindow();
    // Without a key window the state and the history still change, so isVisible() is true while
    // view() gives nothing.
    if (w) {
        if (!s.view) s.view = std::make_shared<RingView>();
        s.view->configure(style, status, w->bounds());
        // The key window may have changed since the last showing, in which case the box moves over
        // to the new one.
        if (s.view->superview() != w) {
            s.view->removeFromSuperview();
            w->addSubview(s.view);
        } else {
            w->bringSubviewToFront(s.view.get());
        }
    } else if (s.view) {
        s.view->removeFromSuperview();
    }
    if (style != ProgressRingStyle::Spinner) {
        s.autoDismiss = RunLoop::main().postAfter(displayDuration(status.value_or("")), [] {
            // The timer has already fired, so its id is cleared before dismiss would try to cancel
            // it.
            state().autoDismiss = 0;
            dismiss();
        });
    }
}

void ProgressRing::show() { present(ProgressRingStyle::Spinner, std::nullopt); }
void ProgressRing::showWithStatus(const std::string& status) { present(ProgressRingStyle::Spinner, status); }
void ProgressRing::showSuccessWithStatus(const std::string& status) { present(ProgressRingStyle::Success, status); }
void ProgressRing::showErrorWithStatus(const std::string& status) { present(ProgressRingStyle::Error, status); }

void ProgressRing::dismiss() {
    RingState& s = state();
    cancelAutoDismiss();
    // Dismissing twice adds no second record. The style and status stay readable afterwards, as
    // only visible is reset.
    if (!s.visible) return;
    s.visible = false;
    s.history.push_back({ProgressRingRecord::Event::Dismissed, s.style, s.status, RunLoop::main().now()});
    if (s.view) s.view->removeFromSuperview();
}

bool ProgressRing::isVisible() { return state().visible; }
ProgressRingStyle ProgressRing::style() { return state().style; }
std::optional<std::string> ProgressRing::status() { return state().status; }

std::shared_ptr<View> ProgressRing::view() {
    auto& v = state().view;
    return v && v->superview() ? v : nullptr;
}

double ProgressRing::displayDuration(const std::string& status) {
    // Half a second plus 0.06 per UTF-16 unit, held between 1.5 and 5 seconds: 10 units give 1.5,
    // 40 give 2.9, and from 75 on it is 5.
    return std::clamp(0.5 + 0.06 * double(Text::utf16Length(status)), 1.5, 5.0);
}

const std::vector<ProgressRingRecord>& ProgressRing::history() { return state().history; }

void ProgressRing::resetForTesting() {
    cancelAutoDismiss();
    RingState& s = state();
    // The window holds its own reference to the box, so it is taken out before the state that
    // knows it is replaced. The timer is cancelled first for the same reason, as its id lives
    // there too.
    if (s.view) s.view->removeFromSuperview();
    s = RingState{};
}

}  // namespace pf
