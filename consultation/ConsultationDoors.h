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
// The doctor record other subsystems hand to the consultation and chat screens.
#include "consultation/QRBDoctorQuestionModel.h"
// The consultation record of an instant-message consultation (the chat opens it).
#include "consultation/ConsultDoctorIMService.h"

namespace pf {
class NavigationController;
class TableView;
class TableViewCell;
class View;
class ViewController;
}  // namespace pf
struct IMMessageObject;
class QDCollectDelegate;

namespace consultation_doors {

// The consultation menu; from the readings pages its back button returns to the page.
void openConsultMenu(pf::NavigationController& nav, bool fromReadings);
// The doctor list (kind 6) for (department, doctor), at a hospital when one is given.
void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray,
                    const std::optional<std::string>& YYBH);
// The strip of the doctors of the member's hospitals (a tap opens a doctor, the doctor list
// or, while there is no doctor, the activity page); showDoctorsOnStrip fills a strip made
// here with the server's doctor records.
std::shared_ptr<pf::View> doctorStrip(pf::Rect frame);
void showDoctorsOnStrip(pf::View& strip, const pf::Array& doctors);
// The page of one doctor.
void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor);

// The report home's dialogue rows ("dialogue_CELL_ID", 70 high): the doctor, the time and
// the latest message of one dialogue summary.
void registerDialogueRow(pf::TableView& table);
std::shared_ptr<pf::TableViewCell> dialogueRow(pf::TableView& table, const IMMessageObject& dialogue);
double dialogueRowHeight();

// The doctor-list row (the doctor-list form of QRBMyQuestionTableViewCell, reuse identifier
// "cell_G") filled with a doctor; made afresh when the table has none to reuse.
std::shared_ptr<pf::TableViewCell> doctorListRow(pf::TableView& table, const QRBDoctorQuestionModel& doctor);
// The page of one doctor, telling collectDelegate (held weakly) of a follow or unfollow there.
void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor,
                    std::weak_ptr<QDCollectDelegate> collectDelegate);
// 咨询, the favourites' page of the doctors the member has consulted: host shows a doctor's
// detail on its navigation stack. consultedDoctorsEmpty tells whether the page holds no
// doctor yet; loadConsultedDoctors loads its next page.
std::shared_ptr<pf::View> consultedDoctorsPage(pf::Rect frame, pf::ViewController& host);
bool consultedDoctorsEmpty(pf::View& page);
void loadConsultedDoctors(pf::View& page);

}  // namespace consultation_doors
