/*
 * Builds the report home's list and answers questions about it. rowsForMember puts the two reading
 * rows first, then the account's stored reports that belong to the member, then, for the holder,
 * the demo archive; the sort relies on the readings being the first two. Each report dictionary is
 * packed into one string by ofReport, and text and report read it back through the same walk,
 * eachPacked. filtered and hospitalNumbers work on such finished rows and leave the stores alone.
 */
#include "reports/archive/ReportHomeModel.h"

#include <algorithm>

#include "doors/MonitoringDoors.h"
#include "reports/archive/DemoReports.h"
#include "records/HReportSql3.h"
#include "records/HandleHRSQL.h"
#include "reports/archive/ReportKinds.h"
#include "records/ReportRow.h"

namespace {

// Lengths in the packed texts: seven bits a byte, the lowest first, the high bit set on every
// byte but the last.
void putLength(std::string& out, std::size_t n) {
    // Example: 300 has the low seven bits 44, written with the high bit as 0xAC, and 300 >> 7 is
    // 2, written as 0x02. A length below 128 takes a single byte.
    for (; n >= 0x80; n >>= 7) out.push_back(static_cast<char>((n & 0x7f) | 0x80));
    out.push_back(static_cast<char>(n));
}

std::size_t takeLength(std::string_view& in) {
    std::size_t n = 0;
    // The reverse of putLength: 0xAC gives 44, then 0x02 shifted by 7 adds 256, making 300. An
    // input that runs out ends the loop with what was gathered so far.
    for (int shift = 0; !in.empty(); shift += 7) {
        const auto byte = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        n |= std::size_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
    }
    return n;
}

std::string_view take(std::string_view& in) {
    // Capped at what is left, because remove_prefix past the end of a view is undefined. The piece
    // returned points into the packed block and copies nothing.
    const std::size_t n = std::min(takeLength(in), in.size());
    const std::string_view out = in.substr(0, n);
    in.remove_prefix(n);
    return out;
}

// Calls visit(name, text) for each packed member, in order, until it answers false.
template <class Visit>
void eachPacked(std::string_view in, Visit&& visit) {
    while (!in.empty()) {
        const std::string_view name = take(in);
        const std::string_view text = take(in);
        if (!visit(name, text)) return;
    }
}

}  // namespace

ReportHomeRow ReportHomeRow::ofReport(const pf::Dict& report) {
    ReportHomeRow row;
    std::size_t size = 0;
    // A first pass adds up the size so the block is allocated once. The 2 stands for one length
    // byte each for name and text: "BGBH" with an 8-byte text needs 4 + 8 + 2 = 14. Texts of 128
    // bytes or more need longer lengths, and the string then grows by itself.
    for (const auto& [name, value] : report)
        if (const std::string* text = value.string()) size += name.size() + text->size() + 2;
    row.packed_.reserve(size);
    for (const auto& [name, value] : report) {
        const std::string* text = value.string();
        if (!text) continue;
        putLength(row.packed_, name.size());
        row.packed_ += name;
        putLength(row.packed_, text->size());
        row.packed_ += *text;
    }
    return row;
}

pf::Dict ReportHomeRow::report() const {
    pf::Dict dict;
    std::size_t members = 0;
    // Counts the members before filling; the comma expression adds one and answers true to keep
    // the walk going.
    eachPacked(packed_, [&](std::string_view, std::string_view) { return ++members, true; });
    dict.reserve(members);
    eachPacked(packed_, [&](std::string_view name, std::string_view text) {
        dict.tryEmplaceText(name, text);
        return true;
    });
    return dict;
}

// Walks the members from the start and stops at the first match, so each lookup costs a pass over
// the row. The view points into packed_ and must not outlive the row or its next assignment. A
// stored empty text and an absent one both come back as "".
std::string_view ReportHomeRow::text(std::string_view name) const {
    std::string_view found;
    eachPacked(packed_, [&](std::string_view n, std::string_view text) {
        if (n != name) return true;
        found = text;
        return false;
    });
    return found;
}

