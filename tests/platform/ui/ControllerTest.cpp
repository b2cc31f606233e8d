/*
 * Puts view controllers through first appearances, pushes, pops, presentations, tab switches and
 * layout passes and compares the calls they receive with an expected sequence. Screens made by the
 * fixture append to one shared log, so the order between two screens can be checked as well as the
 * order within one. take() hands over what was logged since the last look and empties the log, and
 * drain() lets a running transition end. Taking the log before and after drain() therefore parts
 * the "will" calls, made at once, from the "did" calls of an animated change. A missing clear or
 * take() lets earlier calls leak into the next comparison.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

using Log = std::vector<std::string>;

// Writes each lifecycle call as name, dot and call. It holds the log by reference and doesn't own
// it, so the log must live at least as long as the calls can come.
class Screen : public ViewController {
public:
    // The parameter has been moved from by the time the body runs, so the title is set from the
    // member. Name and title are the same text, which lets tests look screens up by title in bars,
    // tabs and delegates.
    Screen(std::string name, Log& log) : name_(std::move(name)), log_(log) { setTitle(name_); }
    // Gives each screen its own class name, "ScreenA" for A, which is what the stack listing in
    // the push test compares.
    std::string className() const override { return "Screen" + name_; }
    void viewDidLoad() override { log_.push_back(name_ + ".load"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
    // A screen shown without a navigation stack logs the "(no nav)" suffix, so tests that use a
    // bare root or a presented screen must expect it.
    void viewWillDisappear(bool) override {
        // The stack is still reachable while the screen goes away.
        log_.push_back(name_ + ".willDisappear" + (navigationController() ? "" : "(no nav)"));
    }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

private:
    std::string name_;
    Log& log_;
};

class ControllerTest : public UiTest {
protected:
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }
    // Installs root as the window's root and forgets the calls of its first appearance.
    void show(std::shared_ptr<ViewController> root) {
        setRootViewController(window(), std::move(root));
        // Comes before the clear so that a didAppear still waiting for the end of the transition
        // is thrown away too, and can't turn up in the test's first take().
        drain();
        log.clear();
    }
    // A navigation stack of root alone, shown as show() shows it.
    std::shared_ptr<NavigationController> showStack(std::shared_ptr<ViewController> root) {
        auto nav = NavigationController::initWithRootViewController(std::move(root));
        show(nav);
        return nav;
    }
    // Swapping with an empty log returns the calls so far and leaves nothing behind, so two takes
    // in a row never show the same call twice.
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
    Log log;
};

// Sets up the stack by hand instead of through showStack(), which would drop the calls of the
// first appearance checked here.
TEST_F(ControllerTest, PushAndPopCallTheAppearanceMethodsInPlatformOrder) {
    auto a = screen("A"), b = screen("B");
    auto nav = NavigationController::initWithRootViewController(a);
    setRootViewController(window(), nav);
    drain();
    EXPECT_EQ(take(), (Log{"A.load", "A.willAppear", "A.didAppear"}));

    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav.get());
    // The new screen loads its view before the old one is told to leave. Nothing has been drained
    // yet, so no "did" call may be in the log.
    EXPECT_EQ(take(), (Log{"B.load", "A.willDisappear", "B.willAppear"}));
    drain();
    EXPECT_EQ(take(), (Log{"A.didDisappear", "B.didAppear"}));
    EXPECT_TRUE(b->view()->isDescendantOfView(&window()));
    EXPECT_FALSE(a->view()->isDescendantOfView(&window()));
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"ScreenA", "ScreenB"}));

    EXPECT_EQ(nav->popViewControllerAnimated(true), b);
    // A comes back without a second "A.load": its view was kept while B covered it.
    EXPECT_EQ(take(), (Log{"B.willDisappear", "A.willAppear"}));
    drain();
    EXPECT_EQ(take(), (Log{"B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr) << "the root stays";
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// B lies between the root and the top and was already out of sight, so it is returned among the
// popped screens but hears no call. The popped list runs from the lower screen to the upper one.
TEST_F(ControllerTest, PopToRootTellsOnlyTheTopAndTheRoot) {
    auto a = screen("A"), b = screen("B"), c = screen("C");
    auto nav = showStack(a);
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    drain();
    log.clear();

    auto popped = nav->popToRootViewControllerAnimated(true);
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(popped[0], b);
    EXPECT_EQ(popped[1], c);
    drain();
    EXPECT_EQ(take(), (Log{"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
    EXPECT_TRUE(nav->popToViewController(b.get(), true).empty()) << "no longer in the stack";
    EXPECT_EQ(navigationStackTitles(window()), (std::vector<std::string>{"A"}));
}

TEST_F(ControllerTest, AScreenLeftBeforeItsTransitionEndedNeverHearsDidAppear) {
    auto a = screen("A"), b = screen("B");
    auto nav = showStack(a);
    nav->pushViewController(b, true);
    // Pops before any drain(), while the push of B is still under way.
    nav->popViewControllerAnimated(true);
    drain();
    Log calls = take();
    // Counts calls instead of comparing the whole log, since the point is how often each one
    // comes, not how the two cut-short transitions interleave.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.didAppear"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.didAppear"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.didDisappear"), 1);
    EXPECT_EQ(a->appearanceState(), AppearanceState::Appeared);
    EXPECT_EQ(b->appearanceState(), AppearanceState::Disappeared);
}

TEST_F(ControllerTest, PresentAndDismissRunTheCompletionAfterTheDidCalls) {
    auto a = screen("A"), m = screen("M");
    show(a);
    // The completion writes into the same log as the screens, which fixes its place after both
    // "did" calls.
    a->presentViewController(m, true, [this] { log.push_back("presented"); });
    EXPECT_EQ(take(), (Log{"M.load", "A.willDisappear(no nav)", "M.willAppear"}));
    drain();
    EXPECT_EQ(take(), (Log{"A.didDisappear", "M.didAppear", "presented"}));
    EXPECT_EQ(a->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), a.get());
    EXPECT_EQ(presentedController(window()), m.get());
    EXPECT_EQ(m->view()->superview(), &window()) << "laid over the window";

    // M is still up, so this request is dropped without even loading X's view.
    auto other = screen("X");
    a->presentViewController(other, true);
    drain();
    EXPECT_FALSE(other->isViewLoaded()) << "one presentation at a time";

    // Dismissing from the presented screen asks its presenter.
    m->dismissViewControllerAnimated(true, [this] { log.push_back("dismissed"); });
    EXPECT_EQ(take(), (Log{"M.willDisappear(no nav)", "A.willAppear"}));
    drain();
    EXPECT_EQ(take(), (Log{"M.didDisappear", "A.didAppear", "dismissed"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(m->view()->superview(), nullptr);
}

// A hands the presentation to the stack that holds it: the stack becomes the presenter, yet A
// still reports M as presented and can dismiss it.
TEST_F(ControllerTest, AChildOfANavigationStackPresentsFromTheStack) {
    auto a = screen("A"), m = screen("M");
    auto nav = showStack(a);
    a->presentViewController(m, false);
    drain();
    EXPECT_EQ(nav->presentedViewController(), m);
    EXPECT_EQ(a->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), nav.get());
    EXPECT_EQ(nav->visibleViewController(), m);
    EXPECT_EQ(visibleController(window()), m.get());
    a->dismissViewControllerAnimated(false);
    drain();
    EXPECT_EQ(visibleController(window()), a.get());
}

// Refuses by title and records the tab's index as read inside the callback, so the recorded value
// also shows that the selection had changed before the delegate was told.
class RefusingDelegate : public TabBarControllerDelegate {
public:
    bool shouldSelectViewController(TabBarController&, ViewController& vc) override { return vc.title() != "Locked"; }
    void didSelectViewController(TabBarController& tab, ViewController&) override { selected.push_back(tab.selectedIndex()); }
    std::vector<int> selected;
};

TEST_F(ControllerTest, TabSwitchTellsOldAndNewScreensAndAsksTheDelegate) {
    auto a = screen("A"), b = screen("B"), locked = screen("Locked");
    auto tab = std::make_shared<TabBarController>();
    tab->setViewControllers({NavigationController::initWithRootViewController(a), b, locked});
    RefusingDelegate delegate;
    tab->setDelegate(&delegate);
    show(tab);
    EXPECT_EQ(tab->selectedIndex(), 0);

    // A finger on the second tab.
    ASSERT_NE(findByText(*tab->tabBar().buttonAt(1), "B"), nullptr);
    EXPECT_TRUE(tap(*tab->tabBar().buttonAt(1)));
    // No drain() is needed here: the "did" calls are in the log once the tap returns. A sits in a
    // stack, hence no "(no nav)" suffix.
    EXPECT_EQ(take(), (Log{"A.willDisappear", "B.load", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(tab->selectedViewController(), b);
    EXPECT_EQ(delegate.selected, std::vector<int>{1});

    // The delegate refuses this tab, so the index stays at 1 and the empty log shows that the
    // locked screen was not even loaded.
    EXPECT_FALSE(switchTab(window(), 2));
    EXPECT_EQ(tab->selectedIndex(), 1);
    EXPECT_TRUE(take().empty());

    tab->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(tab->selectedIndex(), 1);
    EXPECT_TRUE(switchTab(window(), 0));
    EXPECT_EQ(visibleController(window()), a.get());
}

TEST_F(ControllerTest, NavigationBarShowsTitlesAndItsBackButtonPops) {
    auto a = screen("首页"), b = screen("详情");
    auto nav = showStack(a);
    nav->pushViewController(b, true);
    drain();
    NavigationBar& bar = nav->navigationBar();
    ASSERT_NE(bar.titleLabel(), nullptr);
    EXPECT_EQ(bar.titleLabel()->text(), "详情");
    bool tapped = false;
    // Set while the screen is already on show, so the bar has to pick the item up without another
    // push.
    b->navigationItem().setRightBarButtonItem(
        BarButtonItem::withTitle("保存", BarButtonItemStyle::Plain, [&](BarButtonItem&) { tapped = true; }));
    ASSERT_NE(findByText(bar, "保存"), nullptr);
    EXPECT_TRUE(tap(*findByText(bar, "保存")));
    EXPECT_TRUE(tapped);

    // The back button carries the title of the screen beneath, after the arrow.
    View* back = findByText(bar, "‹ 首页");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(tap(*back));
    drain();
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(bar.titleLabel()->text(), "首页");
    EXPECT_EQ(findByText(bar, "‹ 首页"), nullptr) << "no back button at the root";

    // A hidden bar leaves the whole view to the screen; an opaque one puts it below.
    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(a->view()->frame().y(), 0);
    nav->setNavigationBarHidden(false);
    bar.setTranslucent(false);
    nav->layoutContent();
    EXPECT_EQ(a->view()->frame().y(), 64);
}

// The tab bar is taken out of the view tree, not merely hidden, and this has happened by the time
// the push returns. The flag is set on B before it is pushed.
TEST_F(ControllerTest, ScreensThatHideTheBottomBarTakeTheTabBarAway) {
    auto a = screen("A"), b = screen("B");
    b->setHidesBottomBarWhenPushed(true);
    auto nav = NavigationController::initWithRootViewController(a);
    auto tab = std::make_shared<TabBarController>();
    tab->setViewControllers({nav});
    show(tab);
    EXPECT_NE(tab->tabBar().superview(), nullptr);
    nav->pushViewController(b, true);
    EXPECT_EQ(tab->tabBar().superview(), nullptr);
    EXPECT_EQ(b->tabBarController(), tab.get());
    goBack(window());
    EXPECT_NE(tab->tabBar().superview(), nullptr);
}

TEST_F(ControllerTest, TheViewLoadsOnceAndMakesTheControllerItsNextResponder) {
    auto a = screen("A");
    EXPECT_FALSE(a->isViewLoaded());
    // The first call to view() is what loads it; the second must return the same object and add no
    // further "A.load".
    auto v = a->view();
    EXPECT_EQ(a->view(), v);
    EXPECT_EQ(take(), Log{"A.load"});
    EXPECT_EQ(v->nextResponder(), a.get());
    EXPECT_EQ(viewControllerOfView(*v), a.get());
}

}  // namespace

TEST_F(ControllerTest, AScreenWithItsOwnRootViewHearsAboutItsLayoutPasses) {
    // Replaces the default view in loadView() and keeps a log of its own, apart from the
    // fixture's.
    struct ScrollingScreen : ViewController {
        std::vector<std::string> log;
        void loadView() override { setView(std::make_shared<ScrollView>(Window::screenBounds())); }
        void viewWillLayoutSubviews() override { log.push_back("will " + std::to_string(int(view()->bounds().width()))); }
        void viewDidLayoutSubviews() override { log.push_back("did"); }
    };
    auto screen = std::make_shared<ScrollingScreen>();
    auto nav = NavigationController::initWithRootViewController(screen);
    setRootViewController(window(), nav);
    window().layoutIfNeeded();
    // How many passes the first layout takes is left open, so just the first and last entries are
    // compared. After the clear below, one request for layout must give exactly one pair.
    ASSERT_FALSE(screen->log.empty());
    EXPECT_EQ(screen->log.front(), "will 320");
    EXPECT_EQ(screen->log.back(), "did");
    screen->log.clear();
    window().layoutIfNeeded();
    EXPECT_TRUE(screen->log.empty()) << "nothing to lay out";
    screen->view()->setNeedsLayout();
    window().layoutIfNeeded();
    EXPECT_EQ(screen->log, (std::vector<std::string>{"will 320", "did"}));
}
