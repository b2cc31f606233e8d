#pragma once
// A window: the root of a view tree shown on the screen. It tracks the touches it is
// sent (hit testing, gesture recognisers, then the touched view's responder chain),
// draws its whole tree into a bitmap, and holds the root view controller.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace pf {

class Image;

class Window : public View {
public:
    Window();
    explicit Window(Rect frame);
    ~Window() override;
    std::string className() const override { return "Window"; }

    Window* window() const override { return const_cast<Window*>(this); }
    Responder* nextResponder() override;

    // The screen in points and its scale (from the current device; 320x568 @2x by default).
    static Rect screenBounds();
    static double screenScale();

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double l) { windowLevel_ = l; }

    // The root view fills the window; a new root view replaces the old one.
    virtual void setRootView(std::shared_ptr<View> root);
    std::shared_ptr<View> rootView() const { return rootView_.lock(); }
    // The root view controller, stored by the controller layer.
    std::shared_ptr<Responder> rootController;

    // The first responder if it is in this window.
    View* firstResponder() const;

    // Delivers one touch (finger touchId) at a point in window coordinates.
    void sendTouch(Point p, TouchPhase phase, int touchId = 0);

    // ---- the keyboard area ----
    // While a text-entry view of this window is first responder, the keyboard lies over
    // the bottom of the window: the responder's input view (or a plain stand-in for the
    // system keyboard) with the input accessory view above it. What it holds takes taps
    // like any view (a date wheel, a toolbar's Done item). Null while no keyboard shows.
    View* keyboardView() const { return keyboard_.get(); }
    // Called by the application; frame in window coordinates.
    void showKeyboard(std::shared_ptr<View> inputView, std::shared_ptr<View> accessoryView, Rect frame);
    void hideKeyboard();

    // ---- views above the screens ----
    // How high an overlay stands: a dialog above every screen but under the keyboard (which
    // types into its fields), a toast above everything.
    enum class OverlayLevel { dialog, top };
    // A view that stays at its level above the window's other views however views are
    // added, raised or replaced later (a root screen made after a dialog showed stays
    // under it). A dialog ends the typing of the screens under it, so that the keyboard
    // goes. Overlays of one level keep the order they came in. It leaves as any
    // subview does.
    void addOverlay(std::shared_ptr<View> view, OverlayLevel level = OverlayLevel::top);
    void didAddSubview(View* subview) override;

    // Lays out and draws the window's tree at the screen scale.
    std::shared_ptr<Image> renderImage();
    bool renderPng(const std::string& path);

private:
    struct ActiveTouch {
        Touch touch;
        std::shared_ptr<View> view;
        std::vector<std::shared_ptr<GestureRecognizer>> gestures;
        bool viewCancelled = false;
    };
    void deliverToGestures(ActiveTouch& at, TouchPhase phase);
    bool gestureTookOver(const ActiveTouch& at) const;
    void renderContentsOf(GraphicsContext& ctx);
    // Puts the dialogs, then the keyboard, then the toasts back on top, oldest first.
    void raiseOverlays();

    std::shared_ptr<View> keyboard_;
    std::vector<std::pair<std::weak_ptr<View>, OverlayLevel>> overlays_;
    bool raising_ = false;
    double windowLevel_ = 0;
    std::weak_ptr<View> rootView_;
    std::map<int, ActiveTouch> touches_;
    double lastTapTime_ = -1;
    Point lastTapPoint_;
    int tapCount_ = 0;
};

}  // namespace pf