std::vector<ReportHomeRow> ReportHomeModel::rowsForMember(const Text& account, const PersonInfo& member,
                                                          bool isHolder,
                                                          const std::vector<std::string>& otherMemberIds) {
    std::vector<ReportHomeRow> rows;
    const Text memberId = member.personId();
    auto& store = HReportSql3::hReportSaveSql3();
    const bool hasAccount = account && !account->empty();
    // The count is raised to at least 0 before the cast: a negative one would become a huge size
    // and make reserve throw.
    rows.reserve(2 + (hasAccount ? static_cast<std::size_t>(std::max(store.reportCountWithHYBH(account), 0)) : 0));

    ReportHomeRow pressure;
    pressure.kind = ReportHomeRow::Kind::Pressure;
    pressure.pressure = std::make_shared<const BloodpressureModel>(
        MonitorDatabase::shareDatabase()->selectLastItemWithCYBH(memberId));
    rows.push_back(std::move(pressure));
    ReportHomeRow sugar;
    sugar.kind = ReportHomeRow::Kind::Sugar;
    sugar.sugar = std::make_shared<const BloodSugarModel>(
        BloodSugarDatabase::shareBloodSugarDatabase()->selectLastItemWithCYBH(memberId));
    rows.push_back(std::move(sugar));

    // The readings hang on the member number alone, so they are listed without an account too;
    // reports need one.
    if (!hasAccount) return rows;
    const std::string id = memberId.value_or("");
    // Each stored row becomes its list row as it is read: the stored rows are never all held.
    store.eachRowWithHYBH(account, [&](HRInfo&& info) {
        const std::string owner = info.YLZD5().value_or("");
        // The empty id is ruled out because a row without an owner also reads as "": a member
        // without a number would otherwise claim all such rows.
        bool mine = owner == id && !id.empty();
        if (!mine && isHolder) {
            const bool otherMember = std::find(otherMemberIds.begin(), otherMemberIds.end(), owner) !=
                                     otherMemberIds.end();
            // Example: with the holder "1" and the others "2" and "3", the holder gets rows owned
            // by "1", by "" and by an unknown "9", but not those of "2".
            mine = !otherMember;
        }
        if (!mine) return;
        // The dictionary is completed before it is packed, since a packed row offers no way to
        // change a text.
        pf::Dict dict = HandleHRSQL::HRSQLInitDictionaryUseHRInfo(info);
        // Overwrites whatever sex the row held, unlike age and name below, which are filled in
        // only where missing.
        dict.set("XB", member.sex() == 1 ? "女" : "男");
        // The age a report names is the age at its exam: only a row without one takes the
        // member's age now.
        if (const pf::Value* age = dict.find("NL"); !age || age->description().empty() || age->description() == "(null)")
            dict.set("NL", member.age() >= 0 ? std::to_string(member.age()) : std::string());
        // A typed-in or photographed report carries no name: it is the member's.
        const pf::Value* name = dict.find("XM");
        if ((!name || name->description().empty()) && member.name()) dict.set("XM", *member.name());
        rows.push_back(ReportHomeRow::ofReport(dict));
    });
    if (!isHolder) return rows;
    // The demo archive the account added: its rows name their own person.
    const auto demo = store.selectAllHReportSql3WithHYBH(DemoReports::demoAccount(*account));
    if (demo.empty()) return rows;
    for (const HRInfo& info : demo) rows.push_back(ReportHomeRow::ofReport(HandleHRSQL::HRSQLInitDictionaryUseHRInfo(info)));
    // Starts at the third row to keep the readings on top. Dates are compared as text, which gives
    // newest first as long as the year leads ("2024-03-01" before "2023-12-31"); rows without a
    // date go last. Being stable, it leaves the account's own row ahead of a demo row of the same
    // date.
    std::stable_sort(rows.begin() + 2, rows.end(), [](const ReportHomeRow& a, const ReportHomeRow& b) {
        return a.text("TJRQ") > b.text("TJRQ");
    });
    return rows;
}

// Same order as in rowsForMember, and the pointers are set to blank models, so whoever reads a
// reading row needs no null check.
std::vector<ReportHomeRow> ReportHomeModel::blankReadings() {
    std::vector<ReportHomeRow> rows(2);
    rows[0].kind = ReportHomeRow::Kind::Pressure;
    rows[0].pressure = std::make_shared<const BloodpressureModel>();
    rows[1].kind = ReportHomeRow::Kind::Sugar;
    rows[1].sugar = std::make_shared<const BloodSugarModel>();
    return rows;
}

std::vector<ReportHomeRow> ReportHomeModel::filtered(const std::vector<ReportHomeRow>& rows, const std::string& kind) {
    std::vector<ReportHomeRow> out;
    // Compares with the second half of iconOf, the same value a tap on the icon sends, so a "化验单"
    // row is found under "检验单". Reading rows drop out.
    for (const ReportHomeRow& row : rows)
        if (row.kind == ReportHomeRow::Kind::Report && ReportKinds::iconOf(row).second == kind) out.push_back(row);
    return out;
}

std::vector<std::string> ReportHomeModel::hospitalNumbers(const std::vector<ReportHomeRow>& rows) {
    std::vector<std::string> numbers;
    for (const ReportHomeRow& row : rows) {
        if (row.kind != ReportHomeRow::Kind::Report) continue;
        // Gene reports, lab sheets and the other named kinds are passed over: a blank kind marks
        // the hospital exam report.
        if (!report_row::isBlankKind(std::string(row.text("YLZD4")))) continue;
        if (DemoReports::isDemoRow(row)) continue;  // no doctor is asked for a demo hospital
        const std::string hospital(row.text("YYBH"));
        // Keeps the order of first appearance: hospitals "5", "8", "5" give "5", "8".
        if (!hospital.empty() && std::find(numbers.begin(), numbers.end(), hospital) == numbers.end())
            numbers.push_back(hospital);
    }
    return numbers;
}
