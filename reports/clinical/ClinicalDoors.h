#pragma once
// The doors into the clinical reports for the other subsystems: a hospital prescription,
// lab sheet, medical record or gene report, and the clinical service whose requests cross
// with them.
#include <string>

#include "platform/core/Value.h"
#include "reports/clinical/HealthNetworkService.h"

namespace pf {
class NavigationController;
}
class BaseScreen;

namespace clinical_doors {

// A prescription or gene report, from its report row (a store row in the server's key names).
void openPrescription(pf::NavigationController& nav, const pf::Dict& report);
void openGeneReport(pf::NavigationController& nav, const pf::Dict& report);
// A hospital lab sheet: account, hospital, sheet number, query password.
void openLabSheet(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH,
                  const std::string& JYDH, const std::string& CXMM);
// A medical record: account, hospital, query password, query account, and the outside
// service's address ("qin" for the partner system).
void openMedicalRecord(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH,
                       const std::string& CXMM, const std::string& CXZH, const std::string& qin);
// The demo medical record of the report hub, read for the account HYBH.
void openDemoMedicalRecord(pf::NavigationController& nav, const std::string& HYBH);

// The clinical kinds the report hub adds: their find screens (by the name registered at the
// hospital with the account's mobile number, or by the hospital's query account) and their
// demo reports, read for the signed-in account.
enum class Kind { LabSheet, MedicalRecord, Prescription, Gene };
void openFinder(pf::NavigationController& nav, Kind kind, bool byName);
// The demo lab sheet, medical record and gene report open at once; the demo prescriptions
// are asked of the prescription service, stored and the first opened (failures told on `from`).
void openDemo(BaseScreen& from, Kind kind);

}  // namespace clinical_doors
