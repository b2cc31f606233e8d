#include "doors/ReadingDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace reading_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("reading_doors"); }

void openHospitalReport(pf::NavigationController& nav, const pf::Dict& report) { return installed().openHospitalReport(nav, report); }
void openTypedReport(pf::NavigationController& nav, const std::string& owner, const std::string& number, std::shared_ptr<PersonPhysicalReportInfo> report, bool popOne) { return installed().openTypedReport(nav, owner, number, std::move(report), popOne); }
void openInterpretation(pf::NavigationController& nav, const std::string& item) { return installed().openInterpretation(nav, item); }
void openSheetItem(pf::NavigationController& nav, const std::string& item, const std::string& OrganID, const std::string& PublishID, const std::string& EncryptPwd, const std::string& VerifyCode) { return installed().openSheetItem(nav, item, OrganID, PublishID, EncryptPwd, VerifyCode); }
void openRecognisedItem(pf::NavigationController& nav, const std::string& item, const std::string& number) { return installed().openRecognisedItem(nav, item, number); }

}  // namespace reading_doors
