/*
 * Searches medical records with the typed hospital account and stores the rows found under the
 * member. The reply is judged in steps: no reply ends at once, then the records are read, from a
 * refusal too, and finally one outcome is shown.
 */
#include "reports/clinical/SearchMedicalReportViewController.h"

#include "foundation/MyMD5.h"
#include "reports/clinical/ClinicalCalls.h"
#include "reports/clinical/ClinicalFinding.h"

using namespace clinical_finding;

void SearchMedicalReportViewController::checkLoginOrRegister() {
    std::string hospital, queryAccount, password;
    if (!typedAccount(*this, hospital, queryAccount, password)) return;
    const std::string who = account();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    clinical_calls::medicalRecords(
        who, queryAccount, MyMD5::md5for32(password), hospital,
        [ui, who](ServiceResult<clinical_calls::MedicalRecords> result) {
            Outcome outcome;
            // This return must stay first: past it, a result without a value is taken to hold a
            // refusal, whose reply is read below.
            if (result.transportError()) return ui(outcome.say(BaseScreen::kNetworkFailure, kLongToast));
            markReplied();
            // A refused reply's records are looked at too: without any the member is told so.
            const clinical_calls::MedicalRecords found =
                result.value() ? *result.value() : clinical_calls::readMedicalRecords(result.refusal()->reply);
            // Rows are stored only from an accepted reply; a refused one gives its text and stores
            // nothing, even if it carries records.
            if (!result.ok()) {
                outcome.say(result.failureText());
            } else if (!storeRows(found.rows, who).empty()) {
                outcome.say(kAdded).backToRoot = true;
            }
            // Checked after both branches, so it applies to accepted and refused replies alike.
            if (found.records.empty()) outcome.say("未能添加电子病历,请检查姓名是否输入正确");
            ui(outcome);
        });
}
