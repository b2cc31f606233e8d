#pragma once
// The doors into the consultation subsystem for the other subsystems: the consultation
// menu, the doctor lists and the pages of one doctor.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
// The doctor records other subsystems hand to the consultation and chat screens.
#include "records/ConsultedDoctor.h"
#include "records/QRBDoctorQuestionModel.h"

namespace pf {
class Image;
class NavigationController;
}  // namespace pf
class QDCollectDelegate;

namespace consultation_doors {

// What the consultation answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // The consultation menu; from the readings pages its back button returns to the page.
    virtual void openConsultMenu(pf::NavigationController& nav, bool fromReadings) = 0;
    // The doctor list (kind 6) for (department, doctor), at a hospital when one is given.
    virtual void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray, const std::optional<std::string>& YYBH) = 0;
    // The list of every doctor, by hospital, with its search (the "更多医生" of the report
    // home's doctor strip).
    virtual void openDoctorCatalogue(pf::NavigationController& nav) = 0;
    // The page of one doctor.
    virtual void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor) = 0;
    // The page of one doctor, telling collectDelegate (held weakly) of a follow or unfollow there.
    virtual void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor, std::weak_ptr<QDCollectDelegate> collectDelegate) = 0;
    // The older doctor detail of a consulted doctor (screens/ColletcConsultView.h) with the
    // photo his row shows, telling collectDelegate (held weakly) of an unfollow or an
    // evaluation there.
    virtual void openConsultedDoctor(pf::NavigationController& nav, ConsultedDoctor doctor, std::shared_ptr<pf::Image> photo, std::weak_ptr<QDCollectDelegate> collectDelegate) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace consultation_doors
