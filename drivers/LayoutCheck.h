#pragma once
// What a person cannot read or reach on the screen in front, in the dialogs over it and in
// the views laid on the window over it (a tab bar of the application's own, a picture shown
// over everything, a toast; their views' paths start "Window > "): every
// shown label whose text is cut (it does not fit its frame at its font and number of lines),
// cut off by a view that clips it or by the screen's edge, laid under an opaque view drawn
// over it however thin (a strip crossing its characters), under a picture that lies across it
// (an icon set over a caption, whichever is drawn first), under a fixed strip of its screen
// drawn over the list it lies in (from under which no scrolling brings it), or under the
// keyboard's edge; and every control a finger could use that lies outside what the screen
// shows (the foot of a fixed page taller than the screen among it, however many screens
// tall), under such a strip (one with margins at its sides hides only what lies under it) or
// under the keyboard, with no scroll view that can bring it into view, and every wheel whose
// middle band lies outside a view above it (no touch reaches it there). A label or control
// inside a scroll view counts as seen wherever the scroll view can bring it (a text longer
// than the screen, a part at a time). A view drawn at nine tenths of full opacity or more
// hides what it lies over. Cheap enough to
// run after each step of a walk.
//
// Cuts the application's design asks for (the ellipsis of a long title in a list row) are
// listed in an allowance file, one a line:
//   kind | screen class | view | text or place | why the cut is wanted
// kind is one of "truncated", "clipped", "covered", "out of reach"; the view is the
// finding's view path ("QRBMyQuestionTableViewCell > Label", a dialog's starting with its
// kind: "AlertView > Label"); "*" in the screen, view or text stands for any run of
// characters. Each line names one view: by its text (not "*" alone), or where the texts
// change from row to row by its place in its container, "@x,y" (its frame's origin there).
// Empty lines and lines starting with "#" are skipped.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace pf {
class Window;
}

namespace pf::driver {

struct LayoutFinding {
    enum class Kind { Truncated, Clipped, Covered, OutOfReach };
    Kind kind = Kind::Truncated;
    // The screen in front: its class, and its title with the class ("帐户充值 (AccountRechargeVC)").
    std::string screenClass;
    std::string screen;
    // The view's classes from the screen down, plain containers left out
    // ("TableView > QRBMyQuestionTableViewCell > Label").
    std::string view;
    // What the view shows (a label's text, a button's title).
    std::string text;
    // What is wrong, in numbers ("needs 96 points, has 70").
    std::string detail;
    // Where the view is, in window points.
    Rect frame;
    // Where the view lies in its container: "@x,y", its frame's origin ("@66,12").
    std::string place;
};

const char* layoutKindName(LayoutFinding::Kind kind);
// The finding in one line: kind, screen, view, text, detail, frame and place.
std::string describeFinding(const LayoutFinding& finding);

// The findings on the screen in front of the window (and its navigation bar), after the
// window's layout pass.
std::vector<LayoutFinding> checkLayout(Window& window);

// Whether the text matches the pattern, where "*" stands for any run of characters.
bool matchesPattern(const std::string& pattern, const std::string& text);

class LayoutAllowances {
public:
    // False with the line and what is wrong with it.
    bool read(std::istream& in, std::string& error);
    bool readFile(const std::string& path, std::string& error);
    bool allows(const LayoutFinding& finding) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        LayoutFinding::Kind kind;
        std::string screen, view, text;
    };
    std::vector<Entry> entries_;
};

}  // namespace pf::driver
