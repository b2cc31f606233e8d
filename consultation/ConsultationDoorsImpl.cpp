/*
 * Each door makes a fresh screen, hands it what the caller passed and only then pushes it on the
 * caller's navigation stack, so the screen is set up before it can appear. A single FeatureDoors
 * object serves every caller; it has no fields, so no call depends on an earlier one.
 * installDoors() passes that object to install(), through which the other subsystems reach it.
 */
#include "consultation/ConsultationDoorsImpl.h"

#include "consultation/ExpertAListVC.h"
#include "consultation/ExpertDetailVC.h"
#include "consultation/QRBDoctorListViewController.h"
#include "consultation/QDExpertDetailViewController.h"
#include "consultation/QRBDoctorConsultViewController.h"
#include "platform/ui/NavigationController.h"

namespace consultation_doors {
namespace {

class FeatureDoors final : public Doors {
public:
    void openConsultMenu(pf::NavigationController& nav, bool fromReadings) override {
        auto menu = std::make_shared<QRBDoctorConsultViewController>();
        menu->setMessageCount(0);
        menu->setIsFromBloodPressure(fromReadings);
        nav.pushViewController(menu, true);
    }

    void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray, const std::optional<std::string>& YYBH) override {
        auto list = std::make_shared<ExpertAListVC>();
        list->setBHType(6);
        list->setReportDetailArray(doctorArray);
        // Without a hospital the setter is not called at all and the list keeps its own starting
        // value; a YYBH that is present is passed on even when it is empty.
        if (YYBH) list->setYYBH(*YYBH);
        nav.pushViewController(list, true);
    }

    void openDoctorCatalogue(pf::NavigationController& nav) override {
        nav.pushViewController(std::make_shared<QRBDoctorListViewController>(), true);
    }

    void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor) override {
        auto page = std::make_shared<QDExpertDetailViewController>();
        page->setModel(std::move(doctor));
        nav.pushViewController(page, true);
    }

    void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor, std::weak_ptr<QDCollectDelegate> collectDelegate) override {
        auto page = std::make_shared<QDExpertDetailViewController>();
        page->setModel(std::move(doctor));
        // The one difference from the shorter overload. The door passes the weak pointer along and
        // never locks it, so opening a page does not keep the delegate alive.
        page->setCollectDelegate(std::move(collectDelegate));
        nav.pushViewController(page, true);
    }

    void openConsultedDoctor(pf::NavigationController& nav, ConsultedDoctor doctor, std::shared_ptr<pf::Image> photo, std::weak_ptr<QDCollectDelegate> collectDelegate) override {
        auto detail = std::make_shared<ExpertDetailVC>();
        detail->setDelegate(std::move(collectDelegate));
        detail->setDicss(std::move(doctor), std::move(photo));
        nav.pushViewController(detail, true);
    }
};

}  // namespace

Doors& implementation() {
    // Made at the first call and kept until the program ends, so the reference given to install()
    // stays valid.
    static FeatureDoors doors;
    return doors;
}

void installDoors() {
    install(implementation());
}

}  // namespace consultation_doors
