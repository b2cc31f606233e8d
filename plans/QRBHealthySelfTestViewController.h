#pragma once
// 健康习惯: every health plan, the eight preset habits first and then the member's own, each
// row with its picture, title, description line and number of clocks.
//
// Every appearance makes sure the eight presets exist; on a new store (plan 8 not yet there)
// it also stores their nine clocks, all switched off, so nothing rings until the member
// switches a clock on. Plans and clocks are stored in one transaction: an application ended
// while seeding leaves a store the next appearance seeds whole. Then the list is read again,
// so coming back from a plan, an editor or a deletion shows the current plans and counts.
//
// A tap opens the plan (QRBPlanInfoViewController, with its row index); "创建计划" on the bar
// opens the new-plan editor with the highest plan number plus one (1 on an empty store). A
// long press on one of the member's own rows (the ninth on) offers "计划编辑": "编辑" opens
// the text editor, "删除" asks "你确定要删除当前选择的闹钟？" and on "确定" deletes the plan
// with its clocks and their reminders ("删除成功！" / "删除失败！"). The presets cannot be
// changed here: a long press on them does nothing.
#include <memory>
#include <string>
#include <vector>

#include "plans/MyhealthDataBase.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QRBHealthySelfTestViewController : public QRBCustomNavigationViewController,
                                         public pf::TableViewDataSource,
                                         public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "健康习惯";
    // The first row index of the member's own plans.
    static constexpr int kPresetCount = 8;

    // One preset habit: its title, description line and clocks (time and label).
    struct PresetClock {
        const char* time;
        const char* label;
    };
    struct Preset {
        const char* title;
        const char* info;
        std::vector<PresetClock> clocks;
    };
    static const std::vector<Preset>& presets();

    QRBHealthySelfTestViewController();
    std::string className() const override { return "QRBHealthySelfTestViewController"; }
    void viewWillAppear(bool animated) override;

    const MyhealthDataBase::Models& plans() const { return plans_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }

    // ---- the table ----
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath& path) override;

protected:
    void buildViews() override;

private:
    // Stores the presets (and on a new store their clocks), then reads the list again.
    void seedAndReload();
    void longPressedAct(pf::GestureRecognizer& press);
    void showPlanSheet();
    void confirmDeletion();
    void deleteRememberedPlan();
    void rightBtnClick();

    MyhealthDataBase::Models plans_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::Button> createButton_;
    int pressedRow_ = -1;
    pf::WeakHandles handles_{this};
};
