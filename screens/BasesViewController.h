#pragma once
// The base screens. A screen describes its bar once (ScreenBar) and the base does the rest:
// the grey background, the title, the back arrow, the right item, the stack's bar and the
// shell's tab bars on every appearance, and a content view below the bar that the screen
// lays its views out in. viewDidLoad then calls buildViews() and render(): a screen makes
// its views in the first, writes its state into them in the second, and calls render()
// again whenever its state changes.
//
//     class NoticeScreen : public QRBCustomNavigationViewController {
//     public:
//         NoticeScreen() : QRBCustomNavigationViewController(ScreenBar{"通知"}) {}
//     private:
//         void buildViews() override { label_ = ...; contentView()->addSubview(label_); }
//         void render() override { label_->setText(model_.text); }
//     };
//
// Two kinds of bar: BasesViewController uses the navigation stack's own bar (blue, white
// 20-point title, the back arrow as its left items); QRBCustomNavigationViewController
// draws its own bar across the top of its view (see its header). Either way the bar takes
// the top 64 points (status band and bar) and the content view the rest of the view; on a
// tab root the shell's tab bar covers the last theme::kTabBarHeight points of it. A
// full-screen description (ScreenBar::fullScreen) has no bar: its content view is the
// whole view.
//
// A screen made without a bar description keeps the older contract: it sets its bar up by
// hand and gets no content view.
//
// The base also offers the toast, the busy indicator with the house texts, and the
// messages screens share (kNetworkFailure and the rest), so that no screen spells them.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "services/ServiceResult.h"

namespace pf {
class ProgressHUD;
}

// What a screen's bar shows and how the screen stands to the shell.
struct ScreenBar {
    // What the stack's own bar does while the screen is in front.
    enum class StackBar { Keep, Hidden, Shown };

    std::string title = {};
    // The back arrow ("OB_BackBtn_N", "OB_BackBtn_Y" pressed) at the left; false for none.
    bool back = true;
    // The right item: a title, or a picture (and its pressed picture); empty for none.
    std::string rightTitle = {};
    std::string rightImage = {}, rightImagePressed = {};
    // A tab root shows the shell's custom tab bar; any other screen hides both tab bars.
    bool tabRoot = false;
    StackBar stackBar = StackBar::Keep;
    // A screen with no bar at all (the gesture lock, presented over everything): no title
    // and no back arrow, the content view covers the whole view, and the shell's tab bars
    // and the stack's bar stay as they are. The other fields are not read.
    bool fullScreen = false;
};

class BaseScreen : public pf::ViewController {
public:
    // The messages screens share.
    static constexpr const char* kNetworkFailure = kServiceFailureText;
    static constexpr const char* kNetworkFailureMild = "网络不给力哦";
    static constexpr const char* kLoading = "正在努力加载";
    static constexpr const char* kPleaseWait = "请稍稍等待";
    // How long a toast stays, in seconds.
    static constexpr double kToastSeconds = 2;

    BaseScreen() = default;
    explicit BaseScreen(ScreenBar bar) : bar_(std::move(bar)) {}

    std::string className() const override { return "BaseScreen"; }
    // Background, bar, content view, then buildViews() and render().
    void viewDidLoad() override;
    // The shell's tab bars and the stack's bar as the description says.
    void viewWillAppear(bool animated) override;

    const std::optional<ScreenBar>& bar() const { return bar_; }
    // Changes the bar's title, at once when the view is loaded.
    void setBarTitle(const std::string& title);

    // The area below the bar to the foot of the view (the whole view on a full-screen
    // description), growing with the view; null on a screen made without a bar description.
    const std::shared_ptr<pf::View>& contentView() const { return contentView_; }

