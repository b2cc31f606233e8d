#pragma once
// What screens ask of the application delegate about its two tab bars: the custom tab
// bar drawn over the tab controller, and the tab bar of that (otherwise hidden) tab
// controller. Pushed screens hide both when they come into view; a tab root shows the
// custom one again in its own appearance step.
//
// The application delegate implements this interface; screens reach it through the
// application object's delegate, so that a screen shown without the shell (a test that
// pushes it on its own stack) simply finds no tab bars to hide.
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"

// Where screens place their title bars: 0 below system version 7, else 20. The shell sets
// it at start-up.
extern double StatusBarOffset;

class ShellTabBars {
public:
    virtual ~ShellTabBars() = default;
    // The custom tab bar, or null while none exists.
    virtual pf::View* shellCustomTabBar() const { return nullptr; }
    // The tab controller whose own tab bar stays hidden, or null.
    virtual pf::TabBarController* shellTabBarController() const { return nullptr; }
    // Presses the custom tab bar's button with that tag (100 to 104) as a tap does;
    // nothing while there is no such button.
    virtual void shellPressTabButton(int tag) { (void)tag; }
    // Shows or hides the red dot of the custom tab bar's button with that tag.
    virtual void shellShowTabDot(int tag, bool shown) { (void)tag, (void)shown; }

    // The application delegate when it implements this interface, else null.
    static ShellTabBars* current();
    // Hides the custom tab bar and the tab controller's bar (what a pushed screen does
    // on every appearance).
    static void hideTabBars();
    // Shows the custom tab bar again, leaving the tab controller's own bar hidden (what a
    // tab root does after the base screen's appearance step).
    static void showCustomTabBar();
    // The red dot of a tab button (nothing without the shell).
    static void showTabDot(int tag, bool shown);
};
