#include "reports/archive/DemoReports.h"

#include <memory>
#include <vector>

#include "reports/archive/HandleHRSQL.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "reports/archive/PhysicalReportManager.h"
#include "services/ClientXMLObject.h"

namespace {

HRInfo headRow(const char* id, const char* kind, const char* chosenKind, const char* institution, const char* date) {
    HRInfo row;
    row.setBGBH(std::string(id));
    row.setYLZD4(std::string(kind));
    row.setCXMM(std::string(chosenKind));
    row.setTJDW(std::string(institution));
    row.setYYMC(std::string(institution));
    row.setTJRQ(std::string(date));
    row.setXM(std::string("示范用户"));
    row.setYLZD2(std::string("N"));
    return row;
}

PhysicalReportManager::Report head(const char* id, int type, const char* institution, const char* date,
                                   const std::optional<std::string>& account,
                                   const std::optional<std::string>& memberId) {
    auto report = std::make_shared<PersonPhysicalReportInfo>();
    report->setReportId(std::string(id));
    report->setReportType(type);
    report->setMedicalInstitutions(std::string(institution));
    report->setPhysicalDate(std::string(date));
    report->setReportHYBH(account);
    report->setPersonId(memberId);
    return report;
}

}  // namespace

int DemoReports::addToAccount(const std::optional<std::string>& account, const std::optional<std::string>& memberId) {
    if (!account || account->empty()) return 0;
    const pf::Array samples = ClientXMLObject::sharedManager().Local_Test_Report();
    // Exam records first, then the typed-in and photographed item replies, then the medical
    // record, the prescription and the lab sheet.
    if (samples.size() < 5) return 0;
    const std::size_t exams = samples.size() - 5;
    std::vector<HRInfo> rows;
    for (std::size_t i = 0; i < exams; ++i) rows.push_back(HandleHRSQL::HRSQLInitHRInfoUseDictionary(samples[i]));
    rows.push_back(LoginAccount_ReportList::sortDataForMedicalList(samples[exams + 2]));
    rows.push_back(LoginAccount_ReportList::sortDataForRecipel(samples[exams + 3]));
    rows.push_back(LoginAccount_ReportList::sortDataForChemicalList(samples[exams + 4]));
    rows.push_back(headRow(kTypedInReportId, "文本报告", "", "悠衡示范社区卫生服务中心", "2016-05-20"));
    rows.push_back(headRow(kPhotoReportId, "图片报告", "体检报告", "悠衡示范体检中心", "2016-05-26"));
    for (HRInfo& row : rows) {
        row.setHYBH(account);
        row.setYLZD5(memberId);
    }
    if (!HandleHRSQL::HRSQLUpateWithHRInfos(rows)) return 0;
    PhysicalReportManager::sharedManager().storeReportHeads(
        {head(kTypedInReportId, 1, "悠衡示范社区卫生服务中心", "2016-05-20", account, memberId),
         head(kPhotoReportId, 2, "悠衡示范体检中心", "2016-05-26", account, memberId)});
    return static_cast<int>(rows.size());
}
