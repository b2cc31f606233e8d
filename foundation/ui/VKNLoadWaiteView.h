#pragma once
// A grey wait spinner over the application window that lets touches through.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/components/ProgressHUD.h"

class VKNLoadWaiteView {
public:
    // A new wait made the class-wide one (the previous one is not hidden: callers
    // dismiss before they wait again).
    static void waitingWithText(const std::optional<std::string>& text);
    static void dismiss();
    static void resetForTesting();

    void showWaiting(const std::optional<std::string>& text);
    void dismissWaiting();
    std::shared_ptr<pf::ProgressHUD> HUD() const { return HUD_; }

private:
    std::shared_ptr<pf::ProgressHUD> HUD_;
};
