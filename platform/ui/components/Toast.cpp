/*
 * Builds a message box, places it over a view and lets a run-loop timer fade it out. makeToast
 * does the whole job: it measures the labels, sizes the box around them, removes the toast
 * standing at the same place, shows the new one and appends a record. Two process-wide lists back
 * this: the records, which stay until resetForTesting, and the occupied places, which hold the
 * boxes weakly so that the list does not keep them alive.
 */
#include "platform/ui/components/Toast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {
constexpr double kToastPadding = 10;
constexpr double kEdgeMargin = 10;
constexpr double kMaxWidthFraction = 0.8;

std::vector<ToastRecord>& records() {
    static std::vector<ToastRecord> r;
    return r;
}

// The toasts showing, each with the window (or the view, outside a window) and the place it
// stands at: one toast a place, a later one taking the place of the one still there.
struct ToastPlace {
    // Used only as an identity to compare, never dereferenced here.
    const View* over;
    ToastPosition position;
    std::weak_ptr<View> box;
};
std::vector<ToastPlace>& toastPlaces() {
    static std::vector<ToastPlace> places;
    return places;
}

class ToastView : public View {
public:
    std::string className() const override { return "Toast"; }
};
}  // namespace

// The end is exclusive: shown at 10 for 3 seconds, a toast counts as showing up to but not at 13,
// when its fade-out is due to start.
bool ToastRecord::isShowing() const { return RunLoop::main().now() < shownAt + duration; }

std::shared_ptr<View> Toast::makeToast(View& view, const std::string& text, double duration, ToastPosition position,
                                       std::optional<std::string> title) {
    // A toast with nothing to say is not shown.
    if (Text::trim(text).empty() && (!title || Text::trim(*title).empty())) return nullptr;
    auto box = std::make_shared<ToastView>();
    box->setBackgroundColor(Color::black().withAlpha(0.8));
    box->layer().setCornerRadius(10);
    // Touches go to whatever lies beneath the toast.
    box->setUserInteractionEnabled(false);
    // The toast lies over the view's area but belongs to its window, above everything
    // there (lists, activity boxes, dialogs and the keyboard alike).
    Window* window = view.window();
    // The frame must be in the coordinates of whatever will hold the box: the window's for an
    // overlay, the view's own for a subview.
    Rect area = window ? view.convertRect_toView(view.bounds(), nullptr) : view.bounds();
    // An area 320 wide allows a box of 256 and so 236 for text.
    double maxText = area.width() * kMaxWidthFraction - 2 * kToastPadding;

    std::shared_ptr<Label> titleLabel;
    Size ts;
    if (title && !title->empty()) {
        titleLabel = std::make_shared<Label>();
        titleLabel->setText(*title);
        titleLabel->setFont(Font::boldSystemFont(16));
        titleLabel->setTextColor(Color::whiteColor());
        titleLabel->setNumberOfLines(0);
        titleLabel->setBackgroundColor(std::nullopt);
        ts = titleLabel->sizeThatFits(Size{maxText, area.height() * 0.8});
        ts.width = std::min(ts.width, maxText);
    }
    auto message = std::make_shared<Label>();
    message->setText(text);
    message->setFont(Font::systemFont(16));
    message->setTextColor(Color::whiteColor());
    message->setNumberOfLines(0);
    message->setLineBreakMode(LineBreakMode::WordWrap);
    message->setBackgroundColor(std::nullopt);
    Size ms = message->sizeThatFits(Size{maxText, area.height() * 0.8});
    ms.width = std::min(ms.width, maxText);

    double w = std::max(ts.width, ms.width) + 2 * kToastPadding;
    double h = ms.height + 2 * kToastPadding + (titleLabel ? ts.height : 0);
    if (titleLabel) {
        titleLabel->setFrame(Rect(kToastPadding, kToastPadding, ts.width, ts.height));
        box->addSubview(titleLabel);
    }
    message->setFrame(Rect(kToastPadding, kToastPadding + (titleLabel ? ts.height : 0), ms.width, ms.height));
    box->addSubview(message);

    // In an area from 0 to 600, a box 40 high lands at 10, 280 or 550.
    double y = 0;
    switch (position) {
        case ToastPosition::Top: y = area.y() + kEdgeMargin; break;
        case ToastPosition::Center: y = area.y() + (area.height() - h) / 2; break;
        case ToastPosition::Bottom: y = area.maxY() - kEdgeMargin - h; break;
    }
    box->setFrame(Rect(std::round(area.x() + (area.width() - w) / 2), std::round(y), w, h));
    // Inside a window the key is the window itself, so toasts made over two different views there
    // still compete for the same place.
    const View* over = window ? static_cast<const View*>(window) : &view;
    auto& places = toastPlaces();
    for (const ToastPlace& p : places) {
        auto earlier = p.box.lock();
        if (!earlier || p.over != over || p.position != position) continue;
        earlier->removeFromSuperview();
    }
    // Erasing waits until the loop above is done, because it would invalidate that loop's
    // iterators. It also drops entries whose box is already gone, whatever their place.
    std::erase_if(places, [&](const ToastPlace& p) { return p.box.expired() || (p.over == over && p.position == position); });
    places.push_back({over, position, box});
    if (window) window->addOverlay(box);
    else view.addSubview(box);
    // Alpha starts at 0 outside the animation to give the fade-in its starting point.
    box->setAlpha(0);
    View::animate(kFadeDuration, [b = box.get()] { b->setAlpha(1); });

    records().push_back({text, title, duration, position, RunLoop::main().now()});

    std::weak_ptr<View> weak = box;
    // The timer holds the box weakly, so a toast that was replaced and freed earlier is simply
    // skipped. The duration counts from here and includes the fade-in; the default 3 seconds ends
    // in a 0.2 second fade, after which the box is removed.
    RunLoop::main().postAfter(duration, [weak] {
        auto b = weak.lock();
        if (!b) return;
        View::animate(kFadeDuration, [b] { b->setAlpha(0); }, [weak](bool) {
            if (auto v = weak.lock()) v->removeFromSuperview();
        });
    });
    return box;
}

// Returns the live list, which later toasts extend; visibleToasts() returns copies.
const std::vector<ToastRecord>& Toast::shownToasts() { return records(); }

std::vector<ToastRecord> Toast::visibleToasts() {
    std::vector<ToastRecord> out;
    for (auto& r : records())
        if (r.isShowing()) out.push_back(r);
    return out;
}

// Empties the lists only; boxes on screen and their timers carry on.
void Toast::resetForTesting() {
    records().clear();
    toastPlaces().clear();
}

}  // namespace pf
