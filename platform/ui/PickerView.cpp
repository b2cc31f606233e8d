#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsContext.h"

namespace pf {

PickerView::PickerView() : PickerView(Rect(0, 0, 320, 216)) {}

PickerView::PickerView(Rect frame) {
    setFrame(frame);
    setBackgroundColor(Color::whiteColor());
    setClipsToBounds(true);
}

int PickerView::numberOfComponents() const {
    return dataSource_ ? std::max(0, dataSource_->numberOfComponents(const_cast<PickerView&>(*this))) : 0;
}

int PickerView::numberOfRowsInComponent(int component) const {
    if (!dataSource_ || component < 0 || component >= numberOfComponents()) return 0;
    return std::max(0, dataSource_->numberOfRowsInComponent(const_cast<PickerView&>(*this), component));
}

void PickerView::reloadAllComponents() {
    int n = numberOfComponents();
    selected_.resize(std::size_t(n), 0);
    for (int c = 0; c < n; ++c) reloadComponent(c);
    setNeedsDisplay();
    refreshRowViews();
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= int(selected_.size())) return;
    int rows = numberOfRowsInComponent(component);
    int& s = selected_[std::size_t(component)];
    s = rows == 0 ? 0 : std::clamp(s, 0, rows - 1);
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

void PickerView::selectRow(int row, int component, bool) {
    if (component < 0) return;
    if (component >= int(selected_.size())) reloadAllComponents();
    if (component >= int(selected_.size())) return;
    if (row < 0 || row >= numberOfRowsInComponent(component)) return;
    selected_[std::size_t(component)] = row;
    setNeedsDisplay();
    refreshRowViews();
}

int PickerView::selectedRowInComponent(int component) const {
    if (component < 0 || component >= int(selected_.size()) || numberOfRowsInComponent(component) == 0) return -1;
    return selected_[std::size_t(component)];
}

void PickerView::spinToRow(int row, int component) {
    if (component < 0 || row < 0 || row >= numberOfRowsInComponent(component)) return;
    selectRow(row, component);
    if (delegate_) delegate_->didSelectRow(*this, row, component);
}

std::optional<std::string> PickerView::titleForRow(int row, int component) const {
    if (!delegate_) return std::nullopt;
    return delegate_->titleForRow(const_cast<PickerView&>(*this), row, component);
}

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

void PickerView::refreshRowViews() {
    if (refreshing_) return;
    refreshing_ = true;
    std::map<std::pair<int, int>, std::shared_ptr<View>> keep;
    std::map<int, std::vector<std::shared_ptr<View>>> spare;  // by component
    int n = int(selected_.size());
    // What stays in sight keeps its view; the rest may be reused in the same component.
    for (auto& [key, view] : rowViews_) {
        int sel = selectedRowInComponent(key.first);
        if (key.first < n && sel >= 0 && std::abs(key.second - sel) <= 2 && delegate_) keep[key] = view;
        else spare[key.first].push_back(view);
    }
    rowViews_.clear();
    for (auto& [c, views] : spare)
        for (auto& v : views) v->removeFromSuperview();
    for (int c = 0; c < n && delegate_; ++c) {
        int sel = selectedRowInComponent(c);
        if (sel < 0) continue;
        int rows = numberOfRowsInComponent(c);
        Rect comp = rectForComponent(c);
        double rowH = rowHeightForComponent(c);
        for (int r = std::max(0, sel - 2); r <= std::min(rows - 1, sel + 2); ++r) {
            std::shared_ptr<View> old;
            if (auto it = keep.find({c, r}); it != keep.end()) old = it->second;
            else if (auto& pool = spare[c]; !pool.empty()) old = pool.back(), pool.pop_back();
            auto view = delegate_->viewForRow(*this, r, c, old);
            if (old && old != view) old->removeFromSuperview();
            if (!view) continue;
            view->setFrame(Rect(comp.x(), comp.midY() + (r - sel) * rowH - rowH / 2, comp.width(), rowH));
            if (view->superview() != this) addSubview(view);
            rowViews_[{c, r}] = view;
        }
    }
    refreshing_ = false;
}

std::vector<std::string> PickerView::displayedTexts() const {
    std::vector<std::string> t;
    for (int c = 0; c < int(selected_.size()); ++c)
        if (int r = selectedRowInComponent(c); r >= 0)
            if (auto s = titleForRow(r, c)) t.push_back(*s);
    return t;
}

void PickerView::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    int n = int(selected_.size());
    if (n == 0) return;
    Rect b = bounds();
    Font font = Font::systemFont(21);
    double lh = font.lineHeight();
    double bandH = rowHeightForComponent(0);
    ctx.saveGState();
    ctx.setStrokeColor(Color::white(0.8));
    ctx.setLineWidth(0.5);
    ctx.strokeRect(Rect(b.minX() - 1, b.midY() - bandH / 2, b.width() + 2, bandH));
    ctx.restoreGState();
    for (int c = 0; c < n; ++c) {
        int sel = selectedRowInComponent(c);
        if (sel < 0) continue;
        int rows = numberOfRowsInComponent(c);
        Rect comp = rectForComponent(c);
        double rowH = rowHeightForComponent(c);
        for (int d = -2; d <= 2; ++d) {
            int r = sel + d;
            if (r < 0 || r >= rows || viewForRow(r, c)) continue;
            auto title = titleForRow(r, c);
            if (!title) continue;
            double y = comp.midY() + d * rowH - lh / 2;
            ctx.drawText(*title, Rect(comp.x(), y, comp.width(), lh + 1), font,
                         d == 0 ? Color::black() : Color::white(0.6), TextAlignment::Center,
                         LineBreakMode::TruncateTail, 1);
        }
    }
}

}  // namespace pf
