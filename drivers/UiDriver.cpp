/*
 * Searches view trees and turns a person's touches and typing into calls on the window and its
 * text inputs. Searches collect views parents first and in subview order, so reading the list
 * backwards gives the front-most view first. Gestures on a view find its centre in window
 * coordinates after a layout pass, send the touches there, and report whether the view was what
 * lay at that point. Timed gestures advance the main run loop themselves, so work that falls due
 * during a press or a drag runs inside the call. Typing needs the input to accept focus first.
 */
#include "drivers/UiDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewDescription.h"
#include "platform/ui/Window.h"

namespace pf::driver {

namespace {
// Shared by the single and the full search. With firstOnly, out must start empty, because a
// non-empty list is the sign to stop.
void walk(View& v, const std::function<bool(const View&)>& pred, bool visibleOnly, std::vector<View*>& out,
          bool firstOnly) {
    // Hidden or nearly transparent views are dropped with their whole subtree. Views above the
    // starting one are not looked at; isShown does that.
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

// Includes hidden views, so callers that want what a person sees filter the list with isShown.
void preorder(View& v, std::vector<View*>& out) {
    out.push_back(&v);
    for (auto& s : v.subviews()) preorder(*s, out);
}

// Fills in the window and the point even when it returns false because something covers the
// centre; a null window is what tells the two failures apart.
bool centreInWindow(View& view, Window*& w, Point& p) {
    w = view.window();
    if (!w) return false;
    // A person taps what is on the screen: the layout pass of the frame shown has run.
    w->layoutIfNeeded();
    p = centreOf(view);
    View* hit = w->hitTest(p);
    return hit && hit->isDescendantOfView(&view);
}

// A gesture at the view's centre: false when the view is in no window, and false when
// something else lies over its centre (the gesture still lands, as it would for a person).
template <class Gesture>
bool atCentre(View& view, Gesture gesture) {
    Window* w = nullptr;
    Point p;
    // Whether the view is reached is settled before the gesture, which may itself move, cover or
    // remove the view.
    bool reaches = centreInWindow(view, w, p);
    if (!w) return false;
    gesture(*w, p);
    return reaches;
}
}  // namespace

// Splits UTF-8 text into its encoded characters, so that "a返" gives two strings, of one and three
// bytes.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 110 starts two bytes, 1110 three and
        // 11110 four. Any other byte counts as one, so the loop moves on even through malformed
        // text; a sequence cut off at the end yields the bytes that are left.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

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
        // One displayed text has to equal the whole string; a part of it is not enough.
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

// Checks the view and all its ancestors, each alpha by itself and not multiplied together. Being
// off the screen, covered or in no window makes no difference here.
bool isShown(const View& view) {
    for (const View* p = &view; p; p = p->superview())
        if (p->isHidden() || p->alpha() <= 0.01) return false;
    return true;
}

Point centreOf(View& view) {
    const Rect b = view.bounds();
    return view.convertPoint_toView(Point{b.midX(), b.midY()}, nullptr);
}

// Returns the view that shows the text, which may be a label inside the control that takes the
// finger.
View* frontMostShowing(Window& window, const std::string& text, bool reachable) {
    window.layoutIfNeeded();
    std::vector<View*> all;
    preorder(window, all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        View* v = *it;
        auto texts = v->displayedTexts();
        if (std::find(texts.begin(), texts.end(), text) == texts.end() || !isShown(*v)) continue;
        if (reachable) {
            View* hit = window.hitTest(window.convertPoint_fromView(centreOf(*v), nullptr));
            if (!hit) continue;
            // A control without texts of its own lying over a label is accepted as the thing to
            // press for that label, even when the two are not related in the tree.
            const bool clearButtonOver = dynamic_cast<Control*>(hit) && hit->displayedTexts().empty();
            if (!(hit == v || hit->isDescendantOfView(v) || v->isDescendantOfView(hit) || clearButtonOver)) continue;
        }
        return v;
    }
    return nullptr;
}

// A view from 0 to 700 in a window 568 points high is cut to 568, and an ancestor that clips from
// 64 down leaves 504. Views lying over it are not subtracted, and nothing visible gives an empty
// rectangle.
Rect visiblePart(View& view) {
    Window* w = view.window();
    if (!w) return {};
    Rect part = view.convertRect_toView(view.bounds(), nullptr).intersection(w->bounds());
    for (View* around = view.superview(); around && part.width() > 0 && part.height() > 0; around = around->superview())
        if (around->clipsToBounds()) part = part.intersection(around->convertRect_toView(around->bounds(), nullptr));
    if (part.width() <= 0 || part.height() <= 0) return {};
    return part;
}

// Prefers the front-most accepted list that a finger reaches, and falls back on the front-most
// covered one. Null means that no accepted list has a visible part.
ScrollView* listOnScreen(Window& window, const std::function<bool(const ScrollView&)>& accept) {
    window.layoutIfNeeded();
    std::vector<View*> all;
    preorder(window, all);
    ScrollView* covered = nullptr;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* sv = dynamic_cast<ScrollView*>(*it);
        if (!sv || !isShown(*sv) || !sv->isScrollEnabled() || !accept(*sv)) continue;
        const Rect part = visiblePart(*sv);
        if (part.width() <= 0 || part.height() <= 0) continue;
        // The middle of the visible part is tested, since the middle of a long list may lie off
        // the screen.
        View* hit = window.hitTest(window.convertPoint_fromView(Point{part.midX(), part.midY()}, nullptr));
        if (hit && (hit == sv || hit->isDescendantOfView(sv))) return sv;
        if (!covered) covered = sv;
    }
    return covered;
}

// Goes by drawing order alone: unlike listOnScreen it runs no layout pass and does not ask whether
// part of the view is on the screen or reachable.
ScrollView* frontScrollView(Window& window, bool withRefreshHeader) {
    std::vector<View*> all;
    preorder(window, all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* sv = dynamic_cast<ScrollView*>(*it);
        if (!sv || !isShown(*sv) || !sv->isScrollEnabled()) continue;
        if (withRefreshHeader && !sv->refreshHeader()) continue;
        return sv;
    }
    return nullptr;
}

bool tap(View& view) {
    return atCentre(view, [](Window& w, Point p) {
        w.sendTouch(p, TouchPhase::Began);
        w.sendTouch(p, TouchPhase::Ended);
    });
}

void tapAt(Window& window, Point p) {
    window.layoutIfNeeded();
    window.sendTouch(p, TouchPhase::Began);
    window.sendTouch(p, TouchPhase::Ended);
}

void doubleTapAt(Window& window, Point p) {
    tapAt(window, p);
    // The clock moves a tenth of a second between the taps, and the second tap lays the window out
    // again in case the first one changed it.
    RunLoop::main().advance(0.1);
    tapAt(window, p);
}

bool doubleTap(View& view) { return atCentre(view, doubleTapAt); }

void twoFingerTapAt(Window& window, Point p) {
    window.layoutIfNeeded();
    // The fingers land ten points either side of the point, and both are down before either lifts,
    // so the touches overlap in time.
    const Point a{p.x - 10, p.y}, b{p.x + 10, p.y};
    window.sendTouch(a, TouchPhase::Began, 0);
    window.sendTouch(b, TouchPhase::Began, 1);
    window.sendTouch(a, TouchPhase::Ended, 0);
    window.sendTouch(b, TouchPhase::Ended, 1);
}

bool twoFingerTap(View& view) { return atCentre(view, twoFingerTapAt); }

void longPressAt(Window& window, Point p, double seconds) {
    window.sendTouch(p, TouchPhase::Began);
    // The finger stays down while the clock runs, so a timer for the press can fire before the
    // lift.
    RunLoop::main().advance(seconds);
    window.sendTouch(p, TouchPhase::Ended);
}

bool longPress(View& view, double seconds) {
    return atCentre(view, [seconds](Window& w, Point p) { longPressAt(w, p, seconds); });
}

void drag(Window& window, Point from, Point to, int steps, bool holdBeforeLift) {
    // At least one step is needed, because the fraction below divides by the count.
    steps = std::max(1, steps);
    window.sendTouch(from, TouchPhase::Began);
    for (int i = 1; i <= steps; ++i) {
        // The steps are one sixtieth of a second apart, so eight of them take about 0.13 seconds,
        // and fewer steps over the same distance make a faster finger.
        RunLoop::main().advance(1.0 / 60);
        double f = double(i) / steps;
        window.sendTouch(Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, TouchPhase::Moved);
    }
    // The finger rests at its goal and reports a move of no distance, so the last movement before
    // the lift is a standstill and not the stroke's speed.
    if (holdBeforeLift) {
        RunLoop::main().advance(0.1);
        window.sendTouch(to, TouchPhase::Moved);
    }
    window.sendTouch(to, TouchPhase::Ended);
}

std::vector<Wheel> wheelsOn(Window& window) {
    std::vector<View*> all;
    preorder(window, all);
    std::vector<std::pair<Point, Wheel>> found;
    for (View* v : all) {
        auto* picker = dynamic_cast<PickerView*>(v);
        if (!picker || !isShown(*picker)) continue;
        for (int c = 0; c < picker->numberOfComponents(); ++c) {
            const Rect r = picker->rectForComponent(c);
            found.push_back({picker->convertPoint_toView(Point{r.midX(), r.midY()}, nullptr), {picker, c}});
        }
    }
    // Wheels whose middles are within a point of each other in height count as one line and go
    // left to right: middles at (200, 300.5) and (80, 300) come out with the one at 80 first.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.y < b.first.y - 1 || (std::fabs(a.first.y - b.first.y) <= 1 && a.first.x < b.first.x);
    });
    std::vector<Wheel> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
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
        // The selection is read again before each stroke, so a stroke that lands short or too far
        // is made good by the next.
        const int at = picker.selectedRowInComponent(component);
        if (at == row) return true;
        const int step = std::clamp(row - at, -most, most);
        // For three rows forward at 44 points a row, the finger starts 66 points below the middle
        // and ends 66 above it; a negative step swaps the two.
        const Point from = picker.convertPoint_toView(Point{comp.midX(), comp.midY() + step * rowH / 2}, nullptr);
        drag(*w, from, Point{from.x, from.y - step * rowH}, 8, true);
        // A stroke that changes nothing means that the wheel is stuck, so there is no use in
        // trying again.
        if (picker.selectedRowInComponent(component) == at) return false;
    }
    return false;
}

