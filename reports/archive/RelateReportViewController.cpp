#include "reports/archive/RelateReportViewController.h"

#include "account/AccountDoors.h"
#include "screens/Theme.h"
#include "family/FamilyDoors.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "reports/archive/DemoReports.h"
#include "reports/archive/HealthCheckNameViewController.h"
#include "reports/archive/ReportFinding.h"
#include "reports/archive/SearchReportViewController.h"
#include "reports/clinical/ClinicalDoors.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"

namespace {
constexpr double kHeaderHeight = 50, kPanelHeight = 120, kSide = 10, kIconGap = 10;

// The header of a report kind: its icon and title, centred on white.
std::shared_ptr<pf::Button> kindHeader(const std::string& title, const std::string& icon) {
    auto header = std::make_shared<pf::Button>();
    header->setBackgroundColor(pf::Color::whiteColor());
    header->setTitle(title, pf::ControlState::Normal);
    header->setTitleColor(theme::kBodyText, pf::ControlState::Normal);
    header->titleLabel()->setFont(pf::Font::systemFont(17));
    header->setImage(pf::Image::imageNamed(icon), pf::ControlState::Normal);
    // A gap between the kind's icon and its title (half on each side keeps the pair centred).
    header->setImageEdgeInsets(pf::EdgeInsets{0, -kIconGap / 2, 0, kIconGap / 2});
    header->setTitleEdgeInsets(pf::EdgeInsets{0, kIconGap / 2, 0, -kIconGap / 2});
    return header;
}
}

void RelateReportViewController::viewDidLoad() {
    BasesViewController::viewDidLoad();
    scroll_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    scroll_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(scroll_);

    header_ = kindHeader("体检报告", "report_type_for_healthreport");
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
    recordHeader_ = kindHeader("电子病历", "report_type_for_medicalrecord");
    recordHeader_->addTarget(this, [this](pf::Control&) { toggleRecordWays(); }, pf::ControlEvents::TouchUpInside);
    scroll_->addSubview(recordHeader_);
    recordDemo_ = std::make_shared<AddReporyWayView>();
    recordDemo_->downButton()->addTarget(this, [this](pf::Control&) { openDemoRecord(); },
                                         pf::ControlEvents::TouchUpInside);
    scroll_->addSubview(recordDemo_);
    layOut();
}

void RelateReportViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // The explanation of the first way shows the account's mobile number, which a sign-in
    // may just have stored.
    for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->loadDataToViewWithType(static_cast<int>(i) + 1);
    recordDemo_->loadDataToViewWithType(3);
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
    recordHeader_->setFrame(pf::Rect(0, y + 10, W, kHeaderHeight));
    y += 10 + kHeaderHeight + 1;
    recordDemo_->setHidden(!recordWaysShown_);
    recordDemo_->setFrame(pf::Rect(kSide, y, W - 2 * kSide, kPanelHeight));
    if (recordWaysShown_) y += kPanelHeight;
    scroll_->setContentSize(pf::Size{W, y + 20});
}

void RelateReportViewController::toggleWays() {
    waysShown_ = !waysShown_;
    layOut();
}

void RelateReportViewController::toggleRecordWays() {
    recordWaysShown_ = !recordWaysShown_;
    layOut();
}

void RelateReportViewController::openDemoRecord() {
    if (!AccountDoors::isSignedIn()) {
        pf::UserDefaults::standard().setObject(pf::Value("4"), "LoginAccount_Success_Back");
        AccountDoors::openSignIn(*this);
        return;
    }
    if (auto* nav = navigationController())
        clinical_doors::openDemoMedicalRecord(*nav, report_finding::accountNumber().value_or(""));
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
            toast("示范报告暂时无法添加");
            return;
        }
        pf::UserDefaults::standard().setObject(pf::Value(std::int64_t(0)), "HealthReport_SelectedTag");
        report_finding::goHome(*this, false);
    }
}
