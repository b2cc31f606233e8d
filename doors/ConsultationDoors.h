#pragma once
// The doors into the consultation subsystem for the other subsystems: the consultation
// menu, the doctor list for a department and doctor, and the doctor strip of the report
// home.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/gfx/Geometry.h"
// The doctor records other subsystems hand to the consultation and chat screens.
#include "records/ConsultedDoctor.h"
#include "records/QRBDoctorQuestionModel.h"

namespace pf {
class Image;
class NavigationController;
class TableView;
class TableViewCell;
class View;
class ViewController;
}  // namespace pf
struct IMMessageObject;
class QDCollectDelegate;

namespace consultation_doors {

// What the consultation answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // The consultation menu; from the readings pages its back button returns to the page.
    virtual void openConsultMenu(pf::NavigationController& nav, bool fromReadings) = 0;
    // The doctor list (kind 6) for (department, doctor), at a hospital when one is given.
    virtual void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray, const std::optional<std::string>& YYBH) = 0;
    // The strip of the doctors of the member's hospitals (a tap opens a doctor, the doctor list
    // or, while there is no doctor, the activity page); showDoctorsOnStrip fills a strip made
    // here with these doctors (none keeps those it shows).
    virtual std::shared_ptr<pf::View> doctorStrip(pf::Rect frame) = 0;
    virtual void showDoctorsOnStrip(pf::View& strip, const std::vector<std::shared_ptr<QRBDoctorQuestionModel>>& doctors) = 0;
    // The page of one doctor.
    virtual void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor) = 0;
    // The report home's dialogue rows ("dialogue_CELL_ID", 70 high): the doctor, the time and
    // the latest message of one dialogue summary.
    virtual void registerDialogueRow(pf::TableView& table) = 0;
    virtual std::shared_ptr<pf::TableViewCell> dialogueRow(pf::TableView& table, const IMMessageObject& dialogue) = 0;
    virtual double dialogueRowHeight() = 0;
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
