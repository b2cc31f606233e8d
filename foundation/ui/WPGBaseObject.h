#pragma once
// The process-wide progress indicator shown over the top-most screen: a timed toast, a
// spinner, or a wait while a piece of work runs on the background queue.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/components/ProgressHUD.h"

namespace pf {
class Image;
class ViewController;
}  // namespace pf

class WPGBaseObject {
public:
    // The key window's root screen followed through its presented screens.
    static pf::ViewController* topMostController();
    static std::shared_ptr<pf::ProgressHUD> HUD();
    static void hiddenHUD();
    // Text-only (or the image when given); hides after delay seconds when delay > 0.
    // dimBG on lets touches through to the screen beneath.
    static std::shared_ptr<pf::ProgressHUD> showHUDTitle(const std::string& title, const std::string& msg,
                                                         std::shared_ptr<pf::Image> image, bool dimBG, float delay);
    static std::shared_ptr<pf::ProgressHUD> showHUDModeIndeterminateTitle(const std::string& title,
                                                                          const std::string& msg, bool dimBG);
    static std::shared_ptr<pf::ProgressHUD> showHUDTitle_msg_dimBG_executeBlock_finishBlock(
        const std::string& title, const std::string& msg, bool dimBG,
        std::function<void(pf::ProgressHUD&)> executeBlock, std::function<void()> finishBlock);
    static void resetForTesting();
};
