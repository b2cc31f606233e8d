#include "reports/archive/LoginAccount_ReportList.h"

#include <memory>
#include <string_view>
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
HRInfo::Views mapRecord(const pf::Value& record, const Field (&fields)[N], std::string_view kind, RecordTexts& texts) {
    HRInfo::Views row;
    for (const auto& [field, key] : fields) row[field] = texts.get(record, key);
    row[HRInfo::kYLZD4] = kind;
    return row;
}

constexpr std::string_view kChemicalKind = "检验单";
constexpr std::string_view kMedicalKind = "电子病历";
constexpr std::string_view kRecipelKind = "门诊处方";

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

HRInfo::Views typedInRow(const pf::Value& record, RecordTexts& texts) {
    HRInfo::Views row;
    const auto kind = texts.get(record, "BGLX");
    const bool photographed = texts.get(record, "LB") == std::optional<std::string_view>("图片");
    row[HRInfo::kBGBH] = texts.get(record, "TJPH");
    row[HRInfo::kYYMC] = texts.get(record, "TJYY");
    row[HRInfo::kTJDW] = row[HRInfo::kYYMC];
    row[HRInfo::kTJRQ] = texts.get(record, "TJRQ");
    row[HRInfo::kXM] = texts.get(record, "XM");
    row[HRInfo::kXB] = texts.get(record, "XB");
    row[HRInfo::kNL] = texts.get(record, "TJNL");
    row[HRInfo::kSCSJ] = texts.get(record, "SCSJ");
    row[HRInfo::kCXMM] = kind;
    row[HRInfo::kYLZD4] = photographed ? "图片报告" : (kind && !kind->empty() ? *kind : "文本报告");
    row[HRInfo::kYLZD5] = texts.get(record, "CYBH");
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
    RecordTexts texts;
    return HRInfo::fromViews(mapRecord(record, kChemical, kChemicalKind, texts));
}

HRInfo LoginAccount_ReportList::sortDataForMedicalList(const pf::Value& record) {
    RecordTexts texts;
    return HRInfo::fromViews(mapRecord(record, kMedical, kMedicalKind, texts));
}

HRInfo LoginAccount_ReportList::sortDataForRecipel(const pf::Value& record) {
    RecordTexts texts;
    return HRInfo::fromViews(mapRecord(record, kRecipel, kRecipelKind, texts));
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
    // A reply with rows left out stores what it holds and deletes nothing it does not list.
    const bool complete = !ServiceReply::hasRowsLeftOut(reply);

    // Read the whole reply first: a list that is not made of records refuses all of it.
    std::optional<pf::Array> lists[std::size(kLists)];
    for (std::size_t i = 0; i < std::size(kLists); ++i)
        if (!recordsOf(reply, kLists[i], &lists[i])) {
            pf::Log::write("GetReportList reply refused: list " + std::string(kLists[i].list) + " is malformed");
            return false;
        }

    // The rows view the reply's texts (and the account and member numbers) where they are.
    std::size_t total = 0;
    for (const auto& list : lists) total += list ? list->size() : 0;
    RecordTexts texts;
    std::vector<HRInfo::Views> rows;
    rows.reserve(total);
    std::vector<PhysicalReportManager::Report> heads;
    pf::Array combined;
    combined.reserve(total);
    const std::optional<std::string_view> member = CYBH ? std::optional<std::string_view>(*CYBH) : std::nullopt;
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
        if (!lists[i]) continue;
        for (const pf::Value& record : *lists[i]) {
            combined.push_back(record);
            HRInfo::Views& row = rows.emplace_back();
            switch (kLists[i].kind) {
                case ListKind::Exam: row = HandleHRSQL::HRSQLViewsOfDictionary(record, texts); break;
                case ListKind::Gene:
                    row = HandleHRSQL::HRSQLViewsOfDictionary(record, texts);
                    row[HRInfo::kYLZD4] = "基因报告";
                    break;
                case ListKind::Chemical: row = mapRecord(record, kChemical, kChemicalKind, texts); break;
                case ListKind::Medical: row = mapRecord(record, kMedical, kMedicalKind, texts); break;
                case ListKind::Recipel: row = mapRecord(record, kRecipel, kRecipelKind, texts); break;
                case ListKind::TypedIn:
                    row = typedInRow(record, texts);
                    heads.push_back(typedInHead(record, HYBH));
                    break;
            }
            // Rows belong to the account being synchronised, whatever the record says.
            row[HRInfo::kHYBH] = *HYBH;
            if (!row[HRInfo::kYLZD5]) row[HRInfo::kYLZD5] = member;
        }
    }
    const std::optional<pf::Array>& examList = lists[0];
    const std::optional<pf::Array>& typedInList = lists[std::size(kLists) - 1];

    HReportSql3& table = HReportSql3::hReportSaveSql3();
    const bool written = table.performInTransaction(
        [&] {
            if (table.upsertRows(rows) != 0) return false;
            if (SelectMemberTags == 0 && examList && complete) table.deleteSqliteReportWithCYBH(CYBH, HYBH, combined);
            return true;
        },
        HReportSql3::storedSize(rows));
    if (!written) return false;
    reached(Stage::ReportTableWritten);

    if (typedInList) {
        // Storing the heads reads the member's stored heads along, for the stale check.
        std::optional<std::vector<PhysicalReportManager::Report>> held;
        if (!heads.empty() && !PhysicalReportManager::sharedManager().storeReportHeads(heads, CYBH, HYBH, &held))
            return false;
        if (complete && held) table.deleteTheTrashyReportWithCYBH(HYBH, *typedInList, *held);
        else if (complete) table.deleteTheTrashyReportWithCYBH(CYBH, HYBH, *typedInList);
    }
    reached(Stage::TypedInReportsWritten);

    HRUpdateTimeManager::sharedManager().stampMemberUpdateTimeWithMemberTag(SelectMemberTags);
    return true;
}
