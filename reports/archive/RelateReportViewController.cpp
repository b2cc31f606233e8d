#include "reports/archive/RelateReportViewController.h"

#include "account/AccountDoors.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"
#include "family/PersonManager.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "reports/archive/ArchiveTheme.h"
#include "reports/archive/DemoReports.h"
#include "reports/archive/HealthCheckNameViewController.h"
#include "reports/archive/ReportFinding.h"
#include "reports/archive/SearchReportViewController.h"

namespace {
constexpr double kHeaderHeight = 50, kPanelHeight = 120, kSide = 10, kIconGap = 10;
}

void RelateReportViewController::viewDidLoad() {
    BasesViewController::viewDidLoad();
    navBarTitleShowWithTitle("查报告");
    const pf::Rect b = view()->bounds();
    // Below the navigation bar, which lies over the top of the view.
    scroll_ = std::make_shared<pf::ScrollView>(
        pf::Rect(0, theme::kTopBarHeight, b.width(), b.height() - theme::kTopBarHeight));
    scroll_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    view()->addSubview(scroll_);

    header_ = std::make_shared<pf::Button>();
    header_->setBackgroundColor(pf::Color::whiteColor());
    header_->setTitle("体检报告", pf::ControlState::Normal);
    header_->setTitleColor(archive_theme::kText, pf::ControlState::Normal);
    header_->titleLabel()->setFont(pf::Font::systemFont(17));
    header_->setImage(pf::Image::imageNamed("report_type_for_healthreport"), pf::ControlState::Normal);
    // A gap between the kind's icon and its title (half on each side keeps the pair centred).
    header_->setImageEdgeInsets(pf::EdgeInsets{0, -kIconGap / 2, 0, kIconGap / 2});
    header_->setTitleEdgeInsets(pf::EdgeInsets{0, kIconGap / 2, 0, -kIconGap / 2});
    header_->addTarget(this, [this](pf::Control&) { toggleWays(); }, pf::ControlEvents::TouchUpInside);
    scroll_->addSubview(header_);

    for (int type = 1; type <= 3; ++type) {
        auto panel = std::make_shared<AddReporyWayView>();
        panel->downButton()->setTag(type);
        panel->downButton()->addTarget(this, [this, type](pf::Control&) { chooseWay(type); },
                                       pf::ControlEvents::TouchUpInside);
        scroll_->addSubview(panel);
        panels_.push_back(panel);
    }
    layOut();
}

void RelateReportViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    ShellTabBars::hideTabBars();
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    // The explanation of the first way shows the account's mobile number, which a sign-in
    // may just have stored.
    for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->loadDataToViewWithType(static_cast<int>(i) + 1);
}

void RelateReportViewController::layOut() {
    const double W = view()->bounds().width();
    header_->setFrame(pf::Rect(0, 10, W, kHeaderHeight));
    double y = 10 + kHeaderHeight + 1;
    for (const auto& panel : panels_) {
        panel->setHidden(!waysShown_);
        panel->setFrame(pf::Rect(kSide, y, W - 2 * kSide, kPanelHeight));
        if (waysShown_) y += kPanelHeight;
    }
    scroll_->setContentSize(pf::Size{W, y + 20});
}

void RelateReportViewController::toggleWays() {
    waysShown_ = !waysShown_;
    layOut();
}

void RelateReportViewController::chooseWay(int type) {
    auto* nav = navigationController();
    if (!AccountDoors::isSignedIn()) {
        pf::UserDefaults::standard().setObject(pf::Value("4"), "LoginAccount_Success_Back");
        AccountDoors::openSignIn(*this);
        return;
    }
    if (type == 1) {
        nav->pushViewController(std::make_shared<HealthCheckNameViewController>(), true);
    } else if (type == 2) {
        nav->pushViewController(std::make_shared<SearchReportViewController>(), true);
    } else if (type == 3) {
        const auto account = report_finding::accountNumber();
        const auto members = PersonManager::sharedManager().allPersonWithPersonHYBH(account);
        const auto holder = members.empty() ? std::optional<std::string>("0") : members.front()->personId();
        if (DemoReports::addToAccount(account, holder) == 0) {
            pf::Toast::makeToast(*view(), "示范报告暂时无法添加", 2.0, pf::ToastPosition::Center);
            return;
        }
        pf::UserDefaults::standard().setObject(pf::Value(std::int64_t(0)), "HealthReport_SelectedTag");
        report_finding::goHome(*this, false);
    }
}
