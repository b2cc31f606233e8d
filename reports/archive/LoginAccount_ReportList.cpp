#include "reports/archive/LoginAccount_ReportList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Log.h"
#include "platform/core/XmlDictionary.h"
#include "records/ClinicalRows.h"
#include "records/HReportSql3.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HandleHRSQL.h"
#include "records/PhysicalReportManager.h"
#include "reports/archive/ReportKinds.h"
#include "services/ClientXMLObject.h"
#include "services/ReplyContracts.h"
#include "services/ServiceReply.h"

namespace {

// Rows mapped and written at a time by the synchronisation.
constexpr std::size_t kRowsPerSlice = 1000;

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

// What the head of a typed-in report takes from its record.
struct TypedInHeadFields {
    std::optional<std::string> BGLX, TJPH, CYBH, LB, TJRQ, TJYY;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("BGLX", BGLX); fill("TJPH", TJPH); fill("CYBH", CYBH); fill("LB", LB); fill("TJRQ", TJRQ);
        fill("TJYY", TJYY);
    }
};

PhysicalReportManager::Report typedInHead(const pf::Value& record, const std::optional<std::string>& account) {
    auto read = KeyValueFiller::fill<TypedInHeadFields>(record);
    auto head = std::make_shared<PersonPhysicalReportInfo>();
    const auto& kind = read.BGLX;
    head->setReportId(std::move(read.TJPH));
    head->setPersonId(std::move(read.CYBH));
    head->setReportHYBH(account);
    head->setReportType(read.LB == std::optional<std::string>("图片") ? 2
                        : (!kind || kind->empty() || *kind == "体检报告") ? 1
                                                                          : 3);
    head->setPhysicalDate(std::move(read.TJRQ));
    head->setMedicalInstitutions(std::move(read.TJYY));
    return head;
}

// The rows of one reply written into the report table as its records come, a slice at a
// time, with what the steps after the table need of them: the records' count and report
// numbers, the typed-in records' numbers and heads. Records arrive from a read reply or
// straight from the reader of the reply's text, which hands each on as it is read; no list
// of them is held.
class ReplyWriter final : public pf::XmlRecordSink {
public:
    ReplyWriter(std::vector<const ReportKind*> kinds, std::string account, const std::optional<std::string>& member,
                bool examNumbers)
        : kinds_(std::move(kinds)),
          account_(std::move(account)),
          member_(member),
          examNumbers_(examNumbers),
          counts_(kinds_.size(), 0) {}

    const std::vector<const ReportKind*>& kinds() const { return kinds_; }

    // A record of the list of kinds()[kind].
    void add(std::size_t kind, pf::Value&& record) {
        ++counts_[kind];
        ++listed_.count;
        if (examNumbers_)
            if (auto number = record.text("BGBH")) listed_.numbers.push_back(std::move(*number));
        if (kinds_[kind]->arrival == ReportArrival::TypedIn) {
            ++typedIn_.count;
            if (auto number = record.text("TJPH")) typedIn_.numbers.push_back(std::move(*number));
            heads_.push_back(typedInHead(record, account_));
        }
        if (failed_) return;
        // A record the first pass wrote already comes again the same on the second.
        if (alreadyWritten_ > 0) {
            --alreadyWritten_;
            return;
        }
        records_.push_back(std::move(record));
        rows_.push_back(rowOf(*kinds_[kind], records_.back()));
        if (rows_.size() == kRowsPerSlice) flush();
    }

    // Writes the rows not written yet; false once any write has failed.
    bool flush() {
        if (!failed_ && !rows_.empty()) {
            failed_ = HReportSql3::hReportSaveSql3().upsertRows(rows_, std::max(listed_.count, expected_)) != 0;
            written_ += rows_.size();
            rows_.clear();
            records_.clear();
            texts_ = RecordTexts();
        }
        return !failed_;
    }

    // How many rows the records of the whole reply will make, when known beforehand: the
    // writes are made in statements of the size that suits them all.
    void expect(std::size_t rows) { expected_ = rows; }

    void record(std::string_view list, pf::Value&& record) override {
        for (std::size_t i = 0; i < kinds_.size(); ++i)
            if (kinds_[i]->list == list) return add(i, std::move(record));
    }
    // Read again from the start: what was counted goes; rows written stay in the transaction,
    // and the records they came from, which come again first and the same, are only counted.
    void restart() override {
        alreadyWritten_ = written_;
        rows_.clear();
        records_.clear();
        texts_ = RecordTexts();
        std::fill(counts_.begin(), counts_.end(), 0);
        listed_ = {};
        typedIn_ = {};
        heads_.clear();
    }

