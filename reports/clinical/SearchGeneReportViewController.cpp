/*
 * Relates gene reports to the member's account for one fixed institution. The base screen supplies
 * the fields, and this class locks the hospital choice and replaces the search. A reply is first
 * stored and turned into an outcome by a static method that needs no screen, and the outcome is
 * then shown.
 */
#include "reports/clinical/SearchGeneReportViewController.h"

#include "records/HandleHRSQL.h"

using namespace clinical_finding;

void SearchGeneReportViewController::viewDidLoad() {
    SearchReportViewController::viewDidLoad();
    // The field and its button are both disabled, since either could otherwise open the choice.
    selectHospTextField()->setUserInteractionEnabled(false);
    selectHospBtn()->setUserInteractionEnabled(false);
}

void SearchGeneReportViewController::viewWillAppear(bool animated) {
    SearchReportViewController::viewWillAppear(animated);
    // Set after the base class has run, so the fixed name is what stands in the field at each
    // appearance.
    selectHospTextField()->setText(kInstitution);
}

void SearchGeneReportViewController::checkLoginOrRegister() {
    resumeViews();
    const std::string queryAccount = userName()->obTextField()->text();
    const std::string password = passWord()->obTextField()->text();
    if (queryAccount.empty()) return toast("请输入账号");
    if (password.empty()) return toast("请输入密码");
    const std::string who = account();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    clinical_calls::relateGeneReports(
        who, kInstitutionNumber, queryAccount, password, [ui, who](ServiceResult<clinical_calls::Rows> result) {
            // The argument is evaluated first, so the reports are stored before the screen is
            // asked to show anything.
            ui(reportsFound(result, who, "未能添加基因报告,请核对账号和密码是否正确"));
        });
}

Outcome SearchGeneReportViewController::reportsFound(const ServiceResult<clinical_calls::Rows>& result,
                                                     const std::string& account, const char* notFound) {
    Outcome outcome;
    // Without a reply it returns before markReplied, which is thus reached only when the server
    // has answered.
    if (result.transportError()) return outcome.say(BaseScreen::kNetworkFailure);
    markReplied();
    // A reply without its result element finds nothing, like one without reports.
    if (!result || result.value()->empty()) return outcome.say(notFound);
    // Each row is copied because the result is const and the row needs the member's account in
    // HYBH before it is written.
    for (HRInfo row : *result.value()) {
        row.setHYBH(account);
        HandleHRSQL::HRSQLUpateWithHRInfo(row);
    }
    outcome.say(kAdded).backToRoot = true;
    return outcome;
}
