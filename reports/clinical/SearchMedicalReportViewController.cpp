#include "reports/clinical/SearchMedicalReportViewController.h"

#include "foundation/MyMD5.h"
#include "records/ClinicalRows.h"
#include "reports/clinical/ClinicalFinding.h"
#include "services/HealthNetworkService.h"

using namespace clinical_finding;

void SearchMedicalReportViewController::checkLoginOrRegister() {
    std::string hospital, queryAccount, password;
    if (!typedAccount(*this, hospital, queryAccount, password)) return;
    const std::string who = account();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    HealthNetworkService::shareHealthNetworkService().getDZBLlISTByHYBH(
        who, queryAccount, MyMD5::md5for32(password), hospital, [ui, who](ServiceResult<pf::Value> result) {
            Outcome outcome;
            if (result.transportError()) return ui(outcome.say(BaseScreen::kNetworkFailure, kLongToast));
            markReplied();
            const pf::Value& reply = result.value() ? *result.value() : result.refusal()->reply;
            const pf::Array records = reply.isDict() ? recordsOf(reply, "modelList", "DZBLInfo") : pf::Array{};
            if (!result.ok()) {
                outcome.say(result.failureText());
            } else if (!storeRows(records, who, clinical_rows::sortDataForMedicalList).empty()) {
                outcome.say(kAdded).backToRoot = true;
            }
            if (records.empty()) outcome.say("未能添加电子病历,请检查姓名是否输入正确");
            ui(outcome);
        });
}
