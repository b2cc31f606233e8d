#include "doors/ClinicalDoors.h"

#include <utility>

#include "doors/Installed.h"

namespace clinical_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("clinical_doors"); }

void openPrescription(pf::NavigationController& nav, const pf::Dict& report) { return installed().openPrescription(nav, report); }
void openGeneReport(pf::NavigationController& nav, const pf::Dict& report) { return installed().openGeneReport(nav, report); }
void openLabSheet(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH, const std::string& JYDH, const std::string& CXMM) { return installed().openLabSheet(nav, HYBH, YYBH, JYDH, CXMM); }
void openMedicalRecord(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH, const std::string& CXMM, const std::string& CXZH, const std::string& qin) { return installed().openMedicalRecord(nav, HYBH, YYBH, CXMM, CXZH, qin); }
void openDemoMedicalRecord(pf::NavigationController& nav, const std::string& HYBH) { return installed().openDemoMedicalRecord(nav, HYBH); }
void openFinder(pf::NavigationController& nav, ClinicalReportKind kind, bool byName) { return installed().openFinder(nav, kind, byName); }
void openDemo(BaseScreen& from, ClinicalReportKind kind) { return installed().openDemo(from, kind); }

}  // namespace clinical_doors
