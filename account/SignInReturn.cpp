/*
 * Sends the member on after sign-in: goOnByCode() maps a code to an action, and codes that open a
 * screen look up its maker in one table filled through setScreenForCode().
 */
#include "account/SignInReturn.h"

#include <map>

#include "account/AccountFlow.h"
#include "platform/ui/NavigationController.h"

namespace sign_in_return {

namespace {

// Built on first use, so a maker can be installed at any point of start-up.
std::map<std::int64_t, ScreenMaker>& makers() {
    static std::map<std::int64_t, ScreenMaker> m;
    return m;
}

void pushScreenOfCode(pf::NavigationController& nav, std::int64_t code) {
    auto found = makers().find(code);
    // An empty maker counts as none, since calling it would throw.
    if (found == makers().end() || !found->second) return;
    if (auto screen = found->second()) nav.pushViewController(screen, true);
}

}  // namespace

std::int64_t storedCode() { return account_flow::integer(account_flow::kSuccessBack); }

bool goOnByCode(pf::ViewController& screen, std::int64_t code) {
    // May be null; the code still counts as handled, without a push.
    auto* nav = screen.navigationController();
    switch (code) {
    case 1:
        if (nav) {
            nav->setNavigationBarHidden(true);
            pushReportHome(*nav);
        }
        return true;
    case 3: return true;
    case 4:
    case 5:
    case 6:
        if (nav) pushScreenOfCode(*nav, code);
        return true;
    default: return false;
    }
}

void pushReportHome(pf::NavigationController& nav) { pushScreenOfCode(nav, 1); }

void popToThirdFromTop(pf::NavigationController& nav) {
    const auto& stack = nav.viewControllers();
    if (stack.size() < 3) {
        nav.popToRootViewControllerAnimated(true);
        return;
    }
    // With five screens this is index 2, which ends up on top.
    nav.popToViewController(stack[stack.size() - 3].get(), true);
}

void setScreenForCode(std::int64_t code, ScreenMaker make) { makers()[code] = std::move(make); }

}  // namespace sign_in_return
