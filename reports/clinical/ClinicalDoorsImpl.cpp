/*
 * Supplies the working doors into the clinical reports as one shared object, which installDoors
 * hands to the door registry. Most doors build a page, give it its keys and push it at once. The
 * demo prescriptions take a longer path: they are requested, stored under the account and its
 * holder, and only then is the first one opened from the reply. That reply may arrive after the
 * asking screen has gone, so storing does not depend on the screen, while messages and navigation
 * do.
 */
#include "reports/clinical/ClinicalDoorsImpl.h"

#include "records/ClinicalRows.h"
#include "reports/clinical/ClinicalCalls.h"

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "platform/ui/NavigationController.h"
#include "reports/clinical/ChemicalCheckNameViewController.h"
#include "reports/clinical/ChemicalReportViewController.h"
#include "reports/clinical/ClinicalFinding.h"
#include "reports/clinical/GeneCheckNameViewController.h"
#include "reports/clinical/MedicalCheckNameViewController.h"
#include "reports/clinical/PrescriptCheckNameViewController.h"
#include "reports/clinical/SearchChemicalReportViewController.h"
#include "reports/clinical/SearchGeneReportViewController.h"
#include "reports/clinical/SearchMedicalReportViewController.h"
#include "reports/clinical/SearchPrescriptReportViewController.h"
#include "reports/clinical/EMRViewController.h"
#include "reports/clinical/GeneticPEViewController.h"
#include "reports/clinical/RecipelDetailViewController.h"

namespace {

// The demo reports of the clinical kinds: the hospital of the demo lab sheet and
// prescriptions, the prescription service's demo account and the demo gene report.
constexpr const char* kDemoHospital = "1";
constexpr const char* kDemoSheet = "SFJY20160322";
constexpr const char* kDemoPrescriptionAccount = "DD614828424439656357";
constexpr const char* kDemoGeneReport = "GR2016031801";

// Returns the plain configured text, read afresh at each call. The lab sheet and gene doors get it
// as it is; the prescription request gets its md5for32 digest, because that call sends the
// password as given.
std::string demoPassword() { return Configuration::shared().string(ConfigKey::kClinicalDemoPassword); }

}  // namespace

namespace clinical_doors {
namespace {

// Holds no fields, so every call works from its arguments alone. The reply callback in openDemo
// captures this, so an instance must outlive pending requests; the static one in implementation()
// does.
class FeatureDoors final : public Doors {
public:
    void openPrescription(pf::NavigationController& nav, const PrescriptionReport& report) override {
        auto page = std::make_shared<RecipelDetailViewController>();
        page->setReport(report);
        nav.pushViewController(page, true);
    }

    void openGeneReport(pf::NavigationController& nav, const GeneReportRow& report) override {
        auto page = std::make_shared<GeneticPEViewController>();
        page->setReportRow(report);
        nav.pushViewController(page, true);
    }

    // The password goes to the page exactly as passed, with no digest made here; openDemo passes
    // plain text.
    void openLabSheet(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH, const std::string& JYDH, const std::string& CXMM) override {
        auto page = std::make_shared<ChemicalReportViewController>();
        page->setHYBH(HYBH);
        page->setYYBH(YYBH);
        page->setJYDH(JYDH);
        page->setCXMM(CXMM);
        nav.pushViewController(page, true);
    }

    // CXMM is forwarded unchanged, so a caller that needs a digest makes it first, as
    // openDemoMedicalRecord does. An empty qin means no partner mark.
    void openMedicalRecord(pf::NavigationController& nav, const std::string& HYBH, const std::string& YYBH, const std::string& CXMM, const std::string& CXZH, const std::string& qin) override {
        auto page = std::make_shared<EMRViewController>();
        page->setHYBH(HYBH);
        page->setYYBH(YYBH);
        page->setCXMM(CXMM);
        page->setCXZH(CXZH);
        page->setQin(qin);
        nav.pushViewController(page, true);
    }

    void openDemoMedicalRecord(pf::NavigationController& nav, const std::string& HYBH) override {
        const std::string password = Configuration::shared().string(ConfigKey::kClinicalDemoPassword);
        openMedicalRecord(nav, HYBH, "1", MyMD5::md5for32(password), EMRViewController::kDemoAccount, "");
    }

