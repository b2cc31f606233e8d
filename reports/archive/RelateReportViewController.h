#pragma once
// 查报告, the report hub: the ways to bring exam reports into the archive, each a panel with
// an explanation and an action -
//   方式一 姓名查询: the reports published under the account's mobile number and a name;
//   方式二 账号密码查询: the reports of a hospital by the account and password it gave;
//   体验 查看示范报告: adds the demo archive and goes back to the report home.
// The header "体检报告" folds the panels away and opens them again. Under them the header
// "电子病历" unfolds its own way (folded at first): 查看示范报告 opens the demo medical record.
// While signed out every action first opens the sign-in screen, which comes back here.
#include <memory>
#include <string>
#include <vector>

#include "screens/BasesViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "reports/archive/AddReporyWayView.h"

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
    // Folds or unfolds the medical record's way.
    void toggleRecordWays();
    bool recordWaysShown() const { return recordWaysShown_; }
    const std::vector<std::shared_ptr<AddReporyWayView>>& panels() const { return panels_; }

private:
    void layOut();
    void openDemoRecord();
    bool waysShown_ = true;
    bool recordWaysShown_ = false;
    std::shared_ptr<pf::Button> recordHeader_;
    std::shared_ptr<AddReporyWayView> recordDemo_;
    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::Button> header_;
    std::vector<std::shared_ptr<AddReporyWayView>> panels_;
};
