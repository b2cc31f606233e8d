#pragma once
// The page of one health plan. At the top its clocks as clock cards (time, repeat days and
// an on/off switch each) and under them the add card; below, the plan's text in titled
// sections: the tips of the preset habit read from its resource text (plans/<key>.json),
// or for the member's own plan its title and content. The cards scroll with the text.
//
// Everything is read again each time the page is shown, so coming back from the clock
// editor shows what it stored. A switch stores "1" or "0", says "闹钟已打开" / "闹钟已关闭"
// and schedules or withdraws the clock's weekly reminders; a change the store refuses puts
// the switch back. A tap on a card offers "闹钟编辑": "编辑" opens the clock editor for that
// clock, "删除" asks "你确定要删除当前选择的闹钟？" and on "确定" deletes it (its reminders
// go with it; "删除成功！" / "删除失败！").
#include <memory>
#include <string>
#include <vector>

#include "plans/MyhealthDataBase.h"
#include "plans/QRBCustomAddClockView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QRBPlanInfoViewController : public QRBCustomNavigationViewController,
                                  public QRBCustomAddClockViewDelegate,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
public:
    static constexpr int kCardTagBase = 100;
    static constexpr int kDialogTag = 10010;
    static constexpr double kSectionHeaderHeight = 40;

    QRBPlanInfoViewController();
    std::string className() const override { return "QRBPlanInfoViewController"; }
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<QRBHealthySelfTestModle>& model() const { return model_; }
    void setModel(std::shared_ptr<QRBHealthySelfTestModle> m) { model_ = std::move(m); }
    // The plan's row in the habit list; above 7 an own plan.
    int isType() const { return isType_; }
    void setIsType(int t) { isType_ = t; }

    const MyhealthDataBase::Models& dataArr() const { return dataArr_; }
    const MyhealthDataBase::Models& clockArr() const { return clockArr_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }

    // The resource text of a preset plan number (1 to 8); empty for any other.
    static std::string presetResourceKey(int planNumber);
    // A paragraph's row height from its laid-out height.
    static double rowHeightForTextHeight(double height);

    // ---- the cards ----
    void switchIsOn(bool on, int tag) override;

    // ---- the table ----
    int numberOfSections(pf::TableView&) override;
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath& path) override;
    double heightForHeader(pf::TableView&, int section) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;

protected:
    void buildViews() override;

private:
    // The showing step: sections, clocks and the card header.
    void reloadPage();
    void loadSections();
    void buildCards();
    void tapClick(int cardTag);
    void confirmClockDeletion();
    void deleteTappedClock();
    const QRBHealthySelfTestModle* tappedClock() const;

    std::shared_ptr<QRBHealthySelfTestModle> model_;
    int isType_ = 0;
    MyhealthDataBase::Models dataArr_, clockArr_;
    std::shared_ptr<pf::TableView> tableView_;
    std::vector<std::shared_ptr<QRBCustomAddClockView>> cards_, retiredCards_;
    std::shared_ptr<pf::View> retiredHeader_;
    int rowIndex_ = 0;
    pf::WeakHandles handles_{this};
};
