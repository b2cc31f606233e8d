#include "reports/archive/LoginAccount_ReportList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "records/HReportSql3.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HandleHRSQL.h"
#include "records/PhysicalReportManager.h"
#include "reports/archive/ReportKinds.h"
#include "services/ClientXMLObject.h"
#include "services/ServiceReply.h"

namespace {

HRInfo::Views mapRecord(const pf::Value& record, std::span<const ReportField> fields, std::string_view kind,
                        RecordTexts& texts) {
    HRInfo::Views row;
    for (const auto& [field, key] : fields) row[field] = texts.get(record, key);
    row[HRInfo::kYLZD4] = kind;
    return row;
}

// Rows mapped and written at a time by the synchronisation.
constexpr std::size_t kRowsPerSlice = 1000;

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

// The kinds whose rows arrive in a list of their own, in the table's order.
std::vector<const ReportKind*> listedKinds() {
    std::vector<const ReportKind*> kinds;
    for (const ReportKind& kind : ReportKinds::all())
        if (kind.arrival != ReportArrival::WithAnother) kinds.push_back(&kind);
    return kinds;
}

// The records of one list: absent when the reply does not carry the list; an empty list
// for an empty list element; false when the list is not made of record dictionaries.
bool recordsOf(const pf::Value& reply, const ReportKind& layout, std::optional<pf::Array>* out) {
    const pf::Value* list = reply.get(std::string(layout.list));
    if (!list) return true;
    if (list->isString() && list->string()->empty()) {
        *out = pf::Array{};
        return true;
    }
    if (!list->isDict()) return false;
    const pf::Value* records = list->get(std::string(layout.record));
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
    return HRInfo::fromViews(mapRecord(record, ReportKinds::of(kChemicalKind).fields, kChemicalKind, texts));
}

HRInfo LoginAccount_ReportList::sortDataForMedicalList(const pf::Value& record) {
    RecordTexts texts;
    return HRInfo::fromViews(mapRecord(record, ReportKinds::of(kMedicalKind).fields, kMedicalKind, texts));
}

HRInfo LoginAccount_ReportList::sortDataForRecipel(const pf::Value& record) {
    RecordTexts texts;
    return HRInfo::fromViews(mapRecord(record, ReportKinds::of(kRecipelKind).fields, kRecipelKind, texts));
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
    const std::vector<const ReportKind*> kinds = listedKinds();
    std::vector<std::optional<pf::Array>> lists(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (!recordsOf(reply, *kinds[i], &lists[i])) {
            pf::Log::write("GetReportList reply refused: list " + std::string(kinds[i]->list) + " is malformed");
            return false;
        }

    // The rows view the reply's texts (and the account and member numbers) where they are.
    std::size_t total = 0;
    for (const auto& list : lists) total += list ? list->size() : 0;
    RecordTexts texts;
    pf::Array combined;
    combined.reserve(total);
    const std::optional<pf::Array>* examList = nullptr;
    const std::optional<pf::Array>* typedInList = nullptr;
    const std::optional<std::string_view> member = CYBH ? std::optional<std::string_view>(*CYBH) : std::nullopt;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i]->arrival == ReportArrival::HospitalExam && kinds[i]->text.empty()) examList = &lists[i];
        if (kinds[i]->arrival == ReportArrival::TypedIn) typedInList = &lists[i];
        if (lists[i]) combined.insert(combined.end(), lists[i]->begin(), lists[i]->end());
    }
    const auto rowOf = [&](const ReportKind& kind, const pf::Value& record) {
        HRInfo::Views row;
        switch (kind.arrival) {
            case ReportArrival::HospitalExam:
                row = HandleHRSQL::HRSQLViewsOfDictionary(record, texts);
                if (!kind.text.empty()) row[HRInfo::kYLZD4] = kind.text;
                break;
            case ReportArrival::Fields: row = mapRecord(record, kind.fields, kind.text, texts); break;
            case ReportArrival::TypedIn: row = typedInRow(record, texts); break;
            case ReportArrival::WithAnother: break;
        }
        // Rows belong to the account being synchronised, whatever the record says.
        row[HRInfo::kHYBH] = *HYBH;
        if (!row[HRInfo::kYLZD5]) row[HRInfo::kYLZD5] = member;
        return row;
    };
    // Every record's row, a slice at a time: the rows of a large reply are never all held
    // beside the reply they view.
    const auto eachSlice = [&](const std::function<bool(std::span<const HRInfo::Views>)>& slice) {
        std::vector<HRInfo::Views> rows;
        rows.reserve(std::min(total, kRowsPerSlice));
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (!lists[i]) continue;
            for (const pf::Value& record : *lists[i]) {
                rows.push_back(rowOf(*kinds[i], record));
                if (rows.size() == kRowsPerSlice) {
                    if (!slice(rows)) return false;
                    rows.clear();
                }
            }
        }
        return rows.empty() || slice(rows);
    };
    std::vector<PhysicalReportManager::Report> heads;
    if (typedInList && *typedInList) {
        heads.reserve((*typedInList)->size());
        for (const pf::Value& record : **typedInList) heads.push_back(typedInHead(record, HYBH));
    }

    HReportSql3& table = HReportSql3::hReportSaveSql3();
    const bool written = table.performInTransaction([&] {
        const bool stored =
            eachSlice([&](std::span<const HRInfo::Views> rows) { return table.upsertRows(rows, total) == 0; });
        if (!stored) return false;
        if (SelectMemberTags == 0 && examList && *examList && complete)
            table.deleteSqliteReportWithCYBH(CYBH, HYBH, combined);
        return true;
    });
    if (!written) return false;
    reached(Stage::ReportTableWritten);

    if (typedInList && *typedInList) {
        // Storing the heads reads the member's stored heads along, for the stale check.
        std::optional<std::vector<PhysicalReportManager::Report>> held;
        if (!heads.empty() && !PhysicalReportManager::sharedManager().storeReportHeads(heads, CYBH, HYBH, &held))
            return false;
        if (complete && held) table.deleteTheTrashyReportWithCYBH(HYBH, **typedInList, *held);
        else if (complete) table.deleteTheTrashyReportWithCYBH(CYBH, HYBH, **typedInList);
    }
    reached(Stage::TypedInReportsWritten);

    HRUpdateTimeManager::sharedManager().stampMemberUpdateTimeWithMemberTag(SelectMemberTags);
    return true;
}
