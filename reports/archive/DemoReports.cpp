/*
 * Fills and clears the demo archive. addToAccount turns the bundled samples into rows, pairs them
 * with their cached details by index, and stores both in one transaction under the demo account.
 * The typed-in and photographed reports then get a head in a second store, under the same number.
 * The other methods recognise a demo row by the prefix of its account, and deletion relies on that
 * to keep away from the member's own reports.
 */
#include "reports/archive/DemoReports.h"

#include <vector>

#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "records/ClinicalRows.h"
#include "records/HReportSql3.h"
#include "records/HandleHRSQL.h"
#include "records/PhysicalReportManager.h"
#include "reports/archive/ReportHomeModel.h"
#include "services/ClientXMLObject.h"

namespace {

// Stored rows carry this prefix, so after a change the rows already on the phone would no longer
// be recognised as demo rows.
constexpr const char* kDemoPrefix = "DEMO-";
constexpr const char* kDemoPerson = "示范用户";
constexpr const char* kDemoSex = "男";
constexpr const char* kDemoAge = "36";

HRInfo headRow(const char* id, const char* kind, const char* chosenKind, const char* institution, const char* date) {
    HRInfo row;
    row.setBGBH(std::string(id));
    row.setYLZD4(std::string(kind));
    row.setCXMM(std::string(chosenKind));
    row.setTJDW(std::string(institution));
    row.setYYMC(std::string(institution));
    row.setTJRQ(std::string(date));
    row.setXM(std::string(kDemoPerson));
    row.setXB(std::string(kDemoSex));
    row.setNL(std::string(kDemoAge));
    row.setYLZD2(std::string("N"));
    return row;
}

PhysicalReportManager::Report head(const char* id, int type, const char* institution, const char* date,
                                   const std::string& account, const std::optional<std::string>& memberId) {
    auto report = std::make_shared<PersonPhysicalReportInfo>();
    report->setReportId(std::string(id));
    report->setReportType(type);
    report->setMedicalInstitutions(std::string(institution));
    report->setPhysicalDate(std::string(date));
    report->setReportHYBH(account);
    report->setPersonId(memberId);
    return report;
}

// The bundled detail of a demo exam report, as the report service's reply would cache it.
std::optional<std::string> examDetail(const std::string& number) {
    // A missing number, file or readable JSON gives no detail; the row is then still stored, just
    // without one.
    if (number.empty()) return std::nullopt;
    auto text = pf::AppHome::readFile(pf::AppHome::resources() / "demo" / ("PhysicalInfo-" + number + ".json"));
    auto reply = text ? pf::Json::parse(*text) : std::nullopt;
    return reply ? std::optional<std::string>(pf::Json::write(*reply)) : std::nullopt;
}

// The items of a bundled item reply as the typed-in report's reading caches them: the
// result record with its items under modelList.
std::string itemsDetail(const pf::Value& sample) {
    const pf::Value* list = sample.get("modelList");
    // A record whose modelList is already a dictionary has the cached form and is written as it
    // is.
    if (list && list->isDict()) return pf::Json::write(sample);
    pf::Array records;
    if (list && list->array()) records = *list->array();
    pf::Dict items;
    // A plain list [a, b] becomes {"modelList": {"TJ_TJBG_LR_XM": [a, b]}}; a missing one gives an
    // empty array there.
    items.set("TJ_TJBG_LR_XM", pf::Value(std::move(records)));
    pf::Dict result;
    result.set("modelList", pf::Value(std::move(items)));
    return pf::Json::write(pf::Value(std::move(result)));
}

}  // namespace

std::string DemoReports::demoAccount(const std::string& account) { return kDemoPrefix + account; }

bool DemoReports::isDemoAccount(const std::optional<std::string>& HYBH) {
    // The prefix alone does not count: "DEMO-7" is a demo account, "DEMO-" is not.
    return HYBH && pf::Text::hasPrefix(*HYBH, kDemoPrefix) && HYBH->size() > std::string(kDemoPrefix).size();
}

bool DemoReports::isDemoRow(const ReportHomeRow& row) { return isDemoAccount(row.string("HYBH")); }