    // A toast in the middle of the screen, for kToastSeconds unless told otherwise.
    void toast(const std::string& text, double seconds = kToastSeconds);
    // The same toast over any view (for helpers that hold a view, not a screen).
    static void toastOver(pf::View& view, const std::string& text, double seconds = kToastSeconds);
    // The same toast over the key window's root screen (the window when it has none), for
    // what no screen in particular says: a sign-in's members or reports that could not be
    // brought up to date. Nothing without a key window.
    static void toastOverRoot(const std::string& text, double seconds = kToastSeconds);
    // The busy indicator over a view (the screen's view when none is given): kLoading as
    // its label, kPleaseWait under it when asked; and its removal (with no view given, of
    // the screen's indicators). Over the screen's view it covers the content view only, so
    // the bar and its back arrow stay in reach: the member can always leave a screen that
    // loads, and the screen drops the replies that come after it is gone.
    enum class BusyText { None, Loading, LoadingPleaseWait };
    std::shared_ptr<pf::ProgressHUD> showBusy(BusyText text = BusyText::LoadingPleaseWait, pf::View* over = nullptr);
    void hideBusy(pf::View* over = nullptr);
    // A request that failed, shown in one call: the busy indicator goes and a toast says
    // the server's own message of a refusal when it gave a non-empty one, else fallback (a
    // failed exchange always says fallback). What the screen shows stays as it was: a
    // failure is never shown as an empty list or a zero.
    template <class T>
    void showFailure(const ServiceResult<T>& result, const std::string& fallback = kNetworkFailure) {
        showFailureText(result.failureText(fallback));
    }

protected:
    // Makes the screen's views; called once from viewDidLoad, after the bar and the
    // content view exist.
    virtual void buildViews() {}
    // Writes the screen's state into its views; called after buildViews and whenever the
    // screen's state changes.
    virtual void render() {}
    // The kind of bar: makes it (always) and shows the description in it.
    virtual void makeBar() {}
    virtual void showBar(const ScreenBar& bar) { (void)bar; }
    virtual void showBarTitle(const std::string& title) { (void)title; }
    // Set by a kind of bar that hides the tab bars whether it is described or not.
    bool hidesTabBarsAlways_ = false;

private:
    void showFailureText(const std::string& text);
    // Where the busy indicator over `over` goes (see showBusy).
    pf::View& busyHost(pf::View* over);

    std::optional<ScreenBar> bar_;
    std::shared_ptr<pf::View> contentView_;
};

// The base of the screens that use the navigation stack's own bar: the grey screen
// background, the blue bar with a white 20-point title, the back arrow at the left, and
// helpers that go back one screen or to the root of the stack. The screen hides the
// bottom bar when pushed and switches off the edge swipe that pops screens of its stack.
class BasesViewController : public BaseScreen {
public:
    BasesViewController() = default;
    explicit BasesViewController(ScreenBar bar) : BaseScreen(std::move(bar)) {}
    std::string className() const override { return "BasesViewController"; }

    // Back arrow, title, bar colour and title font; see the header comment. A screen
    // made without a bar description calls it from its viewDidLoad.
    void navBarTitleShowWithTitle(const std::string& title);
    // True installs the back arrow (a fixed space of -5 then the button) as the left bar
    // items; false removes the left bar items.
    void setShowBackBtnStatus(bool show);
    // The back arrow's action: pops one screen, animated.
    virtual void ClickReturnLastPage(pf::Control& sender);
    // Pops to the root when lastOrRoot() is true, else one screen; animated.
    void goBackLastViewController();
    // Pops to the root of the stack, animated.
    void goToRoot();
    bool lastOrRoot() const { return lastOrRoot_; }
    void setLastOrRoot(bool v) { lastOrRoot_ = v; }
    // Answers true for any interval.
    bool everntCalledAllowWithTime(double interval) const;
    // Does nothing (kept for screens that call it).
    void showMessage(const std::string& text, double delay) const;

    // The back arrow while shown (null before navBarTitleShowWithTitle or after hiding it).
    pf::Button* backButton() const { return backButton_.get(); }

protected:
    void showBar(const ScreenBar& bar) override;
    void showBarTitle(const std::string& title) override { setTitle(title); }

private:
    bool lastOrRoot_ = false;
    std::shared_ptr<pf::Button> backButton_;
};
