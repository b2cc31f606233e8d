/*
 * Tells the user of a failed load, choosing between a one-time alert and a toast laid over the
 * page's window.
 */
#include "diet/LoadFailureNotice.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "screens/BasesViewController.h"

namespace diet {

void toastOnScreen(pf::View& page, const std::string& text) {
    pf::Window* window = page.window();
    BaseScreen::toastOver(window ? static_cast<pf::View&>(*window) : page, text);
}

void showLoadFailureAlert() { pf::AlertView::create("提示", kLoadFailure, nullptr, "确定")->show(); }

void tellLoadFailure(pf::View& page, bool alertDue, bool& alertShown) {
    if (alertDue && !alertShown) {
        // Set through the caller's reference, so later failures that share this flag go to the
        // toast.
        alertShown = true;
        return showLoadFailureAlert();
    }
    toastOnScreen(page, kLoadFailure);
}

}  // namespace diet
