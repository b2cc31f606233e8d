/*
 * Shows one wheel per component, with counts from the data source and titles or row views from the
 * delegate. position_ holds where each wheel stands, in rows and with fractions during a drag,
 * while selected_ holds the chosen row. A drag moves position_, and its end goes through settle
 * and selectRow, which bring the two together again. Each move redraws the titles and calls
 * refreshRowViews, and both walk the rows through forEachRowInSight.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/GestureRecognizer.h"

namespace pf {

namespace {
// How far a released wheel runs on: seconds of the finger's speed.
constexpr double kThrowSeconds = 0.3;

// Appends a view's own texts before those of its subviews, depth first and without separators. A
// hidden subview is skipped with everything in it.
void collectTexts(const View& v, std::string& out) {
    for (auto& t : v.displayedTexts()) out += t;
    for (auto& sub : v.subviews())
        if (!sub->isHidden()) collectTexts(*sub, out);
}
}  // namespace

PickerView::PickerView() : PickerView(Rect(0, 0, 320, 216)) {}

PickerView::PickerView(Rect frame) {
    setFrame(frame);
    setBackgroundColor(Color::whiteColor());
    setClipsToBounds(true);
    pan_ = std::make_shared<PanGestureRecognizer>([this](GestureRecognizer& g) {
        panned(static_cast<PanGestureRecognizer&>(g));
    });
    addGestureRecognizer(pan_);
}

// Left and top edges count as inside, right and bottom ones do not, so a point on a shared border
// belongs to the component on its right. The gaps between components give -1, as does every point
// before the first reload.
int PickerView::componentAtPoint(Point p) const {
    if (p.y < bounds().minY() || p.y >= bounds().maxY()) return -1;
    for (int c = 0; c < int(selected_.size()); ++c) {
        Rect r = rectForComponent(c);
        if (p.x >= r.minX() && p.x < r.maxX()) return c;
    }
    return -1;
}

// The distance from the middle, in rows, below which a row still shows. At height 216 with
// 32-point rows it is (108 + 16) / 32 = 3.875, so three rows on each side of a centred one are in
// sight and the fourth is not.
double PickerView::rowsInSight(int component) const {
    // A row is in sight while any of it lies inside the picker's height.
    const double rowH = rowHeightForComponent(component);
    return (bounds().height() / 2 + rowH / 2) / rowH;
}

// The -1 for an unknown component cannot be mistaken for a position, since a drag stops at -0.5.
double PickerView::wheelPosition(int component) const {
    if (component < 0 || component >= int(position_.size())) return -1;
    return position_[std::size_t(component)];
}

void PickerView::panned(PanGestureRecognizer& pan) {
    switch (pan.state()) {
        case GestureState::Began: {
            const Point t = pan.translationInView(this);
            const Point at = pan.locationInView(this);
            // The pan may begin after the finger has already moved; taking the translation off
            // gives the point where it went down, and that point picks the wheel.
            dragged_ = componentAtPoint(Point{at.x - t.x, at.y - t.y});
            if (dragged_ < 0 || numberOfRowsInComponent(dragged_) == 0) {
                // With -1 here the later Changed and Ended steps of this pan are ignored.
                dragged_ = -1;
                return;
            }
            dragStart_ = position_[std::size_t(dragged_)];
            // Falls through so that the distance already covered moves the wheel at once.
            [[fallthrough]];
        }
        case GestureState::Changed: {
            if (dragged_ < 0) return;
            const int rows = numberOfRowsInComponent(dragged_);
            const double rowH = rowHeightForComponent(dragged_);
            // A finger moving up brings the later rows into the middle; the wheel stops
            // half a row past its ends.
            double pos = dragStart_ - pan.translationInView(this).y / rowH;
            // Always counted from dragStart_, not from the last step, so no error builds up. From
            // row 3, a finger 48 points up over 32-point rows gives 3 + 1.5 = 4.5.
            position_[std::size_t(dragged_)] = std::clamp(pos, -0.5, rows - 0.5);
            setNeedsDisplay();
            refreshRowViews();
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            if (dragged_ < 0) return;
            const int c = dragged_;
            dragged_ = -1;
            const double rowH = rowHeightForComponent(c);
            // A cancelled pan settles on the nearest row without the throw. On release at 4.2 with
            // -320 points a second and 32-point rows, the target is 4.2 + 320 * 0.3 / 32 = 7.2, so
            // row 7.
            const double v = pan.state() == GestureState::Ended ? pan.velocityInView(this).y : 0;
            const double target = position_[std::size_t(c)] - v * kThrowSeconds / rowH;
            settle(c, int(std::lround(std::clamp(target, 0.0, double(numberOfRowsInComponent(c) - 1)))));
            break;
        }
        default:
            break;
    }
}

// The old row must be read before selectRow overwrites it. The delegate hears of a drag only if it
// ended on another row.
void PickerView::settle(int component, int row) {
    const int before = selectedRowInComponent(component);
    // selectRow puts the wheel's middle back on the row.
    selectRow(row, component);
    if (row != before && delegate_) delegate_->didSelectRow(*this, row, component);
}

// A negative count from the data source is treated as none. The const_cast is there because the
// data source takes a non-const picker.
int PickerView::numberOfComponents() const {
    return dataSource_ ? std::max(0, dataSource_->numberOfComponents(const_cast<PickerView&>(*this))) : 0;
}

int PickerView::numberOfRowsInComponent(int component) const {
    if (!dataSource_ || component < 0 || component >= numberOfComponents()) return 0;
    return std::max(0, dataSource_->numberOfRowsInComponent(const_cast<PickerView&>(*this), component));
}

// Wheels that remain keep their row and new ones start at row 0.
void PickerView::reloadAllComponents() {
    int n = numberOfComponents();
    selected_.resize(std::size_t(n), 0);
    position_.resize(std::size_t(n), 0);
    for (int c = 0; c < n; ++c) reloadComponent(c);
    setNeedsDisplay();
    refreshRowViews();
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= int(selected_.size())) return;
    int rows = numberOfRowsInComponent(component);
    int& s = selected_[std::size_t(component)];
    // A selection past the new end moves to the last row: row 5 of a wheel that now has 3 rows
    // becomes 2. The delegate is not told.
    s = rows == 0 ? 0 : std::clamp(s, 0, rows - 1);
    position_[std::size_t(component)] = s;
    // The component's rows may have changed: ask for their views again.
    for (auto it = rowViews_.begin(); it != rowViews_.end();) {
        if (it->first.first == component) {
            it->second->removeFromSuperview();
            it = rowViews_.erase(it);
        } else {
            ++it;
        }
    }
    setNeedsDisplay();
    refreshRowViews();
}

// An unknown component triggers a reload first, so a row can be selected before anything was
// loaded. A row out of range is ignored, the third argument has no effect, and the delegate is not
// called.
void PickerView::selectRow(int row, int component, bool) {
    if (component < 0) return;
    if (component >= int(selected_.size())) reloadAllComponents();
    if (component >= int(selected_.size())) return;
    if (row < 0 || row >= numberOfRowsInComponent(component)) return;
    selected_[std::size_t(component)] = row;
    position_[std::size_t(component)] = row;
    setNeedsDisplay();
    refreshRowViews();
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= int(selected_.size()) || numberOfRowsInComponent(component) == 0) return -1;
    return selected_[std::size_t(component)];
}

// Selects like a finished drag, but tells the delegate even when the row was already selected.
void PickerView::spinToRow(int row, int component) {
    if (component < 0 || row < 0 || row >= numberOfRowsInComponent(component)) return;
    if (component >= int(selected_.size())) reloadAllComponents();
    if (component >= int(selected_.size())) return;
    selectRow(row, component);
    if (delegate_) delegate_->didSelectRow(*this, row, component);
}

// Tries the title, then the view on display, then a view requested from the delegate just to be
// read; that last one is neither kept nor added to the picker.
std::string PickerView::textForRow(int row, int component) const {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return {};
    if (auto title = titleForRow(row, component)) return *title;
    std::string out;
    if (auto shown = viewForRow(row, component)) {
        collectTexts(*shown, out);
    } else if (delegate_) {
        auto view = delegate_->viewForRow(const_cast<PickerView&>(*this), row, component, nullptr);
        if (view) collectTexts(*view, out);
    }
    return out;
}

int PickerView::rowWithText(const std::string& text, int component) const {
    const int rows = numberOfRowsInComponent(component);
    for (int r = 0; r < rows; ++r)
        if (textForRow(r, component) == text) return r;
    return -1;
}

std::optional<std::string> PickerView::titleForRow(int row, int component) const {
    if (!delegate_) return std::nullopt;
    return delegate_->titleForRow(const_cast<PickerView&>(*this), row, component);
}

// The map key is component first, then row, the reverse of the parameters.
std::shared_ptr<View> PickerView::viewForRow(int row, int component) const {
    auto it = rowViews_.find({component, row});
    return it == rowViews_.end() ? nullptr : it->second;
}

double PickerView::rowHeightForComponent(int component) const {
    double h = delegate_ ? delegate_->rowHeightForComponent(const_cast<PickerView&>(*this), component) : 0;
    return h > 0 ? h : 32;
}

Rect PickerView::rectForComponent(int component) const {
    int n = numberOfComponents();
    Rect b = bounds();
    if (component < 0 || component >= n) return Rect();
    std::vector<double> widths;
    double total = 0;
    bool given = delegate_ != nullptr;
    for (int c = 0; c < n && given; ++c) {
        double w = delegate_->widthForComponent(const_cast<PickerView&>(*this), c);
        if (w <= 0) given = false;
        widths.push_back(w);
        total += w;
    }
    if (!given) {
        double w = b.width() / n;
        return Rect(b.minX() + w * component, b.minY(), w, b.height());
    }
    constexpr double kGap = 5;
    total += kGap * (n - 1);
    double x = b.minX() + (b.width() - total) / 2;
    for (int c = 0; c < component; ++c) x += widths[std::size_t(c)] + kGap;
    return Rect(x, b.minY(), widths[std::size_t(component)], b.height());
}

void PickerView::layoutSubviews() {
    View::layoutSubviews();
    refreshRowViews();
}

template <class Visit>
void PickerView::forEachRowInSight(Visit visit) const {
    for (int c = 0; c < int(selected_.size()); ++c) {
        if (selectedRowInComponent(c) < 0) continue;
        const int rows = numberOfRowsInComponent(c);
        const Rect comp = rectForComponent(c);
        const double rowH = rowHeightForComponent(c);
        const double mid = position_[std::size_t(c)];
        const double reach = rowsInSight(c);
        // The loop bounds are rounded outwards and the strict test below decides. Around row 4
        // with a reach of 3.875 it tries rows 0 to 8 and visits 1 to 7.
        for (int r = std::max(0, int(std::floor(mid - reach))); r <= std::min(rows - 1, int(std::ceil(mid + reach))); ++r)
            if (std::fabs(r - mid) < reach) visit(c, r, mid, comp, rowH);
    }
}

// Matches the row views to the wheels' positions. Delegate calls and subview changes can lead back
// here while rowViews_ is half built, so refreshing_ turns such inner calls into no-ops.
void PickerView::refreshRowViews() {
    if (refreshing_) return;
    refreshing_ = true;
    std::map<std::pair<int, int>, std::shared_ptr<View>> keep;
    std::map<int, std::vector<std::shared_ptr<View>>> spare;  // by component
    int n = int(selected_.size());
    // What stays in sight keeps its view; the rest may be reused in the same component.
    for (auto& [key, view] : rowViews_) {
        int sel = selectedRowInComponent(key.first);
        double mid = sel >= 0 ? position_[std::size_t(key.first)] : 0;
        if (key.first < n && sel >= 0 && std::fabs(key.second - mid) < rowsInSight(key.first) && delegate_)
            keep[key] = view;
        else spare[key.first].push_back(view);
    }
    rowViews_.clear();
    for (auto& [c, views] : spare)
        for (auto& v : views) v->removeFromSuperview();
    if (delegate_) forEachRowInSight([&](int c, int r, double mid, Rect comp, double rowH) {
        std::shared_ptr<View> old;
        // A row still in sight is offered its own view, any other a spare one from the same
        // component, or null when none is left.
        if (auto it = keep.find({c, r}); it != keep.end()) old = it->second;
        else if (auto& pool = spare[c]; !pool.empty()) old = pool.back(), pool.pop_back();
        auto view = delegate_->viewForRow(*this, r, c, old);
        // The delegate may answer with a different view or none; the offered one must then leave
        // the picker, as a kept view is still on it.
        if (old && old != view) old->removeFromSuperview();
        if (!view) return;
        view->setFrame(Rect(comp.x(), comp.midY() + (r - mid) * rowH - rowH / 2, comp.width(), rowH));
        // Rows away from the middle band fade, as on a turning drum.
        view->setAlpha(std::max(0.35, 1 - 0.22 * std::fabs(r - mid)));
        if (view->superview() != this) addSubview(view);
        rowViews_[{c, r}] = view;
    });
    refreshing_ = false;
}

// Lists the selected rows' titles alone; a row that has no title adds nothing.
std::vector<std::string> PickerView::displayedTexts() const {
    std::vector<std::string> t;
    for (int c = 0; c < int(selected_.size()); ++c)
        if (int r = selectedRowInComponent(c); r >= 0)
            if (auto s = titleForRow(r, c)) t.push_back(*s);
    return t;
}

void PickerView::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    if (selected_.empty()) return;
    Rect b = bounds();
    Font font = Font::systemFont(21);
    double lh = font.lineHeight();
    // One band crosses all wheels, so the first component's row height sets it for every one.
    double bandH = rowHeightForComponent(0);
    ctx.saveGState();
    ctx.setStrokeColor(Color::white(0.8));
    ctx.setLineWidth(0.5);
    // Reaches a point past both sides, so with clipping on only the upper and lower lines show.
    ctx.strokeRect(Rect(b.minX() - 1, b.midY() - bandH / 2, b.width() + 2, bandH));
    ctx.restoreGState();
    forEachRowInSight([&](int c, int r, double mid, Rect comp, double rowH) {
        // Rows with a view of their own are already subviews; drawing a title too would put text
        // behind them.
        if (viewForRow(r, c)) return;
        auto title = titleForRow(r, c);
        if (!title) return;
        double y = comp.midY() + (r - mid) * rowH - lh / 2;
        ctx.drawText(*title, Rect(comp.x(), y, comp.width(), lh + 1), font,
                     r == std::lround(mid) ? Color::black() : Color::white(0.6), TextAlignment::Center,
                     LineBreakMode::TruncateTail, 1);
    });
}

}  // namespace pf
