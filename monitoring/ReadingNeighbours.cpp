#include "monitoring/ReadingNeighbours.h"

#include "platform/ui/NavigationController.h"
#include "reports/reading/NewJiBingViewController.h"

void ReadingNeighbours::openInterpretation(pf::ViewController& page, const std::string& item) {
    auto* nav = page.navigationController();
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

// The consultation menu (subsystem 11) and the device catalogue (subsystem 10) have no
// screen in this build yet: the buttons stay, and open nothing until those subsystems
// land.
void ReadingNeighbours::openConsultation(pf::ViewController& page) { (void)page; }

void ReadingNeighbours::openDeviceCatalogue(pf::ViewController& page) { (void)page; }
