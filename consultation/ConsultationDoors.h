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
class View;
}  // namespace pf

namespace consultation_doors {

// The consultation menu; from the readings pages its back button returns to the page.
void openConsultMenu(pf::NavigationController& nav, bool fromReadings);
// The doctor list (kind 6) for (department, doctor), at a hospital when one is given.
void openDoctorList(pf::NavigationController& nav, const std::vector<std::string>& doctorArray,
                    const std::optional<std::string>& YYBH);
// The strip of recommended doctors with its consultation entry (`onConsult`);
// showDoctorsOnStrip fills a strip made here with the server's doctor records.
std::shared_ptr<pf::View> doctorStrip(pf::Rect frame, std::function<void()> onConsult);
void showDoctorsOnStrip(pf::View& strip, const pf::Array& doctors);
// The page of one doctor.
void openDoctorPage(pf::NavigationController& nav, std::shared_ptr<QRBDoctorQuestionModel> doctor);

}  // namespace consultation_doors
