#pragma once
// The consultation menu's tests: the menu opened over a screen of its own (as the readings
// or a tab root open it), its rows, and the address of the community user's look-up.
#include <string>

#include "consultation/QRBDoctorConsultViewController.h"
#include "consultation/QRBDoctorTableViewCell.h"
#include "tests/consultation/ConsultationTestSupport.h"

namespace consulttest {

inline constexpr const char* kLookup = "yhHomeServer/zero/getUserId_User.do";

class ConsultMenuTest : public consulttest::ConsultationTest {
protected:
    std::shared_ptr<QRBDoctorConsultViewController> openMenu(bool fromReadings = false) {
        auto menu = std::make_shared<QRBDoctorConsultViewController>();
        menu->setMessageCount(0);
        menu->setIsFromBloodPressure(fromReadings);
        auto below = std::make_shared<pf::ViewController>();
        showOver(std::make_shared<pf::ViewController>(), below, true);
        nav->pushViewController(menu, false);
        drain();
        return menu;
    }
    QRBDoctorTableViewCell& row(QRBDoctorConsultViewController& menu, int index) {
        menu.tableView()->layoutIfNeeded();
        return dynamic_cast<QRBDoctorTableViewCell&>(*menu.tableView()->cellForRowAtIndexPath({0, index}));
    }
    void tapRow(QRBDoctorConsultViewController& menu, int index) {
        ASSERT_TRUE(pf::driver::selectRow(*menu.tableView(), {0, index}));
        drain();
    }
    void backToMenu() {
        ASSERT_TRUE(pf::driver::goBack(window()));
        drain();
    }
};

}  // namespace consulttest
