#include "screens/BasesViewController.h"

#include "screens/Theme.h"
#include "platform/gfx/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr double kBackWidth = 10, kBackHeight = 17, kBackSpace = -5;
}

void BasesViewController::viewDidLoad() {
    pf::ViewController::viewDidLoad();
    view()->setBackgroundColor(theme::kScreenBackground);
}

void BasesViewController::navBarTitleShowWithTitle(const std::string& title) {
    setShowBackBtnStatus(true);
    setTitle(title);
    if (auto* nav = navigationController()) {
        auto& bar = nav->navigationBar();
        bar.setAlpha(1);
        bar.setBackgroundColor(theme::kBrand);
        setAutomaticallyAdjustsScrollViewInsets(false);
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
    backButton_ = std::make_shared<pf::Button>(pf::Rect(0, 0, kBackWidth, kBackHeight));
    backButton_->setImage(pf::Image::imageNamed("OB_BackBtn_N"), pf::ControlState::Normal);
    backButton_->setImage(pf::Image::imageNamed("OB_BackBtn_Y"), pf::ControlState::Highlighted);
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
