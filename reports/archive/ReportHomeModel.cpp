#include "reports/archive/ReportHomeModel.h"

#include <algorithm>

#include "monitoring/MonitoringDoors.h"
#include "reports/archive/DemoReports.h"
#include "reports/archive/HReportSql3.h"
#include "reports/archive/HandleHRSQL.h"
#include "reports/archive/ReportKinds.h"
#include "reports/archive/ReportRow.h"

std::vector<ReportHomeRow> ReportHomeModel::rowsForMember(const Text& account, const PersonInfo& member,
                                                          bool isHolder,
                                                          const std::vector<std::string>& otherMemberIds) {
    std::vector<ReportHomeRow> rows;
    const Text memberId = member.personId();
    auto& store = HReportSql3::hReportSaveSql3();
    const bool hasAccount = account && !account->empty();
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

    if (!hasAccount) return rows;
    const std::string id = memberId.value_or("");
    // Each stored row becomes its list row as it is read: the stored rows are never all held.
    store.eachRowWithHYBH(account, [&](HRInfo&& info) {
        const std::string owner = info.YLZD5().value_or("");
        bool mine = owner == id && !id.empty();
        if (!mine && isHolder) {
            const bool otherMember = std::find(otherMemberIds.begin(), otherMemberIds.end(), owner) !=
                                     otherMemberIds.end();
            mine = !otherMember;
        }
        if (!mine) return;
        pf::Dict dict = HandleHRSQL::HRSQLInitDictionaryUseHRInfo(info);
        dict.set("XB", member.sex() == 1 ? "女" : "男");
        dict.set("NL", member.age() >= 0 ? std::to_string(member.age()) : std::string());
        // A typed-in or photographed report carries no name: it is the member's.
        const pf::Value* name = dict.find("XM");
        if ((!name || name->description().empty()) && member.name()) dict.set("XM", *member.name());
        ReportHomeRow row;
        row.report = std::move(dict);
        rows.push_back(std::move(row));
    });
    if (!isHolder) return rows;
    // The demo archive the account added: its rows name their own person.
    const auto demo = store.selectAllHReportSql3WithHYBH(DemoReports::demoAccount(*account));
    if (demo.empty()) return rows;
    for (const HRInfo& info : demo) {
        ReportHomeRow row;
        row.report = HandleHRSQL::HRSQLInitDictionaryUseHRInfo(info);
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin() + 2, rows.end(), [](const ReportHomeRow& a, const ReportHomeRow& b) {
        return report_row::text(a.report, "TJRQ") > report_row::text(b.report, "TJRQ");
    });
    return rows;
}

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
    for (const ReportHomeRow& row : rows)
        if (row.kind == ReportHomeRow::Kind::Report && ReportKinds::iconOf(row.report).second == kind) out.push_back(row);
    return out;
}

std::vector<std::string> ReportHomeModel::hospitalNumbers(const std::vector<ReportHomeRow>& rows) {
    std::vector<std::string> numbers;
    for (const ReportHomeRow& row : rows) {
        if (row.kind != ReportHomeRow::Kind::Report) continue;
        if (!report_row::isBlankKind(report_row::text(row.report, "YLZD4"))) continue;
        if (DemoReports::isDemoRow(row.report)) continue;  // no doctor is asked for a demo hospital
        const std::string hospital = report_row::text(row.report, "YYBH");
        if (!hospital.empty() && std::find(numbers.begin(), numbers.end(), hospital) == numbers.end())
            numbers.push_back(hospital);
    }
    return numbers;
}
