#pragma once
// The process-wide progress ring: one spinner-or-mark box with a status text in the
// middle of the key window, reached only through class operations. A success or error
// status dismisses itself after displayDuration(text) on the run-loop clock; a plain
// spinner stays until dismiss().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace pf {

enum class ProgressRingStyle { Spinner, Success, Error };

struct ProgressRingRecord {
    enum class Event { Shown, Dismissed } event;
    ProgressRingStyle style;
    std::optional<std::string> status;
    double time;
};

class ProgressRing {
public:
    static void show();
    static void showWithStatus(const std::string& status);
    static void showSuccessWithStatus(const std::string& status);
    static void showErrorWithStatus(const std::string& status);
    static void dismiss();
    static bool isVisible();

    static ProgressRingStyle style();
    static std::optional<std::string> status();
    // The ring's view while it is in a window (null otherwise).
    static std::shared_ptr<View> view();
    // How long a success or error status stays: longer texts stay longer, 1.5 to 5 s.
    static double displayDuration(const std::string& status);

    static const std::vector<ProgressRingRecord>& history();
    static void resetForTesting();

private:
    static void present(ProgressRingStyle style, std::optional<std::string> status);
};

}  // namespace pf
