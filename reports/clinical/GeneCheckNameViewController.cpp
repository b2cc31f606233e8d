/*
 * Looks up gene reports by typed name; an empty name ends the tap without a request. The reply
 * handler holds copies of the account and the bound callback, not the screen.
 */
#include "reports/clinical/GeneCheckNameViewController.h"

#include "reports/clinical/SearchGeneReportViewController.h"

using namespace clinical_finding;

void GeneCheckNameViewController::checkLoginOrRegister() {
    const std::string name = typedName();
    if (name.empty()) return;
    const std::string who = account();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    clinical_calls::geneReportsByName(who, mobile(), name, [ui, who](ServiceResult<clinical_calls::Rows> result) {
            ui(SearchGeneReportViewController::reportsFound(result, who, "未能添加基因报告,请检查姓名是否输入正确"));
        });
}
