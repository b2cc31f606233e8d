#pragma once
// The doors into report reading for the other subsystems: a hospital exam report, a
// typed-in report and the interpretation of an exam item.
#include <memory>
#include <string>

#include "records/ExamItemRange.h"
#include "records/HRInfo.h"
#include "records/HospitalReportDetail.h"

namespace pf {
class NavigationController;
}
class PersonPhysicalReportInfo;

namespace reading_doors {

// What report reading answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // A hospital exam report (or any other hospital kind) from its report row.
    virtual void openHospitalReport(pf::NavigationController& nav, HRInfo report) = 0;
    // A typed-in report `number` stored under the account `owner`. Its back button goes back one
    // screen (popOne), or to the root of the stack (after the report was just saved).
    virtual void openTypedReport(pf::NavigationController& nav, const std::string& owner, const std::string& number, std::shared_ptr<PersonPhysicalReportInfo> report, bool popOne = true) = 0;
    // The interpretation of an exam item ("空腹血糖", "餐后血糖", "血压"), with the
    // general-practice doctors.
    virtual void openInterpretation(pf::NavigationController& nav, const std::string& item) = 0;
    // The interpretation of an item of a hospital sheet, read with the report's four values.
    virtual void openSheetItem(pf::NavigationController& nav, const std::string& item, const std::string& OrganID, const std::string& PublishID, const std::string& EncryptPwd, const std::string& VerifyCode) = 0;
    // The interpretation of an exam item recognised in a report photograph: its name and number.
    virtual void openRecognisedItem(pf::NavigationController& nav, const std::string& item, const std::string& number) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace reading_doors
