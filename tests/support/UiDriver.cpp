#include "tests/support/UiDriver.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewDescription.h"
#include "platform/ui/Window.h"

namespace pf::test {

namespace {
void walk(View& v, const std::function<bool(const View&)>& pred, bool visibleOnly, std::vector<View*>& out,
          bool firstOnly) {
    if (visibleOnly && (v.isHidden() || v.alpha() <= 0.01)) return;
    if (pred(v)) {
        out.push_back(&v);
        if (firstOnly) return;
    }
    for (auto& s : v.subviews()) {
        walk(*s, pred, visibleOnly, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

// UTF-8 characters one by one.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

View* findView(View& root, const std::function<bool(const View&)>& pred, bool visibleOnly) {
    std::vector<View*> out;
    walk(root, pred, visibleOnly, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<View*> findViews(View& root, const std::function<bool(const View&)>& pred, bool visibleOnly) {
    std::vector<View*> out;
    walk(root, pred, visibleOnly, out, false);
    return out;
}

View* findByText(View& root, const std::string& text, bool visibleOnly) {
    return findView(root, [&](const View& v) {
        auto t = v.displayedTexts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }, visibleOnly);
}

View* findByTag(View& root, int tag) { return root.viewWithTag(tag); }

View* findByClass(View& root, const std::string& className) {
    return findView(root, [&](const View& v) { return v.className() == className; });
}

std::vector<View*> findAllByClass(View& root, const std::string& className) {
    return findViews(root, [&](const View& v) { return v.className() == className; });
}

static bool centreInWindow(View& view, Window*& w, Point& p) {
    w = view.window();
    if (!w) return false;
    // A person taps what is on the screen: the layout pass of the frame shown has run.
    w->layoutIfNeeded();
    Rect b = view.bounds();
    p = view.convertPoint_toView(Point{b.midX(), b.midY()}, nullptr);
    View* hit = w->hitTest(p);
    return hit && hit->isDescendantOfView(&view);
}

bool tap(View& view) {
    Window* w = nullptr;
    Point p;
    bool reaches = centreInWindow(view, w, p);
    if (!w) return false;
    w->sendTouch(p, TouchPhase::Began);
    w->sendTouch(p, TouchPhase::Ended);
    return reaches;
}

void tapAt(Window& window, Point p) {
    window.layoutIfNeeded();
    window.sendTouch(p, TouchPhase::Began);
    window.sendTouch(p, TouchPhase::Ended);
}

bool longPress(View& view, double seconds) {
    Window* w = nullptr;
    Point p;
    bool reaches = centreInWindow(view, w, p);
    if (!w) return false;
    w->sendTouch(p, TouchPhase::Began);
    RunLoop::main().advance(seconds);
    w->sendTouch(p, TouchPhase::Ended);
    return reaches;
}

void drag(Window& window, Point from, Point to, int steps, bool holdBeforeLift) {
    steps = std::max(1, steps);
    window.sendTouch(from, TouchPhase::Began);
    for (int i = 1; i <= steps; ++i) {
        RunLoop::main().advance(1.0 / 60);
        double f = double(i) / steps;
        window.sendTouch(Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, TouchPhase::Moved);
    }
    if (holdBeforeLift) {
        RunLoop::main().advance(0.1);
        window.sendTouch(to, TouchPhase::Moved);
    }
    window.sendTouch(to, TouchPhase::Ended);
}

bool turnWheel(PickerView& picker, int component, int row) {
    Window* w = picker.window();
    if (!w || row < 0 || row >= picker.numberOfRowsInComponent(component)) return false;
    w->layoutIfNeeded();
    const Rect comp = picker.rectForComponent(component);
    const double rowH = picker.rowHeightForComponent(component);
    // Strokes of at most four rows (fewer on a short picker), each from below the middle
    // band to above it (or back), inside the picker.
    const int most = std::clamp(int((picker.bounds().height() - 8) / rowH), 1, 4);
    for (int strokes = 0; strokes < 2000; ++strokes) {
        const int at = picker.selectedRowInComponent(component);
        if (at == row) return true;
        const int step = std::clamp(row - at, -most, most);
        const Point from = picker.convertPoint_toView(Point{comp.midX(), comp.midY() + step * rowH / 2}, nullptr);
        drag(*w, from, Point{from.x, from.y - step * rowH}, 8, true);
        if (picker.selectedRowInComponent(component) == at) return false;
    }
    return false;
}

bool turnWheelTo(PickerView& picker, int component, const std::string& text) {
    return turnWheel(picker, component, picker.rowWithText(text, component));
}

bool type(TextField& field, const std::string& text) {
    if (!field.becomeFirstResponder()) return false;
    for (auto& ch : characters(text)) {
        if (ch == "\n") field.pressReturn();
        else field.insertText(ch);
    }
    return true;
}

bool type(TextView& view, const std::string& text) {
    if (!view.becomeFirstResponder()) return false;
    for (auto& ch : characters(text)) view.insertText(ch);
    return true;
}

void pressReturn(TextField& field) { field.pressReturn(); }

std::string describe(const View& view) { return describeView(view); }

bool screenshot(Window& window, const std::string& path) { return window.renderPng(path); }

void UiTest::SetUp() {
    AppTest::SetUp();
    window_ = std::make_shared<Window>();
    window_->setBackgroundColor(Color::whiteColor());
    window_->makeKeyAndVisible();
}

void UiTest::TearDown() {
    if (View* fr = View::currentFirstResponder()) fr->resignFirstResponder();
    window_.reset();
    AppTest::TearDown();
}

}  // namespace pf::test
