/*
 * Searches prescriptions with the typed hospital account and stores them under the member. The
 * reply passes through ordered exits for no reply, a refusal and nothing stored; only what gets
 * past all three reports success and returns to the root.
 */
#include "reports/clinical/SearchPrescriptReportViewController.h"

#include "foundation/MyMD5.h"
#include "reports/clinical/ClinicalCalls.h"
#include "reports/clinical/ClinicalFinding.h"

using namespace clinical_finding;

void SearchPrescriptReportViewController::checkLoginOrRegister() {
    std::string hospital, queryAccount, password;
    if (!typedAccount(*this, hospital, queryAccount, password)) return;
    const std::string who = account();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    clinical_calls::prescriptions(
        who, queryAccount, MyMD5::md5for32(password), hospital, [ui, who](ServiceResult<clinical_calls::Rows> result) {
            Outcome outcome;
            if (result.transportError()) return ui(outcome.say(BaseScreen::kNetworkFailure));
            markReplied();
            // Must precede the storing, which dereferences the result's value.
            if (!result.ok()) return ui(outcome.say(result.failureText()));
            // Storing and testing are one step: an empty return from storeRows is told as nothing
            // found.
            if (storeRows(*result.value(), who).empty())
                return ui(outcome.say("未能添加处方,请检查账号密码是否输入正确"));
            outcome.say(kAdded, kLongToast).backToRoot = true;
            ui(outcome);
        });
}
