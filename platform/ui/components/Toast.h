#pragma once
// A short message in a dark rounded box over a view, at its top, centre or bottom. It
// stays for its duration on the run-loop clock and then fades out and goes. In a window
// it sits above everything there (it is the window's overlay, not the view's subview);
// an empty message (and no title) shows nothing. A window shows one toast at each place:
// a later toast there takes the place of the one still showing. Every toast shown is recorded in order,
// for tests to read.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace pf {

enum class ToastPosition { Top, Center, Bottom };

struct ToastRecord {
    std::string text;
    std::optional<std::string> title;
    double duration;
    ToastPosition position;
    double shownAt;  // run-loop clock
    // True until its duration has passed.
    bool isShowing() const;
};

class Toast {
public:
    static constexpr double kDefaultDuration = 3.0;
    static constexpr double kFadeDuration = 0.2;

    // Shows the text over the view; returns the toast's view (null for an empty text).
    static std::shared_ptr<View> makeToast(View& view, const std::string& text, double duration = kDefaultDuration,
                                           ToastPosition position = ToastPosition::Bottom,
                                           std::optional<std::string> title = std::nullopt);

    // Every toast made, oldest first, and those still showing.
    static const std::vector<ToastRecord>& shownToasts();
    static std::vector<ToastRecord> visibleToasts();
    static void resetForTesting();
};

}  // namespace pf
