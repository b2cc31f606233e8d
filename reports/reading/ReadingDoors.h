#pragma once
// The doors into report reading for the other subsystems: a hospital exam report, a
// typed-in report, and the interpretation of an exam item.
#include <memory>
#include <string>

#include "platform/core/Value.h"

namespace pf {
class NavigationController;
}
class PersonPhysicalReportInfo;

namespace reading_doors {

// A hospital exam report (or any other hospital kind) from its report row.
void openHospitalReport(pf::NavigationController& nav, const pf::Dict& report);
// A typed-in report `number` stored under the account `owner`; going back from the
// editor it opens returns past it.
void openTypedReport(pf::NavigationController& nav, const std::string& owner, const std::string& number,
                     std::shared_ptr<PersonPhysicalReportInfo> report);
// The interpretation of an exam item ("空腹血糖", "餐后血糖", "血压"), with the
// general-practice doctors.
void openInterpretation(pf::NavigationController& nav, const std::string& item);

}  // namespace reading_doors
