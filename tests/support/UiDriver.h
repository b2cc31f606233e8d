#pragma once
// Drives the user interface as a person would: finds views by text, tag or class,
// taps through the window's touch path (hit testing, gesture recognisers, controls),
// types into text fields and text views key by key, and takes screenshots.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "tests/support/AppTest.h"

namespace pf {
class View;
class Window;
class TextField;
class TextView;
class PickerView;
}  // namespace pf

namespace pf::test {

// Depth-first, pre-order, the root included. Hidden subtrees are searched too unless
// visibleOnly.
View* findView(View& root, const std::function<bool(const View&)>& pred, bool visibleOnly = false);
std::vector<View*> findViews(View& root, const std::function<bool(const View&)>& pred, bool visibleOnly = false);
// A view showing exactly this text (label text, button title, text field text or placeholder, ...).
View* findByText(View& root, const std::string& text, bool visibleOnly = true);
View* findByTag(View& root, int tag);
View* findByClass(View& root, const std::string& className);
std::vector<View*> findAllByClass(View& root, const std::string& className);
template <class T>
T* findFirst(View& root) {
    return dynamic_cast<T*>(findView(root, [](const View& v) { return dynamic_cast<const T*>(&v) != nullptr; }));
}

// Taps the centre of the view through its window; false when the view is not in a
// window or the touch lands on a view outside it (covered, hidden, not interactive).
bool tap(View& view);
// A tap at a point of the window.
void tapAt(Window& window, Point p);
// Presses the view for a number of seconds on the virtual clock, then lifts.
bool longPress(View& view, double seconds);
// A finger moved in steps from one window point to another, a step per 1/60 second.
// With holdBeforeLift the finger rests a moment before lifting, so nothing is flung.
void drag(Window& window, Point from, Point to, int steps = 10, bool holdBeforeLift = false);
// A finger turns a wheel of a picker, stroke by stroke, until the row is selected;
// false when the picker is not in a window, the row does not exist or the wheel did
// not follow. turnWheelTo turns to the row showing the text.
bool turnWheel(PickerView& picker, int component, int row);
bool turnWheelTo(PickerView& picker, int component, const std::string& text);

// Makes the field first responder, then types each character as a key press (the
// delegate is asked per character; refused characters are dropped). False when the
// field refused to begin editing.
bool type(TextField& field, const std::string& text);
bool type(TextView& view, const std::string& text);
// The return key of the keyboard.
void pressReturn(TextField& field);

std::string describe(const View& view);
bool screenshot(Window& window, const std::string& path);

// A test with a key window of the device's screen size.
class UiTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    Window& window() { return *window_; }

private:
    std::shared_ptr<Window> window_;
};

}  // namespace pf::test