    std::size_t count(std::size_t kind) const { return counts_[kind]; }
    // Every record of every list; the typed-in records.
    const HReportSql3::ListedReports& listed() const { return listed_; }
    const HReportSql3::ListedReports& typedIn() const { return typedIn_; }
    const std::vector<PhysicalReportManager::Report>& heads() const { return heads_; }

private:
    HRInfo::Views rowOf(const ReportKind& kind, const pf::Value& record) {
        HRInfo::Views row;
        switch (kind.arrival) {
            case ReportArrival::HospitalExam:
                row = HandleHRSQL::HRSQLViewsOfDictionary(record, texts_);
                if (!kind.text.empty()) row[HRInfo::kYLZD4] = kind.text;
                break;
            case ReportArrival::Fields: row = clinical_rows::mapRecord(record, kind.fields, kind.text, texts_); break;
            case ReportArrival::TypedIn: row = typedInRow(record, texts_); break;
            case ReportArrival::WithAnother: break;
        }
        // Rows belong to the account being synchronised, whatever the record says.
        row[HRInfo::kHYBH] = account_;
        if (!row[HRInfo::kYLZD5] && member_) row[HRInfo::kYLZD5] = *member_;
        return row;
    }

    const std::vector<const ReportKind*> kinds_;
    const std::string account_;
    const std::optional<std::string> member_;
    const bool examNumbers_;
    std::vector<std::size_t> counts_;
    HReportSql3::ListedReports listed_;
    HReportSql3::ListedReports typedIn_;
    std::vector<PhysicalReportManager::Report> heads_;
    // The slice not written yet: its records and the rows viewing them.
    pf::Array records_;
    std::vector<HRInfo::Views> rows_;
    RecordTexts texts_;
    std::size_t expected_ = 0;
    // Records whose rows are written; of those, the ones still to come again on a second pass.
    std::size_t written_ = 0;
    std::size_t alreadyWritten_ = 0;
    bool failed_ = false;
};

// One list of a reply read by the writer, its records taken out: absent, or a list (an
// empty element, or one holding records and nothing else under the records' name), or
// malformed (a text, a repeated list element, or a record that is a text beside others).
enum class ListRead { Absent, Listed, Malformed };
ListRead listAfterRecords(const pf::Value& reply, const ReportKind& kind, std::size_t records) {
    const pf::Value* list = reply.get(kind.list);
    if (!list) return ListRead::Absent;
    if (list->isString()) return list->string()->empty() ? ListRead::Listed : ListRead::Malformed;
    if (!list->isDict()) return ListRead::Malformed;
    const pf::Value* left = list->get(kind.record);
    if (!left || (records == 0 && left->isString() && left->string()->empty())) return ListRead::Listed;
    return ListRead::Malformed;
}

// The lists the kinds arrive in, as the reader of the reply's text takes them.
std::vector<std::pair<std::string_view, std::string_view>> listNames(const std::vector<const ReportKind*>& kinds) {
    std::vector<std::pair<std::string_view, std::string_view>> names;
    for (const ReportKind* kind : kinds) names.emplace_back(kind->list, kind->record);
    return names;
}

}  // namespace

void LoginAccount_ReportList::setStageObserver(std::function<void(Stage)> observer) {
    stageObserver() = std::move(observer);
}

ServiceResult<Accepted> LoginAccount_ReportList::requestMySelfReportListWithHYBH(const Text& HYBH, const Text& CYBH,
                                                                                 const Text& C_HYBH,
                                                                                 std::int64_t SelectMemberTags) {
    const auto reply = ClientXMLObject::clientxmlObject().reportListReplyWithHYBH(HYBH, CYBH, C_HYBH);
    if (!reply) return TransportError{"no reply", 0, pf::HttpErrorCode::None};
    return storeReportListReply(*reply, HYBH, CYBH, C_HYBH, SelectMemberTags);
}