bool turnWheelTo(PickerView& picker, int component, const std::string& text) {
    // The row found is not checked here; turnWheel refuses one outside the component's range.
    return turnWheel(picker, component, picker.rowWithText(text, component));
}

// Sends the text a character at a time, as keys would, and turns a line break into the return key.
// True means that the field took focus, not that it accepted the characters.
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
    // A line break goes in as text here, where a field would take it as return.
    for (auto& ch : characters(text)) view.insertText(ch);
    return true;
}

void pressReturn(TextField& field) { field.pressReturn(); }

// Keeps the input that already has focus, and otherwise focuses the front-most shown text field;
// text views are not searched for. whyNot is written only when the result is null.
View* focusedTextInput(Window& window, std::string& whyNot) {
    View* target = window.firstResponder();
    if (dynamic_cast<TextField*>(target) || dynamic_cast<TextView*>(target)) return target;
    std::vector<View*> all;
    preorder(window, all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!dynamic_cast<TextField*>(*it) || !isShown(**it)) continue;
        // A refusal by the front-most field ends the search; fields behind it are not tried.
        if (!(*it)->becomeFirstResponder()) {
            whyNot = "the text field does not take input";
            return nullptr;
        }
        return *it;
    }
    whyNot = "no text field to type into";
    return nullptr;
}

