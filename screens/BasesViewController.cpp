/*
 * Sets a screen up from its bar description and carries the shared toasts, busy indicators and
 * back navigation. Loading runs in a fixed order: background, bar, content view, then the
 * buildViews and render hooks, so both hooks can use the content view when there is a description.
 * Appearing then applies the tab bars and the stack's bar again, since they are shared with other
 * screens. BasesViewController joins in through showBar and showBarTitle, which turn the
 * description into the navigation item's title and left items.
 */
#include "screens/BasesViewController.h"

#include "screens/Theme.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Text.h"
#include "screens/ShellTabBars.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/Toast.h"

namespace {
// The space is negative because it stands before the arrow: a width of -5 pulls the button 5
// points towards the left edge.
constexpr double kBackWidth = 10, kBackHeight = 17, kBackSpace = -5;
}

// ---- the base screen ----

void BaseScreen::viewDidLoad() {
    pf::ViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(theme::kScreenBackground);
    // Runs without a description too, so a kind of bar can exist for a screen that sets it up by
    // hand; the content view below depends on the description.
    makeBar();
    if (bar_) {
        if (!bar_->fullScreen) showBar(*bar_);
        const pf::Rect b = root->bounds();
        const double top = bar_->fullScreen ? 0 : theme::kTopBarHeight;
        // With a top of 64, a view 667 points high gets a content view of 603. The lower limit of
        // 0 keeps the height from going negative in a view shorter than the bar.
        contentView_ = std::make_shared<pf::View>(pf::Rect(0, top, b.width(), std::max(0.0, b.height() - top)));
        contentView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
        root->addSubview(contentView_);
    }
    buildViews();
    render();
}

void BaseScreen::viewWillAppear(bool animated) {
    pf::ViewController::viewWillAppear(animated);
    const bool barred = bar_ && !bar_->fullScreen;
    // Hiding comes first and a tab root then brings its custom bar back, so swapping the two steps
    // would leave a tab root without one.
    if (hidesTabBarsAlways_ || barred) ShellTabBars::hideTabBars();
    if (!barred) return;
    if (bar_->tabRoot) ShellTabBars::showCustomTabBar();
    if (bar_->stackBar == ScreenBar::StackBar::Keep) return;
    // Keep has already returned, so the comparison gives true for Hidden and false for Shown.
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(bar_->stackBar == ScreenBar::StackBar::Hidden);
}

void BaseScreen::setBarTitle(const std::string& title) {
    // A screen made without a description gets a default one here. Called before the view loads,
    // this also makes viewDidLoad show the bar and create a content view.
    if (!bar_) bar_ = ScreenBar{};
    bar_->title = title;
    if (isViewLoaded()) showBarTitle(title);
}

void BaseScreen::toast(const std::string& text, double seconds) { toastOver(*view(), text, seconds); }

// A repeat is dropped only when the whole text equals that of a visible toast; while the member is
// signed in, nothing is held back.
void BaseScreen::toastOver(pf::View& view, const std::string& text, double seconds) {
    // A lost sign-in is told once: once the member is signed out, words asking him to sign in
    // again that are still showing are not said again by a second refused request.
    if (!SignedInAccount::isSignedIn() && pf::Text::contains(text, "重新登录"))
        for (const pf::ToastRecord& shown : pf::Toast::visibleToasts())
            if (shown.text == text) return;
    pf::Toast::makeToast(view, text, seconds, pf::ToastPosition::Center);
}

void BaseScreen::toastOverRoot(const std::string& text, double seconds) {
    pf::Window* window = pf::Application::shared().keyWindow();
    if (!window) return;
    auto root = pf::rootViewController(*window);
    toastOver(root && root->view() ? *root->view() : static_cast<pf::View&>(*window), text, seconds);
}

// showBusy and hideBusy both choose their view here, so an indicator is looked for where it was
// put. Passing the screen's own view counts the same as passing none.
pf::View& BaseScreen::busyHost(pf::View* over) {
    // The screen's own view means the part below the bar: the bar, the stack's or the one
    // the screen draws, stays uncovered so that the back arrow is in reach while it loads.
    if ((!over || over == view().get()) && contentView_) return *contentView_;
    return over ? *over : *view();
}