namespace {

// Which lists a reply carries and whether it holds all its records.
struct Listing {
    bool exam = false;
    bool typedIn = false;
    bool complete = true;
};

// The synchronisation around a reading of the reply: read() hands the writer the reply's
// records (inside the report table's transaction) and says which lists it carries, or false
// for a reply that must change nothing.
bool synchronise(const std::function<bool(ReplyWriter&, Listing&)>& read, const std::string& account,
                 const std::optional<std::string>& member, std::int64_t SelectMemberTags) {
    ReplyWriter writer(listedKinds(), account, member, SelectMemberTags == 0);
    Listing listing;
    HReportSql3& table = HReportSql3::hReportSaveSql3();
    const bool written = table.performInTransaction([&] {
        if (!read(writer, listing) || !writer.flush()) return false;
        if (SelectMemberTags == 0 && listing.exam && listing.complete)
            table.deleteSqliteReportWithCYBH(account, writer.listed());
        return true;
    });
    if (!written) return false;
    reached(LoginAccount_ReportList::Stage::ReportTableWritten);

    if (listing.typedIn) {
        // Storing the heads reads the member's stored heads along, for the stale check.
        std::optional<std::vector<PhysicalReportManager::Report>> held;
        const auto& heads = writer.heads();
        if (!heads.empty() && !PhysicalReportManager::sharedManager().storeReportHeads(heads, member, account, &held))
            return false;
        if (listing.complete && held) table.deleteTheTrashyReportWithCYBH(account, writer.typedIn(), *held);
        else if (listing.complete) table.deleteTheTrashyReportWithCYBH(member, account, writer.typedIn());
    }
    reached(LoginAccount_ReportList::Stage::TypedInReportsWritten);

    HRUpdateTimeManager::sharedManager().stampMemberUpdateTimeWithMemberTag(SelectMemberTags);
    return true;
}

bool isExamKind(const ReportKind& kind) { return kind.arrival == ReportArrival::HospitalExam && kind.text.empty(); }
bool isTypedInKind(const ReportKind& kind) { return kind.arrival == ReportArrival::TypedIn; }

}  // namespace

ServiceResult<Accepted> LoginAccount_ReportList::storeReportListReply(const pf::Bytes& reply, const Text& HYBH,
                                                                      const Text& CYBH, const Text&,
                                                                      std::int64_t SelectMemberTags) {
    if (!HYBH || HYBH->empty()) return ServiceRefusal::unjudged();
    // What the reply said when it did not say success: its refusal (a lost sign-in, or the
    // server's words), or none where it could not be read or stored.
    ServiceResult<Accepted> outcome = ServiceRefusal::unjudged();
    const bool stored = synchronise(
        [&](ReplyWriter& writer, Listing& listing) {
            const auto names = listNames(writer.kinds());
            const auto result = ClientXMLObject::reportListResult(reply, names, writer);
            if (!result || !result->isDict()) return false;
            const ReplyVerdict verdict = reply_contracts::verdictOf(*result, reply_contracts::kOperatorStatus);
            if (verdict.kind != ReplyVerdict::Kind::Success) {
                outcome = reply_contracts::refusalOf(verdict);
                return false;
            }
            listing.complete = !ServiceReply::hasRowsLeftOut(*result);
            const auto& kinds = writer.kinds();
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                const ListRead read = listAfterRecords(*result, *kinds[i], writer.count(i));
                if (read == ListRead::Malformed) {
                    pf::Log::write("GetReportList reply refused: list " + std::string(kinds[i]->list) +
                                   " is malformed");
                    return false;
                }
                if (read == ListRead::Listed && isExamKind(*kinds[i])) listing.exam = true;
                if (read == ListRead::Listed && isTypedInKind(*kinds[i])) listing.typedIn = true;
            }
            return true;
        },
        *HYBH, CYBH, SelectMemberTags);
    if (stored) return Accepted{};
    return outcome;
}

bool LoginAccount_ReportList::sortReportListWithReturnDict(const pf::Value& reply, const Text& HYBH, const Text& CYBH,
                                                           const Text&, std::int64_t SelectMemberTags) {
    if (!reply.isDict() || !ServiceReply::isSuccess(reply.get("Status")) || !HYBH || HYBH->empty()) return false;

    // Read the whole reply first: a list that is not made of records refuses all of it.
    const std::vector<const ReportKind*> kinds = listedKinds();
    std::vector<std::optional<pf::Array>> lists(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (!recordsOf(reply, *kinds[i], &lists[i])) {
            pf::Log::write("GetReportList reply refused: list " + std::string(kinds[i]->list) + " is malformed");
            return false;
        }
    return synchronise(
        [&](ReplyWriter& writer, Listing& listing) {
            // A reply with rows left out stores what it holds and deletes nothing it does not list.
            listing.complete = !ServiceReply::hasRowsLeftOut(reply);
            std::size_t total = 0;
            for (const auto& list : lists) total += list ? list->size() : 0;
            writer.expect(total);
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                if (!lists[i]) continue;
                if (isExamKind(*kinds[i])) listing.exam = true;
                if (isTypedInKind(*kinds[i])) listing.typedIn = true;
                for (pf::Value& record : *lists[i]) writer.add(i, std::move(record));
            }
            return true;
        },
        *HYBH, CYBH, SelectMemberTags);
}
