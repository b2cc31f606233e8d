#pragma once
// What the plan screens' tests share: 健康习惯 shown over a plain screen (the presets stored
// on its first showing), and the taps a member makes on a clock's settings form and its day
// chooser, whose rows take a finger on the row rather than on its title.
#include <memory>
#include <string>

#include "plans/MyHealthPlanChooseDaysView.h"
#include "plans/QRBHealthySelfTestViewController.h"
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
