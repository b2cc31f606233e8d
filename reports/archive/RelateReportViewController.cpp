/*
 * Shows a scrolling page of report kinds, each a header that folds or unfolds three panels, one
 * for each way to add such a report. viewDidLoad builds every header and panel once, and layOut
 * stacks them from the shown flags. A header tap flips its flag and calls layOut again. A panel's
 * button leads to chooseWay or chooseClinicalWay, which ask for a sign-in first and then open a
 * screen or add demo reports.
 */
#include "reports/archive/RelateReportViewController.h"

#include "doors/AccountDoors.h"
#include "screens/Theme.h"
#include "doors/FamilyDoors.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "reports/archive/DemoReports.h"
#include "screens/HealthCheckNameViewController.h"
#include "screens/ReportFinding.h"
#include "screens/SearchReportViewController.h"
#include "doors/ClinicalDoors.h"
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

    // The way number is the panel's position plus one. viewWillAppear relies on this when it loads
    // the texts, so the panels must be pushed in this order.
    for (int type = 1; type <= 3; ++type) {
        auto panel = std::make_shared<AddReporyWayView>();
        panel->downButton()->setTag(type);
        panel->downButton()->addTarget(this, [this, type](pf::Control&) { chooseWay(type); },
                                       pf::ControlEvents::TouchUpInside);
        scroll_->addSubview(panel);
        panels_.push_back(panel);
    }
    using Kind = ClinicalReportKind;
    // The order here is the order on the page, below the check-up reports, and fixes each kind's
    // index in clinical_.
    const std::pair<Kind, std::pair<const char*, const char*>> kinds[] = {
        {Kind::LabSheet, {"检验单", "report_type_for_checklist"}},
        {Kind::MedicalRecord, {"电子病历", "report_type_for_medicalrecord"}},
        {Kind::Prescription, {"门诊处方", "report_type_for_Prescription"}},
        {Kind::Gene, {"基因报告", "report_type_for_gene"}},
    };
    for (const auto& [kind, look] : kinds) {
        ClinicalKind entry{kind, kindHeader(look.first, look.second), {}, false};
        // The size before the push is the position this entry will get: 0 for the lab sheet, 3 for
        // the gene report. The tap handler keeps that index and not a reference, because entry is
        // a local that is moved into the vector, and the vector may move its elements as it grows.
        const std::size_t index = clinical_.size();
        entry.header->addTarget(this, [this, index](pf::Control&) { toggleClinicalWays(index); },
                                pf::ControlEvents::TouchUpInside);
        scroll_->addSubview(entry.header);
        for (int type = 1; type <= 3; ++type) {
            auto way = std::make_shared<AddReporyWayView>();
            // The kind is copied into the handler, which outlives this loop and its table.
            way->downButton()->addTarget(this, [this, kind = kind, type](pf::Control&) { chooseClinicalWay(kind, type); },
                                         pf::ControlEvents::TouchUpInside);
            scroll_->addSubview(way);
            entry.ways.push_back(way);
        }
        clinical_.push_back(std::move(entry));
    }
    layOut();
}

void RelateReportViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // The explanation of the first way shows the account's mobile number, which a sign-in
    // may just have stored.
    for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->loadDataToViewWithType(static_cast<int>(i) + 1);
    for (auto& kind : clinical_)
        for (std::size_t i = 0; i < kind.ways.size(); ++i) kind.ways[i]->loadDataToViewWithType(static_cast<int>(i) + 1);
}

// Walks down the page with y as the next free position. A folded panel still gets a frame but is
// hidden and does not advance y, so the next header closes up. With everything folded, y is 61
// after the first header and grows by 61 for each of the four others, to 305, and the content
// height is 325. One unfolded kind adds 3 * 120 = 360.
void RelateReportViewController::layOut() {
    const double W = view()->bounds().width();
    header_->setFrame(pf::Rect(0, 10, W, kHeaderHeight));
    double y = 10 + kHeaderHeight + 1;
    for (const auto& panel : panels_) {
        panel->setHidden(!waysShown_);
        panel->setFrame(pf::Rect(kSide, y, W - 2 * kSide, kPanelHeight));
        if (waysShown_) y += kPanelHeight;
    }
    for (auto& kind : clinical_) {
        kind.header->setFrame(pf::Rect(0, y + 10, W, kHeaderHeight));
        y += 10 + kHeaderHeight + 1;
        for (const auto& way : kind.ways) {
            way->setHidden(!kind.shown);
            way->setFrame(pf::Rect(kSide, y, W - 2 * kSide, kPanelHeight));
            if (kind.shown) y += kPanelHeight;
        }
    }
    scroll_->setContentSize(pf::Size{W, y + 20});
}

void RelateReportViewController::toggleWays() {
    waysShown_ = !waysShown_;
    layOut();
}

// The flags are independent, so several kinds can be open at once. The flag has to change before
// layOut, which reads it.
void RelateReportViewController::toggleClinicalWays(std::size_t index) {
    if (index >= clinical_.size()) return;
    clinical_[index].shown = !clinical_[index].shown;
    layOut();
}

// Without a sign-in the tap only opens the sign-in; the chosen kind and way are not kept here, so
// the member taps again afterwards. Way 3 goes straight to the demo, while ways 1 and 2 share one
// finder and differ only in its last argument.
void RelateReportViewController::chooseClinicalWay(ClinicalReportKind kind, int type) {
    if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this, "4");
    if (type == 3) return clinical_doors::installed().openDemo(*this, kind);
    if (auto* nav = navigationController()) clinical_doors::installed().openFinder(*nav, kind, type == 1);
}

void RelateReportViewController::chooseWay(int type) {
    auto* nav = navigationController();
    if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this, "4");
    if (type == 1) {
        nav->pushViewController(std::make_shared<HealthCheckNameViewController>(), true);
    } else if (type == 2) {
        nav->pushViewController(std::make_shared<SearchReportViewController>(), true);
    } else if (type == 3) {
        const auto account = report_finding::accountNumber();
        const auto members = PersonManager::sharedManager().allPersonWithPersonHYBH(account);
        // The demo reports go to the first member of the account's list, or to the id "0" when the
        // account has no members yet.
        const auto holder = members.empty() ? std::optional<std::string>("0") : members.front()->personId();
        // A result of 0 is told to the member and leaves him on this page, with the stored
        // selection unchanged.
        if (DemoReports::addToAccount(account, holder) == 0) {
            toast("示范报告暂时无法添加");
            return;
        }
        // Stored before going home, so the selection is already 0, the position of the first
        // member used above, when the home comes into view.
        pf::UserDefaults::standard().setObject(pf::Value(std::int64_t(0)), "HealthReport_SelectedTag");
        report_finding::goHome(*this, false);
    }
}
