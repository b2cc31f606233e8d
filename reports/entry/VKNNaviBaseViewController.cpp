/*
 * Routes the back tap through the virtual barButtonClik, so a screen can override what going back
 * does; without a navigation stack the tap does nothing.
 */
#include "reports/entry/VKNNaviBaseViewController.h"

#include "platform/ui/NavigationController.h"

void VKNNaviBaseViewController::setTextTitle(const std::string& title) {
    textTitle_ = title;
    setBarTitle(title);
}

void VKNNaviBaseViewController::barButtonClik() {
    auto* nav = navigationController();
    if (!nav) return;
    if (my_Retrun_Type_ == 1)
        nav->popViewControllerAnimated(true);
    else
        nav->popToRootViewControllerAnimated(true);
}

void VKNNaviBaseViewController::leftBarButtonClick(pf::Button&) { barButtonClik(); }
