#pragma once
// 查报告, the report hub: the ways to bring exam reports into the archive, each a panel with
// an explanation and an action -
//   方式一 姓名查询: the reports published under the account's mobile number and a name;
//   方式二 账号密码查询: the reports of a hospital by the account and password it gave;
//   体验 查看示范报告: adds the demo archive and goes back to the report home.
// The header "体检报告" folds the panels away and opens them again. Under them the clinical
// kinds 检验单, 电子病历, 门诊处方 and 基因报告, each a header unfolding (folded at first) the
// same three ways for its kind: its find screen by name, its find screen by hospital account,
// and its demo report.
// While signed out every action first opens the sign-in screen, which comes back here.
#include <memory>
#include <string>
#include <vector>

#include "screens/BasesViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "reports/archive/AddReporyWayView.h"
#include "doors/ClinicalDoors.h"

class RelateReportViewController : public BasesViewController {
public:
    RelateReportViewController() : BasesViewController(ScreenBar{.title = "查报告", .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "RelateReportViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The action of the panel of that type (1, 2 or 3).
    void chooseWay(int type);
    // Folds or unfolds the panels.
    void toggleWays();
    bool waysShown() const { return waysShown_; }
    const std::vector<std::shared_ptr<AddReporyWayView>>& panels() const { return panels_; }

    // A clinical kind: its header and its three ways (name, account, demo).
    struct ClinicalKind {
        ClinicalReportKind kind;
        std::shared_ptr<pf::Button> header;
        std::vector<std::shared_ptr<AddReporyWayView>> ways;
        bool shown = false;
    };
    const std::vector<ClinicalKind>& clinicalKinds() const { return clinical_; }
    // Folds or unfolds the ways of the clinical kind at `index`.
    void toggleClinicalWays(std::size_t index);

private:
    void layOut();
    void chooseClinicalWay(ClinicalReportKind kind, int type);
    bool waysShown_ = true;
    std::vector<ClinicalKind> clinical_;
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::Button> header_;
    std::vector<std::shared_ptr<AddReporyWayView>> panels_;
};