    // Picks one of two screens for each kind, by name or by query account. The page pointer starts
    // null and is pushed after the switch, so a new kind needs its own case here.
    void openFinder(pf::NavigationController& nav, ClinicalReportKind kind, bool byName) override {
        std::shared_ptr<pf::ViewController> page;
        switch (kind) {
            case ClinicalReportKind::LabSheet:
                // The two branches make pointers to different classes, which have no common type
                // for the conditional operator. Converting the first to the base pointer lets the
                // second convert to it as well.
                page = byName ? std::shared_ptr<pf::ViewController>(std::make_shared<ChemicalCheckNameViewController>())
                              : std::make_shared<SearchChemicalReportViewController>();
                break;
            case ClinicalReportKind::MedicalRecord:
                page = byName ? std::shared_ptr<pf::ViewController>(std::make_shared<MedicalCheckNameViewController>())
                              : std::make_shared<SearchMedicalReportViewController>();
                break;
            case ClinicalReportKind::Prescription:
                page = byName ? std::shared_ptr<pf::ViewController>(std::make_shared<PrescriptCheckNameViewController>())
                              : std::make_shared<SearchPrescriptReportViewController>();
                break;
            case ClinicalReportKind::Gene:
                page = byName ? std::shared_ptr<pf::ViewController>(std::make_shared<GeneCheckNameViewController>())
                              : std::make_shared<SearchGeneReportViewController>();
                break;
        }
        nav.pushViewController(page, true);
    }

    // Does nothing when the screen is in no navigation stack. Lab sheet, medical record and gene
    // report return from inside the switch; only the prescription kind goes on to the request
    // below.
    void openDemo(BaseScreen& from, ClinicalReportKind kind) override {
        auto* nav = from.navigationController();
        if (!nav) return;
        const std::string account = clinical_finding::account();
        switch (kind) {
            case ClinicalReportKind::LabSheet: return openLabSheet(*nav, account, kDemoHospital, kDemoSheet, demoPassword());
            case ClinicalReportKind::MedicalRecord: return openDemoMedicalRecord(*nav, account);
            case ClinicalReportKind::Gene:
                return openGeneReport(*nav, {SearchGeneReportViewController::kInstitutionNumber, kDemoGeneReport, demoPassword()});
            case ClinicalReportKind::Prescription: break;
        }
        // The demo prescriptions are stored under the account holder; the first one opens.
        std::weak_ptr<pf::ViewController> weak = from.weak_from_this();
        // Account and member are read before the request and captured by value, so the rows are
        // filed under whoever was signed in at the tap, even if that changes before the reply.
        const std::string member = clinical_finding::holder();
        clinical_calls::prescriptions(
            account, kDemoPrescriptionAccount, MyMD5::md5for32(demoPassword()), kDemoHospital,
            [this, weak, account, member](ServiceResult<clinical_calls::Rows> result) {
                std::optional<HRInfo> first;
                if (const clinical_calls::Rows* found = result.value()) {
                    // Each row is copied, because the result is read through a const pointer and
                    // the account and member must be set before storing.
                    for (HRInfo row : *found) {
                        row.setHYBH(account);
                        row.setYLZD5(member);
                        HandleHRSQL::HRSQLUpateWithHRInfo(row);
                        // Taken after both setters, so the row opened below carries the same
                        // account and member as the stored one. With three rows found, all three
                        // are stored and the first in reply order opens.
                        if (!first) first = row;
                    }
                }
                // A screen already destroyed gives null here, and the reply ends quietly with its
                // rows kept.
                auto screen = std::dynamic_pointer_cast<BaseScreen>(weak.lock());
                if (!screen) return;
                // Tested before the empty case, so a network failure gets its own message although
                // no row was found then either.
                if (result.transportError()) return screen->toast(BaseScreen::kNetworkFailure);
                if (!first) return screen->toast(result.failureText("示范处方暂时无法查看"));
                // The stack is asked for again instead of capturing the pointer from the tap,
                // since the screen may have left its stack in the meantime.
                if (auto* stack = screen->navigationController())
                    openPrescription(*stack, PrescriptionReport::ofRow(HandleHRSQL::HRSQLInitDictionaryUseHRInfo(*first)));
            });
    }
};

}  // namespace

// The object is built on the first call, and every later call returns the same one, so references
// to it stay valid until the program exits.
Doors& implementation() {
    static FeatureDoors doors;
    return doors;
}

// Run this at start-up, before screens go through installed(), as show() does to open a lab sheet.
void installDoors() {
    install(implementation());
}

}  // namespace clinical_doors
