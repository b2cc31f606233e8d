/*
 * Turns the service replies about gene reports, prescriptions, medical records and lab sheets into
 * typed rows and structs. Each call passes its arguments to one of three shared services and wraps
 * the caller's callback with readingInto and a reader, so the caller receives a ServiceResult of
 * the typed value. The readers work from the reply alone, which lets readLabSheet serve a cached
 * reply as well. A part absent from the reply mostly leaves its field empty, not an error.
 */
#include "reports/clinical/ClinicalCalls.h"

#include <utility>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Text.h"
#include "records/ClinicalRows.h"
#include "records/HandleHRSQL.h"
#include "reports/clinical/EMRTimeline.h"
#include "services/HealthNetworkService.h"
#include "services/NewsListNetWorkService.h"
#include "services/TxtReportNetService.h"

namespace clinical_calls {


namespace {

// The records under list > record made into rows (entries that are not objects left out).
Rows rowsOf(const pf::Value& reply, const char* list, const char* record, HRInfo (*row)(const pf::Value&)) {
    // The rows keep the reply's order, but their positions can differ from it once an entry has
    // been left out.
    Rows rows;
    for (const pf::Value& found : HealthNetworkService::recordsOf(reply, list, record))
        if (found.isDict()) rows.push_back(row(found));
    return rows;
}

HRInfo geneRow(const pf::Value& record) {
    HRInfo row = HandleHRSQL::HRSQLInitHRInfoUseDictionary(record);
    // Set after the record has been read, so this fixed kind wins over anything the record put in
    // the same field.
    row.setYLZD4(std::string("基因报告"));
    return row;
}

Rows geneRows(const pf::Value& reply) { return rowsOf(reply, "RepList", "RepInfo", geneRow); }

struct SheetStatus {
    // Optional, so that a status without a message can be told from one that carries text.
    std::optional<std::string> ReturnMsg;
    template <class Fill>
    void fields(const Fill& fill) { fill("ReturnMsg", ReturnMsg); }
};


HealthNetworkService& health() { return HealthNetworkService::shareHealthNetworkService(); }
TxtReportNetService& reports() { return TxtReportNetService::shareTxtReportNetworkService(); }
NewsListNetWorkService& partner() { return NewsListNetWorkService::shareNewsListNetWorkService(); }

}  // namespace

// Gathers three separate answers from one reply: the rows to store, the server's message, and
// whether the list held anything, with the first sheet's keys for opening it.
LabSheetsFound readLabSheets(const pf::Value& reply) {
    LabSheetsFound found;
    const pf::Array sheets = HealthNetworkService::recordsOf(reply, "ModelList", "JYDInfo");
    // The count of entries is an upper bound for the rows, since entries that are not objects are
    // skipped.
    found.rows.reserve(sheets.size());
    for (const pf::Value& sheet : sheets)
        if (sheet.isDict()) found.rows.push_back(clinical_rows::sortDataForChemicalList(sheet));
    if (const pf::Value* status = reply.get("Status"))
        found.message = KeyValueFiller::fill<SheetStatus>(*status).ReturnMsg;
    const pf::Value* list = reply.get("ModelList");
    // A non-empty object, array or text counts as listed. A missing ModelList, an empty one of
    // these three or a value of another type, such as a number, does not.
    found.listed = list && ((list->dict() && !list->dict()->empty()) || (list->array() && !list->array()->empty()) ||
                            (list->string() && !list->string()->empty()));
    // Taken from the first entry of the reply itself, not from the converted rows, and left at its
    // defaults when there are no entries.
    if (!sheets.empty()) found.first = KeyValueFiller::fill<LabSheetsFound::Sheet>(sheets.front());
    return found;
}

PartnerReply readPartner(const pf::Value& reply) {
    PartnerReply read;
    const pf::Value* status = reply.get("Status");
    // The status may come as a number or as text, so 200 and "200" both pass; other types are
    // turned away before intValue is asked.
    read.found200 = status && (status->isNumber() || status->string()) && status->intValue() == 200;
    const pf::Value* data = reply.get("Data");
    const pf::Array* list = data ? data->array() : nullptr;
    // Only the first entry is used. A status of 200 with an empty list still leaves found200 true
    // and item at its default, so a caller can tell "answered, but nothing there" from another
    // status.
    if (read.found200 && list && !list->empty() && list->front().isDict()) read.item = list->front();
    return read;
}

LabSheet readLabSheet(const pf::Value& reply) {
    LabSheet sheet;
    // The whole reply is kept beside the parts read from it, because the detail screen writes it
    // to the cache and later reads it back through this function.
    sheet.reply = reply;
    if (const pf::Value* base = reply.get("JYDBase")) sheet.base = *base;
    // Without a JYDBase this refers to a default value, and each header text falls back to "".
    const pf::Value& base = sheet.base;
    sheet.head = {base.text("BRXB").value_or(""), base.text("BRXM").value_or(""), base.text("JYYS").value_or(""),
                  base.text("NL").value_or(""), base.text("SJSJ").value_or("")};
    // Cuts the time off the day: with ten characters before the "T", the index is 10 and those ten
    // remain. A text without a "T" stays whole.
    if (auto t = pf::Text::utf16IndexOf(sheet.head.day, "T")) sheet.head.day = pf::Text::utf16SubstringTo(sheet.head.day, *t);
    if (const pf::Value* detail = reply.get("JYDdetail")) sheet.detail = *detail;
    // description() also turns a kind that is not text into text. The null check keeps a null kind
    // empty, where its description might otherwise be displayed.
    if (const pf::Value* kind = sheet.base.get("YBLX"); kind && !kind->isNull()) sheet.kind = kind->description();
    // A sheet with a single item may carry it as a bare object instead of a list, so that object
    // is wrapped into a list of one. Any other type leaves the items empty.
    if (const pf::Value* items = sheet.detail.get("JYDDetailInfo")) {
        if (const pf::Array* list = items->array()) sheet.items = LabSheetItem::listOf(*list);
        else if (items->isDict()) sheet.items = LabSheetItem::listOf(pf::Array{*items});
    }
    return sheet;
}

// The key here is "modelList" with a small m, unlike the "ModelList" of the lab sheets. `records`
// keeps every entry while `rows` takes only the objects, so an index into one need not fit the
// other.
MedicalRecords readMedicalRecords(const pf::Value& reply) {
    MedicalRecords read;
    if (const pf::Value* list = reply.isDict() ? reply.get("modelList") : nullptr) {
        read.list = *list;
        read.records = EMRTimeline::recordsOfList(*list);
        for (const pf::Value& record : read.records)
            if (record.isDict()) read.rows.push_back(clinical_rows::sortDataForMedicalList(record));
    }
    return read;
}

VisitEntries readVisitEntries(const pf::Value& reply) {
    VisitEntries read = KeyValueFiller::fill<VisitEntries>(reply);
    // The rows are set after the fill, which produces the whole struct and would replace them if
    // it came later.
    read.rows = EMRDetailModel::itemRows(reply);
    return read;
}

void relateGeneReports(const std::string& HYBH, const std::string& YYBH, const std::string& CXZH,
                       const std::string& CXMM, ServiceCallback<Rows> done) {
    reports().relateGeneReportListWithHYBH(HYBH, YYBH, CXZH, CXMM, readingInto(std::move(done), geneRows));
}

void geneReportsByName(const std::string& HYBH, const std::string& mobile, const std::string& name,
                       ServiceCallback<Rows> done) {
    reports().getGeneReportListWithHYBH(HYBH, mobile, name, std::string(), readingInto(std::move(done), geneRows));
}

// All four keys are plain strings and the hospital comes last here, while relateGeneReports and
// labSheetsByAccount take it second; swapped arguments would still compile.
void prescriptions(const std::string& HYBH, const std::string& CXZH, const std::string& CXMM,
                   const std::string& YYBH, ServiceCallback<Rows> done) {
    health().getCFxxByHYBH(HYBH, CXZH, CXMM, YYBH, readingInto(std::move(done), [](const pf::Value& reply) {
        return rowsOf(reply, "CFXXList", "DA_CF_CFXX", clinical_rows::sortDataForRecipel);
    }));
}

void medicalRecords(const std::string& HYBH, const std::string& CXZH, const std::string& CXMM,
                    const std::string& YYBH, ServiceCallback<MedicalRecords> done) {
    health().getDZBLlISTByHYBH(HYBH, CXZH, CXMM, YYBH, readingInto(std::move(done), readMedicalRecords));
}

// Shares its reader with labSheetsByName, so sheetsFound can judge the replies of both searches.
void labSheetsByAccount(const std::string& HYBH, const std::string& YYBH, const std::string& CXZH,
                        const std::string& password, ServiceCallback<LabSheetsFound> done) {
    reports().GetChemicalTestDetailWithHYBH(HYBH, YYBH, CXZH, password, readingInto(std::move(done), readLabSheets));
}

// The mobile number comes before the account here, the reverse of geneReportsByName.
void labSheetsByName(const std::string& mobile, const std::string& HYBH, const std::string& name,
                     ServiceCallback<LabSheetsFound> done) {
    reports().getChemicalListWithTele(mobile, HYBH, name, std::string(), readingInto(std::move(done), readLabSheets));
}

void labSheet(const std::string& HYBH, const std::string& YYBH, const std::string& JYDH, const std::string& CXMM,
              ServiceCallback<LabSheet> done) {
    reports().GetDeTailForChemicalWithHYBH(HYBH, YYBH, JYDH, CXMM, readingInto(std::move(done), readLabSheet));
}

void visitEntries(const std::string& HYBH, const std::string& YYBH, const std::string& JZBH,
                  const std::string& CXMM, ServiceCallback<VisitEntries> done) {
    health().queryDZBLItemsWithHYBH(HYBH, YYBH, JZBH, CXMM, readingInto(std::move(done), readVisitEntries));
}

void prescriptionMedicines(const std::string& HYBH, const std::string& CFBH, const std::string& YYBH,
                           const std::string& CXMM, ServiceCallback<PrescriptionMedicines> done) {
    health().getCFXXDetailWithHYBH(HYBH, CFBH, YYBH, CXMM, readingInto(std::move(done), [](const pf::Value& reply) {
        PrescriptionMedicines read;
        // A YPXXList that is missing or not an object leaves both the list and the medicines
        // empty, and the caller still gets a result.
        if (const pf::Value* list = reply.get("YPXXList"); list && list->isDict()) {
            read.list = *list;
            read.medicines = RecipelModel::medicinesOfList(*list);
        }
        return read;
    }));
}

void partnerVisits(const std::string& mobile, const std::string& name, ServiceCallback<std::vector<PartnerVisit>> done) {
    health().getDZBLListForQinglangWithSJHM(mobile, name, readingInto(std::move(done), [](const pf::Value& reply) {
        // Unlike rowsOf, nothing is filtered here, so there are as many visits as entries.
        std::vector<PartnerVisit> visits;
        // Every entry is a visit, as the search sent them.
        for (const pf::Value& entry : HealthNetworkService::recordsOf(reply, "Items", "DZBLLSHInfo"))
            visits.push_back(KeyValueFiller::fill<PartnerVisit>(entry));
        return visits;
    }));
}

// The visit supplies all three keys, in the same order as for partnerPrescription, and both
// replies go through readPartner and its test for 200.
void partnerMedicalRecord(const PartnerVisit& visit, ServiceCallback<PartnerReply> done) {
    partner().DZBLDeatailForQinglanWithZHID(visit.JGBH, visit.BLLSH, visit.HZBH, readingInto(std::move(done), readPartner));
}

void partnerPrescription(const PartnerVisit& visit, ServiceCallback<PartnerReply> done) {
    partner().MZCFDetailForQinglanWithZHID(visit.JGBH, visit.BLLSH, visit.HZBH, readingInto(std::move(done), readPartner));
}

void partnerMedicines(const std::string& ZHID, const std::string& MZBH, const std::string& CFBH,
                      ServiceCallback<std::vector<MedicineModel>> done) {
    partner().YPXXDetailForQinglanWithZHID(ZHID, MZBH, CFBH, readingInto(std::move(done), [](const pf::Value& reply) {
        const pf::Value* data = reply.get("Data");
        const pf::Array* entries = data ? data->array() : nullptr;
        // Data that is missing or not a list gives an empty list of medicines. The reply's Status
        // is not consulted here, unlike in readPartner.
        return entries ? RecipelModel::medicinesOf(*entries) : std::vector<MedicineModel>{};
    }));
}

}  // namespace clinical_calls
