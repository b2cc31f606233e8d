/*
 * Reaches the tab bars through the application delegate, asked for afresh on each call, so that
 * without a shell, or with a bar missing, the calls pass over what is not there.
 */
#include "screens/ShellTabBars.h"

#include "platform/ui/Application.h"

double StatusBarOffset = 20;

ShellTabBars* ShellTabBars::current() {
    return dynamic_cast<ShellTabBars*>(pf::Application::shared().delegate());
}

void ShellTabBars::hideTabBars() {
    auto* shell = current();
    if (!shell) return;
    if (auto* bar = shell->shellCustomTabBar()) bar->setHidden(true);
    if (auto* tabs = shell->shellTabBarController()) tabs->tabBar().setHidden(true);
}

void ShellTabBars::showTabDot(int tag, bool shown) {
    if (auto* shell = current()) shell->shellShowTabDot(tag, shown);
}

void ShellTabBars::showCustomTabBar() {
    auto* shell = current();
    if (!shell) return;
    if (auto* bar = shell->shellCustomTabBar()) bar->setHidden(false);
    // Showing the custom bar hides the controller's own again, so the two do not appear together.
    if (auto* tabs = shell->shellTabBarController()) tabs->tabBar().setHidden(true);
}
