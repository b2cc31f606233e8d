#include "reports/archive/LoginAccount_ReportList.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "reports/archive/HReportSql3.h"
#include "reports/archive/HRUpdateTimeManager.h"
#include "reports/archive/HandleHRSQL.h"
#include "reports/archive/PhysicalReportManager.h"
#include "services/ClientXMLObject.h"
#include "services/ServiceReply.h"

namespace {

using Field = std::pair<std::size_t, const char*>;

// Lab sheet, medical record and prescription record keys per row field.
constexpr Field kChemical[] = {
    {HRInfo::kHYBH, "HYBH"}, {HRInfo::kYYBH, "YYBH"},   {HRInfo::kBGBH, "JYH"},    {HRInfo::kYYMC, "YYMC"},
    {HRInfo::kTJRQ, "JYSJ"}, {HRInfo::kJCYS, "JYYS"},   {HRInfo::kCXMM, "CXMM"},   {HRInfo::kTJDW, "SJKS"},
    {HRInfo::kXM, "XM"},     {HRInfo::kXB, "XB"},       {HRInfo::kNL, "NL"},       {HRInfo::kYYDH, "YYDH"},
    {HRInfo::kFMDZ, "FMIF"}, {HRInfo::kSCSJ, "SCSJ"},   {HRInfo::kYLZD1, "YYJKDZ"}, {HRInfo::kYLZD2, "BGZSF"},
    {HRInfo::kYLZD3, "JYDH"}, {HRInfo::kYLZD5, "CYBH"}};
constexpr Field kMedical[] = {
    {HRInfo::kHYBH, "HYBH"}, {HRInfo::kYYBH, "YYBH"},   {HRInfo::kBGBH, "MZBH"},   {HRInfo::kYYMC, "YYMC"},
    {HRInfo::kTJRQ, "BLRQ"}, {HRInfo::kJCYS, "YS"},     {HRInfo::kCXMM, "CXMM"},   {HRInfo::kTJDW, "KSMC"},
    {HRInfo::kXM, "XM"},     {HRInfo::kXB, "XB"},       {HRInfo::kNL, "NL"},       {HRInfo::kYYDH, "YYDH"},
    {HRInfo::kFMDZ, "FMIF"}, {HRInfo::kSCSJ, "SCSJ"},   {HRInfo::kYLZD1, "YYJKDZ"}, {HRInfo::kYLZD2, "BGZSF"},
    {HRInfo::kYLZD3, "JZBH"}, {HRInfo::kYLZD5, "CYBH"}};
constexpr Field kRecipel[] = {
    {HRInfo::kHYBH, "HYBH"}, {HRInfo::kYYBH, "YYBH"},   {HRInfo::kBGBH, "CFBH"},   {HRInfo::kYYMC, "YYMC"},
    {HRInfo::kTJRQ, "CFRQ"}, {HRInfo::kJCYS, "YS"},     {HRInfo::kCXMM, "CXMM"},   {HRInfo::kTJDW, "KB"},
    {HRInfo::kXM, "XM"},     {HRInfo::kXB, "XB"},       {HRInfo::kNL, "NL"},       {HRInfo::kYYDH, "ZD"},
    {HRInfo::kFMDZ, "FMIF"}, {HRInfo::kSCSJ, "SCSJ"},   {HRInfo::kYLZD1, "YYJKDZ"}, {HRInfo::kYLZD2, "BGZSF"},
    {HRInfo::kYLZD3, "JZBH"}, {HRInfo::kYLZD5, "CYBH"}};

template <std::size_t N>
HRInfo mapRecord(const pf::Value& record, const Field (&fields)[N], const char* kind) {
    HRInfo row;
    for (const auto& [field, key] : fields) row.setField(field, record.text(key));
    row.setYLZD4(std::string(kind));
    return row;
}

std::function<void(LoginAccount_ReportList::Stage)>& stageObserver() {
    static std::function<void(LoginAccount_ReportList::Stage)> observer;
    return observer;
}

void reached(LoginAccount_ReportList::Stage stage) {
    if (stageObserver()) stageObserver()(stage);
}

enum class ListKind { Exam, Gene, Chemical, Medical, Recipel, TypedIn };
struct ListLayout {
    const char* list;
    const char* record;
    ListKind kind;
};
constexpr ListLayout kLists[] = {{"ListRepTJ", "RepInfo", ListKind::Exam},       {"ListRepJYBG", "RepInfo", ListKind::Gene},
                                 {"ListJYD", "JYDInfo", ListKind::Chemical},     {"ListDZBL", "DZBLInfo", ListKind::Medical},
                                 {"ListCF", "DA_CF_CFXX", ListKind::Recipel},    {"modelList", "TJ_TJBG_LR", ListKind::TypedIn}};

// The records of one list: absent when the reply does not carry the list; an empty list
// for an empty list element; false when the list is not made of record dictionaries.
bool recordsOf(const pf::Value& reply, const ListLayout& layout, std::optional<pf::Array>* out) {
    const pf::Value* list = reply.get(layout.list);
    if (!list) return true;
    if (list->isString() && list->string()->empty()) {
        *out = pf::Array{};
        return true;
    }
    if (!list->isDict()) return false;
    const pf::Value* records = list->get(layout.record);
    pf::Array found;
    if (!records) {
        // Other elements beside no record of the expected name: a list of none.
    } else if (records->isDict()) {
        found.push_back(*records);
    } else if (records->isArray()) {
        for (const pf::Value& record : *records->array()) {
            if (!record.isDict()) return false;
            found.push_back(record);
        }
    } else if (!(records->isString() && records->string()->empty())) {
        return false;
    }
    *out = std::move(found);
    return true;
}

HRInfo typedInRow(const pf::Value& record) {
    HRInfo row;
    const auto kind = record.text("BGLX");
    const bool photographed = record.text("LB") == std::optional<std::string>("图片");
    row.setBGBH(record.text("TJPH"));
    row.setYYMC(record.text("TJYY"));
    row.setTJDW(record.text("TJYY"));
    row.setTJRQ(record.text("TJRQ"));
    row.setXM(record.text("XM"));
    row.setXB(record.text("XB"));
    row.setNL(record.text("TJNL"));
    row.setSCSJ(record.text("SCSJ"));
    row.setCXMM(kind);
    row.setYLZD4(photographed ? std::string("图片报告") : (kind && !kind->empty() ? *kind : std::string("文本报告")));
    row.setYLZD5(record.text("CYBH"));
    return row;
}

PhysicalReportManager::Report typedInHead(const pf::Value& record, const std::optional<std::string>& account) {
    auto head = std::make_shared<PersonPhysicalReportInfo>();
    const auto kind = record.text("BGLX");
    head->setReportId(record.text("TJPH"));
    head->setPersonId(record.text("CYBH"));
    head->setReportHYBH(account);
    head->setReportType(record.text("LB") == std::optional<std::string>("图片") ? 2
                        : (!kind || kind->empty() || *kind == "体检报告") ? 1
                                                                          : 3);
    head->setPhysicalDate(record.text("TJRQ"));
    head->setMedicalInstitutions(record.text("TJYY"));
    return head;
}

}  // namespace

