#pragma once
// What the plan screens' tests share: 健康习惯 shown over a plain screen (the presets stored
// on its first showing), a plan's page opened from it with its clock cards, the reminders
// scheduled, and the taps a member makes on a clock's settings form and its day
// chooser, whose rows take a finger on the row rather than on its title.
#include <memory>
#include <string>

#include "plans/MyHealthPlanChooseDaysView.h"
#include "plans/QRBCustomAddClockView.h"
#include "plans/QRBHealthySelfTestViewController.h"
#include "plans/QRBPlanInfoViewController.h"
#include "platform/sdk/LocalNotificationCenter.h"
#include "platform/ui/TableView.h"
#include "tests/support/ScreenTest.h"

namespace pf::test {

class PlansScreenTest : public ScreenTest {
protected:
    std::shared_ptr<QRBHealthySelfTestViewController> openList() {
        auto list = std::make_shared<QRBHealthySelfTestViewController>();
        showOver(std::make_shared<pf::ViewController>(), list, true);
        drain();
        list->tableView()->layoutIfNeeded();
        return list;
    }
    // A plan's page, opened from its row of 健康习惯.
    std::shared_ptr<QRBPlanInfoViewController> openPlan(QRBHealthySelfTestViewController& list, int index) {
        EXPECT_TRUE(selectRow(*list.tableView(), {0, index}));
        drain();
        advance(1);
        auto plan = std::dynamic_pointer_cast<QRBPlanInfoViewController>(nav->topViewController());
        if (plan) plan->tableView()->layoutIfNeeded();
        return plan;
    }
    // A clock's card on a plan's page, by its tag (100 the first).
    QRBCustomAddClockView& card(QRBPlanInfoViewController& plan, int tag) {
        return dynamic_cast<QRBCustomAddClockView&>(*plan.tableView()->tableHeaderView()->viewWithTag(tag));
    }
    static std::size_t reminderCount() {
        return pf::LocalNotificationCenter::shared().scheduledLocalNotifications().size();
    }
    // A row of the clock settings form, by its title.
    bool tapFormRow(const std::string& title) {
        auto* label = findByText(window(), title);
        const bool tapped = label && label->superview() && tap(*label->superview());
        drain();
        window().layoutIfNeeded();
        return tapped;
    }
    // A weekday of the open day chooser, tapped where its row shows.
    bool tapDay(MyHealthPlanChooseDaysView& days, const std::string& day) {
        days.weekTableView()->layoutIfNeeded();
        auto* label = findByText(days, day);
        const bool tapped = label && label->superview() && tap(*label->superview());
        drain();
        return tapped;
    }
};

}  // namespace pf::test