std::shared_ptr<PersonInfo> DemoReports::personOf(const ReportHomeRow& row) {
    auto person = std::make_shared<PersonInfo>();
    person->setName(row.string("XM"));
    person->setSex(row.text("XB") == "女" ? 1 : 0);
    const std::string_view age = row.text("NL");
    // A missing age becomes -1, so it cannot be mistaken for age 0.
    person->setAge(age.empty() ? -1 : static_cast<int>(pf::Text::integerValue(age)));
    person->setPersonHYBH(row.string("HYBH"));
    return person;
}

void DemoReports::deleteRow(const ReportHomeRow& row) {
    const std::string account = row.string("HYBH");
    // Keeps a row of a real account from being deleted through this path.
    if (!isDemoAccount(account)) return;
    const std::string number = row.string("BGBH");
    // Both stores are cleared because the typed-in and photographed reports are kept in both.
    HReportSql3::hReportSaveSql3().deleteReportWithBGBH(number, account);
    PhysicalReportManager::sharedManager().deletePhysicalReportInfoWithBGBH(number, account);
}

int DemoReports::addToAccount(const std::optional<std::string>& account, const std::optional<std::string>& memberId) {
    if (!account || account->empty()) return 0;
    const std::string demo = demoAccount(*account);
    const pf::Array samples = ClientXMLObject::sharedManager().Local_Test_Report();
    // Exam records first, then the typed-in and photographed item replies, then the medical
    // record, the prescription and the lab sheet.
    if (samples.size() < 5) return 0;
    // The last five samples have fixed places and any before them are exam records. Seven samples
    // give two exams at 0 and 1, then the item replies at 2 and 3, the medical record at 4, the
    // prescription at 5 and the lab sheet at 6.
    const std::size_t exams = samples.size() - 5;
    std::vector<HRInfo> rows;
    std::vector<std::optional<std::string>> details;
    for (std::size_t i = 0; i < exams; ++i) {
        rows.push_back(HandleHRSQL::HRSQLInitHRInfoUseDictionary(samples[i]));
        details.push_back(examDetail(rows.back().BGBH().value_or("")));
    }
    rows.push_back(clinical_rows::sortDataForMedicalList(samples[exams + 2]));
    rows.push_back(clinical_rows::sortDataForRecipel(samples[exams + 3]));
    rows.push_back(clinical_rows::sortDataForChemicalList(samples[exams + 4]));
    // Adds empty details for the three clinical rows, so that the next detail pushed lines up with
    // its row. With two exams, the typed-in report is then at index 5 in both lists.
    details.resize(rows.size());
    // The typed-in and photographed reports read their items from the bundled item replies.
    rows.push_back(headRow(kTypedInReportId, "文本报告", "", "悠衡示范社区卫生服务中心", "2016-05-20"));
    details.push_back(itemsDetail(samples[exams]));
    rows.push_back(headRow(kPhotoReportId, "图片报告", "体检报告", "悠衡示范体检中心", "2016-05-26"));
    details.push_back(itemsDetail(samples[exams + 1]));
    // Done for all rows before storing, since the detail update below looks for them under the
    // demo account.
    for (HRInfo& row : rows) {
        row.setHYBH(demo);
        row.setYLZD5(memberId);
    }
    auto& table = HReportSql3::hReportSaveSql3();
    const bool stored = table.performInTransaction([&] {
        // The rows go in first, because the details are then written onto them. A failure of
        // either call ends the lambda with false, and the method answers 0 without storing the
        // heads.
        if (table.upsertHRInfos(rows) != 0) return false;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (details[i] && table.OnlyUpdateHRBGXQWith(details[i], rows[i].YYBH(), rows[i].BGBH(), demo) != 0)
                return false;
        return true;
    });
    if (!stored) return 0;
    // Number, institution and date repeat those of the matching rows above and must be changed
    // together with them. A differing number would leave the head behind when deleteRow removes
    // the report.
    PhysicalReportManager::sharedManager().storeReportHeads(
        {head(kTypedInReportId, 1, "悠衡示范社区卫生服务中心", "2016-05-20", demo, memberId),
         head(kPhotoReportId, 2, "悠衡示范体检中心", "2016-05-26", demo, memberId)});
    return static_cast<int>(rows.size());
}