HRInfo LoginAccount_ReportList::sortDataForChemicalList(const pf::Value& record) {
    return mapRecord(record, kChemical, "检验单");
}

HRInfo LoginAccount_ReportList::sortDataForMedicalList(const pf::Value& record) {
    return mapRecord(record, kMedical, "电子病历");
}

HRInfo LoginAccount_ReportList::sortDataForRecipel(const pf::Value& record) {
    return mapRecord(record, kRecipel, "门诊处方");
}

void LoginAccount_ReportList::setStageObserver(std::function<void(Stage)> observer) {
    stageObserver() = std::move(observer);
}

bool LoginAccount_ReportList::requestMySelfReportListWithHYBH(const Text& HYBH, const Text& CYBH, const Text& C_HYBH,
                                                              std::int64_t SelectMemberTags) {
    const auto reply = ClientXMLObject::clientxmlObject().Personal_Get_ReportList_WithHYBH(HYBH, CYBH, C_HYBH);
    if (!reply) return false;
    return sortReportListWithReturnDict(*reply, HYBH, CYBH, C_HYBH, SelectMemberTags);
}

bool LoginAccount_ReportList::sortReportListWithReturnDict(const pf::Value& reply, const Text& HYBH, const Text& CYBH,
                                                           const Text&, std::int64_t SelectMemberTags) {
    if (!reply.isDict() || !ServiceReply::isSuccess(reply.get("Status")) || !HYBH || HYBH->empty()) return false;

    // Read the whole reply first: a list that is not made of records refuses all of it.
    std::optional<pf::Array> lists[std::size(kLists)];
    for (std::size_t i = 0; i < std::size(kLists); ++i)
        if (!recordsOf(reply, kLists[i], &lists[i])) {
            pf::Log::write("GetReportList reply refused: list " + std::string(kLists[i].list) + " is malformed");
            return false;
        }

    std::vector<HRInfo> rows;
    std::vector<PhysicalReportManager::Report> heads;
    pf::Array combined;
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
        if (!lists[i]) continue;
        for (const pf::Value& record : *lists[i]) {
            combined.push_back(record);
            HRInfo row;
            switch (kLists[i].kind) {
                case ListKind::Exam: row = HandleHRSQL::HRSQLInitHRInfoUseDictionary(record); break;
                case ListKind::Gene:
                    row = HandleHRSQL::HRSQLInitHRInfoUseDictionary(record);
                    row.setYLZD4(std::string("基因报告"));
                    break;
                case ListKind::Chemical: row = sortDataForChemicalList(record); break;
                case ListKind::Medical: row = sortDataForMedicalList(record); break;
                case ListKind::Recipel: row = sortDataForRecipel(record); break;
                case ListKind::TypedIn:
                    row = typedInRow(record);
                    heads.push_back(typedInHead(record, HYBH));
                    break;
            }
            // Rows belong to the account being synchronised, whatever the record says.
            row.setHYBH(HYBH);
            if (!row.YLZD5()) row.setYLZD5(CYBH);
            rows.push_back(std::move(row));
        }
    }
    const std::optional<pf::Array>& examList = lists[0];
    const std::optional<pf::Array>& typedInList = lists[std::size(kLists) - 1];

    HReportSql3& table = HReportSql3::hReportSaveSql3();
    const bool written = table.performInTransaction([&] {
        if (table.upsertHRInfos(rows) != 0) return false;
        if (SelectMemberTags == 0 && examList) table.deleteSqliteReportWithCYBH(CYBH, HYBH, combined);
        return true;
    });
    if (!written) return false;
    reached(Stage::ReportTableWritten);

    if (typedInList) {
        if (!heads.empty() && !PhysicalReportManager::sharedManager().storeReportHeads(heads)) return false;
        table.deleteTheTrashyReportWithCYBH(CYBH, HYBH, *typedInList);
    }
    reached(Stage::TypedInReportsWritten);

    HRUpdateTimeManager::sharedManager().stampMemberUpdateTimeWithMemberTag(SelectMemberTags);
    return true;
}