bool typeInto(View& input, const std::string& text) {
    if (auto* f = dynamic_cast<TextField*>(&input)) return type(*f, text);
    if (auto* t = dynamic_cast<TextView*>(&input)) return type(*t, text);
    return false;
}

// Replaces what the general pasteboard held, then inserts the whole text in one call, unlike the
// typing functions.
bool paste(View& input, const std::string& text) {
    Pasteboard::general().setString(text);
    const std::string copied = Pasteboard::general().string().value_or("");
    if (auto* f = dynamic_cast<TextField*>(&input)) return f->becomeFirstResponder() && f->insertText(copied);
    if (auto* t = dynamic_cast<TextView*>(&input)) return t->becomeFirstResponder() && t->insertText(copied);
    return false;
}

void deleteBackward(View& input, std::size_t times, bool all) {
    auto* field = dynamic_cast<TextField*>(&input);
    auto* view = dynamic_cast<TextView*>(&input);
    if (!field && !view) return;
    auto text = [&] { return field ? field->text() : view->text(); };
    // The size is in bytes, so it is an upper limit: 返回 allows six deletions, and the loop ends as
    // soon as the text is empty.
    if (all) times = text().size();
    for (std::size_t i = 0; i < times && !text().empty(); ++i) {
        const bool removed = field ? field->deleteBackward() : view->deleteBackward();
        // An input that refuses a deletion would refuse the remaining ones too, so the loop gives
        // up here.
        if (!removed) break;
    }
}

std::string describe(const View& view) { return describeView(view); }

bool screenshot(Window& window, const std::string& path) { return window.renderPng(path); }

}  // namespace pf::driver
