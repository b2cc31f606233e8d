#include "doors/ConsultationDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace consultation_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("consultation_doors"); }

void openConsultMenu(pf::NavigationController& nav, bool fromReadings) { return installed().openConsultMenu(nav, fromReadings); }
void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray, const std::optional<std::string>& YYBH) { return installed().openDoctorList(nav, doctorArray, YYBH); }
std::shared_ptr<pf::View> doctorStrip(pf::Rect frame) { return installed().doctorStrip(std::move(frame)); }
void showDoctorsOnStrip(pf::View& strip, const pf::Array& doctors) { return installed().showDoctorsOnStrip(strip, doctors); }
void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor) { return installed().openDoctorPage(nav, std::move(doctor)); }
void registerDialogueRow(pf::TableView& table) { return installed().registerDialogueRow(table); }
std::shared_ptr<pf::TableViewCell> dialogueRow(pf::TableView& table, const IMMessageObject& dialogue) { return installed().dialogueRow(table, dialogue); }
double dialogueRowHeight() { return installed().dialogueRowHeight(); }
void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor, std::weak_ptr<QDCollectDelegate> collectDelegate) { return installed().openDoctorPage(nav, std::move(doctor), std::move(collectDelegate)); }
void openConsultedDoctor(pf::NavigationController& nav, pf::Value record, std::shared_ptr<pf::Image> photo, std::weak_ptr<QDCollectDelegate> collectDelegate) { return installed().openConsultedDoctor(nav, std::move(record), std::move(photo), std::move(collectDelegate)); }

}  // namespace consultation_doors
