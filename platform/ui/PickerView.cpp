#include "platform/ui/PickerView.h"

#include <algorithm>

#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsContext.h"

namespace pf {

PickerView::PickerView() : PickerView(Rect(0, 0, 320, 216)) {}

PickerView::PickerView(Rect frame) {
    setFrame(frame);
    setBackgroundColor(Color::whiteColor());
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
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= int(selected_.size())) return;
    int rows = numberOfRowsInComponent(component);
    int& s = selected_[std::size_t(component)];
    s = rows == 0 ? 0 : std::clamp(s, 0, rows - 1);
    setNeedsDisplay();
}

void PickerView::selectRow(int row, int component, bool) {
    if (component < 0) return;
    if (component >= int(selected_.size())) reloadAllComponents();
    if (component >= int(selected_.size())) return;
    if (row < 0 || row >= numberOfRowsInComponent(component)) return;
    selected_[std::size_t(component)] = row;
    setNeedsDisplay();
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
    double rowH = 32, lh = font.lineHeight();
    double w = b.width() / n;
    ctx.saveGState();
    ctx.setStrokeColor(Color::white(0.8));
    ctx.setLineWidth(0.5);
    ctx.strokeRect(Rect(b.minX() - 1, b.midY() - rowH / 2, b.width() + 2, rowH));
    ctx.restoreGState();
    for (int c = 0; c < n; ++c) {
        int sel = selectedRowInComponent(c);
        if (sel < 0) continue;
        int rows = numberOfRowsInComponent(c);
        for (int d = -2; d <= 2; ++d) {
            int r = sel + d;
            if (r < 0 || r >= rows) continue;
            auto title = titleForRow(r, c);
            if (!title) continue;
            double y = b.midY() + d * rowH - lh / 2;
            ctx.drawText(*title, Rect(b.minX() + w * c, y, w, lh + 1), font,
                         d == 0 ? Color::black() : Color::white(0.6), TextAlignment::Center,
                         LineBreakMode::TruncateTail, 1);
        }
    }
}

}  // namespace pf
