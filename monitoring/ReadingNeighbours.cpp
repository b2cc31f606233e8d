/*
 * Builds a screen of another subsystem, fills in what it needs and pushes it onto the calling
 * page's navigation stack.
 */
#include "monitoring/ReadingNeighbours.h"

#include "consultation/QRBDoctorConsultViewController.h"
#include "devices/QDEquipmentViewController.h"
#include "platform/ui/NavigationController.h"
#include "reports/reading/NewJiBingViewController.h"

void ReadingNeighbours::openInterpretation(pf::ViewController& page, const std::string& item) {
    auto* nav = page.navigationController();
    // A page outside a navigation stack has nowhere to push to, so the call ends without building
    // the screen.
    if (!nav) return;
    auto interpretation = std::make_shared<NewJiBingViewController>();
    interpretation->setGetDoctorArray({"全科", ""});
    interpretation->setCurrentTitle(item);
    interpretation->setOrganID("");
    interpretation->setPublishID("");
    interpretation->setEncryptPwd("");
    interpretation->setVerifyCode("");
    nav->pushViewController(interpretation, true);
}

void ReadingNeighbours::openConsultation(pf::ViewController& page) {
    auto* nav = page.navigationController();
    if (!nav) return;
    auto menu = std::make_shared<QRBDoctorConsultViewController>();
    // Set whichever reading page asks, and before the push, so the menu has it by the time it is
    // shown.
    menu->setIsFromBloodPressure(true);
    nav->pushViewController(menu, true);
}

void ReadingNeighbours::openDeviceCatalogue(pf::ViewController& page) {
    if (auto* nav = page.navigationController()) nav->pushViewController(std::make_shared<QDEquipmentViewController>(), true);
}
