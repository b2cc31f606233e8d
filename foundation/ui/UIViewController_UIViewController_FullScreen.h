#pragma once
// Full-screen flags any screen can carry, and its full-screen layout switch.
namespace pf {
class ViewController;
}

class UIViewController_UIViewController_FullScreen {
public:
    // Lays the screen's content out below the bars rather than under them.
    static void setFullScreenMode(pf::ViewController& controller);
    // Nothing to undo: the layout edges stay as they are.
    static void restoreFullScreenMode(pf::ViewController& controller);

    // The flags live as long as the screen and read false until set. They are kept for
    // screens held by a shared pointer (as every screen is); others read false.
    static bool wasStatusBarHidden(const pf::ViewController& controller);
    static void setWasStatusBarHidden(pf::ViewController& controller, bool hidden);
    static bool wasFullScreenLayout(const pf::ViewController& controller);
    static void setWasFullScreenLayout(pf::ViewController& controller, bool fullScreen);
};
