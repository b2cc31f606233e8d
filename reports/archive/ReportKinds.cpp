/*
 * Holds the table that ties a report's kind text to its look, its screen, its deletion and its
 * server list. of finds the table row for a text and has an answer for every text; iconOf builds
 * on it and adds the detour for photographed reports. The open functions are the table's link to
 * other features: each takes from the opened row just what its door needs, be it the whole
 * dictionary, single texts or the stored report.
 */
#include "reports/archive/ReportKinds.h"

#include "records/ClinicalRows.h"
#include "records/HandleHRSQL.h"
#include "records/ReportRow.h"
#include "reports/archive/ReportHomeModel.h"
#include "doors/ClinicalDoors.h"
#include "doors/EntryDoors.h"
#include "doors/ReadingDoors.h"

namespace {

// The hospital report, gene report and prescription doors take records read from the row's
// dictionary as it reads back (a text the row lacks stays absent).
void openHospitalReport(pf::NavigationController& nav, const ReportOpening& o) {
    reading_doors::installed().openHospitalReport(nav, HandleHRSQL::HRSQLInitHRInfoUseDictionary(pf::Value(o.row.report())));
}

void openGeneReport(pf::NavigationController& nav, const ReportOpening& o) {
    clinical_doors::installed().openGeneReport(nav, GeneReportRow::of(o.row.report()));
}

void openLabSheet(pf::NavigationController& nav, const ReportOpening& o) {
    // The door takes single texts, so one the row lacks arrives as "" here, not as absent.
    clinical_doors::installed().openLabSheet(nav, o.row.string("HYBH"), o.row.string("YYBH"), o.row.string("BGBH"),
                                             o.row.string("CXMM"));
}

void openMedicalRecord(pf::NavigationController& nav, const ReportOpening& o) {
    // CXMM stands before BGBH here, the reverse of the lab sheet door. All are strings, so the
    // compiler would not notice a swap.
    clinical_doors::installed().openMedicalRecord(nav, o.row.string("HYBH"), o.row.string("YYBH"),
                                                  o.row.string("CXMM"), o.row.string("BGBH"), o.row.string("YYJKDZ"));
}

void openPrescription(pf::NavigationController& nav, const ReportOpening& o) {
    clinical_doors::installed().openPrescription(nav, PrescriptionReport::ofRow(o.row.report()));
}

void openTypedIn(pf::NavigationController& nav, const ReportOpening& o) {
    // The stored report is fetched by this call, at the moment of opening. The account passed is
    // the opening's owner, not the row's own HYBH.
    reading_doors::installed().openTypedReport(nav, o.owner, o.row.string("BGBH"), o.storedReport());
}

void openFixedItem(pf::NavigationController& nav, const ReportOpening& o) {
    entry_doors::installed().openFixedItemReport(nav, o.storedReport(), o.row.string("YLZD4"));
}

void openPhotographed(pf::NavigationController& nav, const ReportOpening& o) {
    entry_doors::installed().openPhotoReport(nav, o.storedReport(), o.row.string("YLZD4"));
}

constexpr const char* kHospitalBadge = "AddHealthReport1";
constexpr const char* kTypedInBadge = "TxtReportInput";
constexpr const char* kPhotoBadge = "ReportImageIcons";
constexpr const char* kExamIcon = "report_type_for_healthreport";
constexpr const char* kLabSheetIcon = "report_type_for_checklist";
// Shown for a photographed report whose chosen kind lends it no icon.
constexpr const char* kOtherIcon = "report_type_for_other";

using D = ReportDeletion;
using A = ReportArrival;

// text, icon, filed as, photo icon, badge, entered place, open, deletion, deleted as, list, record, arrival, fields
const ReportKind kKinds[] = {
    {"", kExamIcon, "体检报告", false, kHospitalBadge, false, openHospitalReport, D::Hospital, "", "ListRepTJ", "RepInfo",
     A::HospitalExam, {}},
    {"基因报告", "report_type_for_gene", "基因报告", true, kHospitalBadge, false, openGeneReport, D::Hospital, "",
     "ListRepJYBG", "RepInfo", A::HospitalExam, {}},
    {"检验单", kLabSheetIcon, "检验单", false, kHospitalBadge, false, openLabSheet, D::LabSheet, "", "ListJYD", "JYDInfo",
     A::Fields, clinical_rows::kLabSheetFields},
    {"电子病历", "report_type_for_medicalrecord", "电子病历", true, kHospitalBadge, false, openMedicalRecord,
     D::MedicalRecord, "", "ListDZBL", "DZBLInfo", A::Fields, clinical_rows::kMedicalRecordFields},
    {"门诊处方", "report_type_for_Prescription", "门诊处方", true, kHospitalBadge, false, openPrescription,
     D::Prescription, "", "ListCF", "DA_CF_CFXX", A::Fields, clinical_rows::kPrescriptionFields},
    // The typed-in list brings every kind a member types in or photographs.
    {"体检报告", kExamIcon, "体检报告", true, kTypedInBadge, true, openTypedIn, D::TypedIn, "体检报告", "modelList",
     "TJ_TJBG_LR", A::TypedIn, {}},
    {"化验单", kLabSheetIcon, "检验单", true, kTypedInBadge, true, openTypedIn, D::TypedIn, "化验单", "", "",
     A::WithAnother, {}},
    {"文本报告", "", "文本报告", false, kHospitalBadge, false, openFixedItem, D::TypedIn, "体检报告", "", "",
     A::WithAnother, {}},
    {"其他", "", "其他", false, kHospitalBadge, false, openTypedIn, D::TypedIn, "体检报告", "", "", A::WithAnother, {}},
    {"图片报告", "", "图片报告", false, kPhotoBadge, true, openPhotographed, D::Photo, "图片报告", "", "",
     A::WithAnother, {}},
};

// Any other kind text a hospital files a report under.
const ReportKind kOtherHospitalKind = {"", "", "", false, kHospitalBadge, false, openHospitalReport, D::Hospital, "",
                                       "", "", A::WithAnother, {}};

}  // namespace

