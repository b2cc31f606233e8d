#pragma once
// The doors into the clinical reports for the other subsystems: a hospital prescription,
// lab sheet, medical record or gene report, and their find screens.
#include <string>

#include "platform/core/Value.h"
#include "records/ClinicalRows.h"
#include "records/GeneReportRow.h"

namespace pf {
class NavigationController;
}
class BaseScreen;

namespace clinical_doors {

// What the clinical reports answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    // A prescription, from the fields of its report row.
    virtual void openPrescription(pf::NavigationController& nav, const PrescriptionReport& report) = 0;
    // A gene report, by the fields of its report row.
    virtual void openGeneReport(pf::NavigationController& nav, const GeneReportRow& report) = 0;
    // A hospital lab sheet: account, hospital, sheet number, query password.
    virtual void openLabSheet(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH, const std::string& JYDH, const std::string& CXMM) = 0;
    // A medical record: account, hospital, query password, query account, and the outside
    // service's address ("qin" for the partner system).
    virtual void openMedicalRecord(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH, const std::string& CXMM, const std::string& CXZH, const std::string& qin) = 0;
    // The demo medical record of the report hub, read for the account HYBH.
    virtual void openDemoMedicalRecord(pf::NavigationController& nav, const std::string& HYBH) = 0;
    // The find screens of a clinical kind the report hub adds (by the name registered at the
    // hospital with the account's mobile number, or by the hospital's query account) and its
    // demo report, read for the signed-in account.
    virtual void openFinder(pf::NavigationController& nav, ClinicalReportKind kind, bool byName) = 0;
    // The demo lab sheet, medical record and gene report open at once; the demo prescriptions
    // are asked of the prescription service, stored and the first opened (failures told on `from`).
    virtual void openDemo(BaseScreen& from, ClinicalReportKind kind) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace clinical_doors
