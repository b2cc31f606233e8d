/*
 * Continues after a sign-in by a stored numeric code: the code picks the screen pushed on the
 * current screen's navigation stack. The two helpers below work on a given stack directly.
 */
#include "app/SignInReturn.h"

#include <memory>

#include "app/AccountFlow.h"
#include "platform/ui/NavigationController.h"
#include "consultation/QRBDoctorConsultViewController.h"
#include "reports/archive/NewTopViewController.h"
#include "reports/archive/RelateReportViewController.h"
#include "reports/reading/BGCollectionViewController.h"

namespace sign_in_return {

std::int64_t storedCode() { return account_flow::integer(account_flow::kSuccessBack); }

// Returns whether the code is a known one, not whether a screen was pushed: without a navigation
// controller, codes 1, 4, 5 and 6 still return true.
bool goOnByCode(pf::ViewController& screen, std::int64_t code) {
    auto* nav = screen.navigationController();
    switch (code) {
    case 1:
        if (nav) {
            nav->setNavigationBarHidden(true);
            pushReportHome(*nav);
        }
        return true;
    // Counts as handled, though nothing is pushed.
    case 3: return true;
    case 4:
        if (nav) nav->pushViewController(std::make_shared<RelateReportViewController>(), true);
        return true;
    case 5:
        if (nav) nav->pushViewController(std::make_shared<QRBDoctorConsultViewController>(), true);
        return true;
    case 6:
        if (nav) {
            auto picker = std::make_shared<BGCollectionViewController>();
            picker->setBGLX("(null)");
            nav->pushViewController(picker, true);
        }
        return true;
    default: return false;
    }
}

void pushReportHome(pf::NavigationController& nav) {
    nav.pushViewController(std::make_shared<NewTopViewController>(), true);
}

// Lands on the third screen from the top: with five screens, index 5 - 3 = 2, so three remain.
// Below three the unsigned subtraction would wrap round, hence the return to the root first.
void popToThirdFromTop(pf::NavigationController& nav) {
    const auto& stack = nav.viewControllers();
    if (stack.size() < 3) {
        nav.popToRootViewControllerAnimated(true);
        return;
    }
    nav.popToViewController(stack[stack.size() - 3].get(), true);
}

}  // namespace sign_in_return
