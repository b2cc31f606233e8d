/*
 * Searches lab sheets with the typed hospital account. The typed fields are checked first, and the
 * reply goes through the same handling as the search by name, whose outcome is then shown on this
 * screen.
 */
#include "reports/clinical/SearchChemicalReportViewController.h"

#include "reports/clinical/ChemicalCheckNameViewController.h"

using namespace clinical_finding;

void SearchChemicalReportViewController::checkLoginOrRegister() {
    std::string hospital, queryAccount, password;
    if (!typedAccount(*this, hospital, queryAccount, password)) return;
    // Taken before the request, so the reply is handled for the member who asked.
    const std::string who = clinical_finding::account();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    // The service sends the password's digest.
    clinical_calls::labSheetsByAccount(
        who, hospital, queryAccount, password, [ui, who](ServiceResult<clinical_calls::LabSheetsFound> result) {
            ui(ChemicalCheckNameViewController::sheetsFound(result, who, "未能添加化验单,请检查账号密码是否输入正确"));
        });
}