// The span looks at a table that lives as long as the program, so it may be kept.
std::span<const ReportKind> ReportKinds::all() { return kKinds; }

const ReportKind& ReportKinds::of(std::string_view text) {
    // Must come before the search: "(null)" and "<null>" match no text in the table. It also fixes
    // the hospital exam report as the first row; putting another kind there would change what
    // blank rows open and how they are deleted.
    if (report_row::isBlankKind(std::string(text))) return kKinds[0];
    // The texts in the table differ from one another, so order does not decide the match. "体检报告"
    // finds the typed-in report, not the hospital exam, although both are filed under that word.
    for (const ReportKind& kind : kKinds)
        if (kind.text == text) return kind;
    // A reference to the one shared fallback, which iconOf recognises by its address.
    return kOtherHospitalKind;
}

std::pair<std::string, std::string> ReportKinds::iconOf(const ReportHomeRow& row) {
    const std::string kindText(row.text("YLZD4"));
    // Only the "图片报告" row is deleted as a photo, so this test picks out exactly the photographed
    // reports. Their own kind says nothing of the content; the member's choice is in CXMM.
    if (of(kindText).deletion == D::Photo) {
        const std::string chosen(row.text("CXMM"));
        const ReportKind& filed = of(chosen);
        // A photograph chosen as "化验单" gets the lab sheet icon and is filed under "检验单".
        if (filed.photoIcon) return {std::string(filed.icon), std::string(filed.filedAs)};
        // Kinds without photoIcon, unknown ones and an empty choice end here, filed under the
        // chosen text itself: "检验单" gets the general icon yet is still filed as "检验单".
        return {kOtherIcon, chosen};
    }
    const ReportKind& kind = of(kindText);
    // Compared by address because the fallback's text is "", the same as the hospital exam's. The
    // row's own text is returned, so a tap on the kind still gathers the rows that share it.
    if (&kind == &kOtherHospitalKind) return {"", kindText};
    return {std::string(kind.icon), std::string(kind.filedAs)};
}
