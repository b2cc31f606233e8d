#pragma once
// Drives the user interface as a person would: finds views by text, tag or class, taps
// through the window's touch path (hit testing, gesture recognisers, controls), strokes
// with a finger, turns wheels, types into text fields and text views key by key, and takes
// screenshots. The tests and the runner both drive the application through these, so a
// test and a runner script mean the same thing by "tap", "type" or "wheel".
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace pf {
class View;
class Window;
class TextField;
class TextView;
class PickerView;
class ScrollView;
}  // namespace pf

namespace pf::driver {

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

// The view and every view above it are shown (not hidden, not transparent).
bool isShown(const View& view);
// The middle of the view, in window points.
Point centreOf(View& view);
// The front-most shown view (the last drawn) showing the text; with reachable, only one
// where a finger on its middle lands on it (or on a button showing nothing of its own laid
// over it, which takes the finger as on a phone).
View* frontMostShowing(Window& window, const std::string& text, bool reachable);
// The front-most shown scroll view that scrolls (with a refresh header, when asked).
ScrollView* frontScrollView(Window& window, bool withRefreshHeader = false);
// The part of the view a person sees, in window points: its bounds cut by every view around
// it that clips (a pager's pages beside the one shown lie outside it) and by the window.
// Empty when none of it is on the screen.
Rect visiblePart(View& view);
// The list a finger on the screen moves: the front-most shown scroll view that scrolls, that
// `accept` takes and that has a part on the screen; of those, the front-most one a finger set
// in the middle of that part lands on (else the front-most, which something covers).
ScrollView* listOnScreen(Window& window, const std::function<bool(const ScrollView&)>& accept);

// Taps the centre of the view through its window; false when the view is not in a
// window or the touch lands on a view outside it (covered, hidden, not interactive).
bool tap(View& view);
// A tap at a point of the window.
void tapAt(Window& window, Point p);
// Two quick taps on the view's centre (or a point of the window), a tenth of a second
// apart on the virtual clock; false as for tap.
bool doubleTap(View& view);
void doubleTapAt(Window& window, Point p);
// Two fingers set down and lifted together around the view's centre (or a point).
bool twoFingerTap(View& view);
void twoFingerTapAt(Window& window, Point p);
// Presses the view (or a point of the window) for a number of seconds on the virtual
// clock, then lifts.
bool longPress(View& view, double seconds);
void longPressAt(Window& window, Point p, double seconds);
// A finger moved in steps from one window point to another, a step per 1/60 second.
// With holdBeforeLift the finger rests a moment before lifting, so nothing is flung.
void drag(Window& window, Point from, Point to, int steps = 10, bool holdBeforeLift = false);

// A wheel is one column of a picker.
struct Wheel {
    PickerView* picker;
    int component;
};
// Every column of every shown picker of the window, top to bottom, then left to right.
std::vector<Wheel> wheelsOn(Window& window);
// A finger turns a wheel of a picker, stroke by stroke, until the row is selected;
// false when the picker is not in a window, the row does not exist or the wheel did
// not follow. turnWheelTo turns to the row showing the text.
bool turnWheel(PickerView& picker, int component, int row);
bool turnWheelTo(PickerView& picker, int component, const std::string& text);

// Makes the field first responder, then types each character as a key press (the
// delegate is asked per character; refused characters are dropped; "\n" is the return
// key of a field). False when the field refused to begin editing.
bool type(TextField& field, const std::string& text);
bool type(TextView& view, const std::string& text);
// The return key of the keyboard.
void pressReturn(TextField& field);
// The text input a person types into: the focused field or text view, else the front-most
// shown text field, which is focused first. Null with the reason when there is none.
View* focusedTextInput(Window& window, std::string& whyNot);
// Types into a text field or text view.
bool typeInto(View& input, const std::string& text);
// Copies the text onto the general pasteboard and pastes it into a text field or text view
// (made first responder first) as one change, the way the edit menu's paste does. False when
// the input refused to begin editing or took nothing of it.
bool paste(View& input, const std::string& text);
// The delete key, up to times times (it stops when a key removes nothing); with all, until
// the text is empty.
void deleteBackward(View& input, std::size_t times, bool all = false);
// UTF-8 text split into its characters, each typed as one key.
std::vector<std::string> characters(const std::string& text);

std::string describe(const View& view);
bool screenshot(Window& window, const std::string& path);

}  // namespace pf::driver
