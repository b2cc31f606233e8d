/*
 * Opens the clinical report pages for callers that hold only a navigation controller and the
 * report's keys. Each function makes a fresh page, fills it through its setters and pushes it with
 * animation. Nothing is fetched or checked here, so keys reach the page as given.
 */
#include "reports/clinical/ClinicalDoors.h"

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "platform/ui/NavigationController.h"
#include "reports/clinical/ChemicalReportViewController.h"
#include "reports/clinical/EMRViewController.h"
#include "reports/clinical/GeneticPEViewController.h"
#include "reports/clinical/RecipelDetailViewController.h"

namespace clinical_doors {

// The row is set before the push, so the page already has its report when navigation first shows
// it.
void openPrescription(pf::NavigationController& nav, const pf::Dict& report) {
    auto page = std::make_shared<RecipelDetailViewController>();
    page->setSenderDict(report);
    nav.pushViewController(page, true);
}

void openGeneReport(pf::NavigationController& nav, const pf::Dict& report) {
    auto page = std::make_shared<GeneticPEViewController>();
    page->setInfoDict(report);
    nav.pushViewController(page, true);
}

void openLabSheet(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH,
                  const std::string& JYDH, const std::string& CXMM) {
    auto page = std::make_shared<ChemicalReportViewController>();
    page->setHYBH(HYBH);
    page->setYYBH(YYBH);
    page->setJYDH(JYDH);
    page->setCXMM(CXMM);
    nav.pushViewController(page, true);
}

void openMedicalRecord(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH,
                       const std::string& CXMM, const std::string& CXZH, const std::string& qin) {
    auto page = std::make_shared<EMRViewController>();
    page->setHYBH(HYBH);
    page->setYYBH(YYBH);
    page->setCXMM(CXMM);
    page->setCXZH(CXZH);
    page->setQin(qin);
    nav.pushViewController(page, true);
}

// Goes through openMedicalRecord with the configured password's digest rather than its plain text.
// The empty last argument leaves the partner mark out, so the record is not presented as a partner
// one.
void openDemoMedicalRecord(pf::NavigationController& nav, const std::string& HYBH) {
    const std::string password = Configuration::shared().string(ConfigKey::kClinicalDemoPassword);
    openMedicalRecord(nav, HYBH, "1", MyMD5::md5for32(password), EMRViewController::kDemoAccount, "");
}

}  // namespace clinical_doors