std::shared_ptr<pf::ProgressHUD> BaseScreen::showBusy(BusyText text, pf::View* over) {
    auto hud = pf::ProgressHUD::showHUDAddedTo(busyHost(over), true);
    if (text != BusyText::None) hud->setLabelText(kLoading);
    if (text == BusyText::LoadingPleaseWait) hud->setDetailsLabelText(kPleaseWait);
    return hud;
}

void BaseScreen::hideBusy(pf::View* over) {
    pf::ProgressHUD::hideAllHUDsForView(busyHost(over), true);
    // With no view named, indicators placed directly on the root view go too; the first call
    // searched only the content view. Without a content view the first call has already covered
    // the root.
    if (!over && contentView_) pf::ProgressHUD::hideAllHUDsForView(*view(), true);
}

void BaseScreen::showFailureText(const std::string& text) {
    // Clears the screen's own indicators only; one shown over another view needs its own hideBusy
    // with that view.
    hideBusy();
    toast(text);
}

// ---- the screen on the stack's bar ----

void BasesViewController::showBar(const ScreenBar& bar) {
    navBarTitleShowWithTitle(bar.title);
    // Must follow the title call, which installs the arrow every time.
    if (!bar.back) setShowBackBtnStatus(false);
}

void BasesViewController::navBarTitleShowWithTitle(const std::string& title) {
    setShowBackBtnStatus(true);
    setTitle(title);
    if (auto* nav = navigationController()) {
        auto& bar = nav->navigationBar();
        bar.setAlpha(1);
        bar.setBackgroundColor(theme::kBrand);
        setAutomaticallyAdjustsScrollViewInsets(false);
        // The recognizer belongs to the navigation controller, not to this screen, and nothing
        // here switches it on again when the screen goes.
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
        bar.setBarTintColor(theme::kBrand);
        bar.setTitleTextAttributes({pf::Color::whiteColor(), theme::barTitleFont()});
    } else {
        setAutomaticallyAdjustsScrollViewInsets(false);
    }
    setHidesBottomBarWhenPushed(true);
}

void BasesViewController::setShowBackBtnStatus(bool show) {
    if (!show) {
        backButton_.reset();
        navigationItem().setLeftBarButtonItems({});
        return;
    }
    // Each call makes a new button, so a pointer taken earlier from backButton() does not lead to
    // the one now shown.
    backButton_ = std::make_shared<pf::Button>(pf::Rect(0, 0, kBackWidth, kBackHeight));
    backButton_->setImage(pf::Image::imageNamed("OB_BackBtn_N"), pf::ControlState::Normal);
    backButton_->setImage(pf::Image::imageNamed("OB_BackBtn_Y"), pf::ControlState::Highlighted);
    // The action goes through the virtual method, so a subclass that overrides ClickReturnLastPage
    // decides what the arrow does.
    backButton_->addTarget(this, [this](pf::Control& sender) { ClickReturnLastPage(sender); },
                           pf::ControlEvents::TouchUpInside);
    auto space = pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FixedSpace);
    space->setWidth(kBackSpace);
    navigationItem().setLeftBarButtonItems({space, pf::BarButtonItem::withCustomView(backButton_)});
}

void BasesViewController::ClickReturnLastPage(pf::Control& sender) {
    (void)sender;
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void BasesViewController::goBackLastViewController() {
    auto* nav = navigationController();
    if (!nav) return;
    if (lastOrRoot_) {
        nav->popToRootViewControllerAnimated(true);
    } else {
        nav->popViewControllerAnimated(true);
    }
}

void BasesViewController::goToRoot() {
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

bool BasesViewController::everntCalledAllowWithTime(double interval) const {
    (void)interval;
    return true;
}

void BasesViewController::showMessage(const std::string& text, double delay) const {
    (void)text, (void)delay;
}
