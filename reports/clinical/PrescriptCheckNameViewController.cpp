/*
 * Finds the partner visits and requests a prescription for each, handling every reply on its own
 * with no shared count. The account and member are copied into each request, so a row is filed
 * under the values its search began with. Any reply clears the busy indicator.
 */
#include "reports/clinical/PrescriptCheckNameViewController.h"

#include "records/ClinicalRows.h"

using namespace clinical_finding;

void PrescriptCheckNameViewController::checkLoginOrRegister() {
    view()->endEditing(true);
    HYBH_ = account();
    CYBH_ = holder();
    findPartnerVisits(kNoVisits, [this](const std::vector<clinical_calls::PartnerVisit>& visits) { downloadData(visits); });
}

void PrescriptCheckNameViewController::downloadData(const std::vector<clinical_calls::PartnerVisit>& visits) {
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    const std::string who = HYBH_, member = CYBH_;
    for (std::size_t i = 0; i < visits.size(); ++i) {
        // Decided by place in the list, not by arrival: of three visits only index 2 can return to
        // the root.
        const bool last = i + 1 == visits.size();
        clinical_calls::partnerPrescription(
            visits[i], [ui, ZHID = visits[i].JGBH, who, member, last](ServiceResult<clinical_calls::PartnerReply> result) {
                Outcome outcome;
                outcome.hideBusy = true;
                if (!result) return ui(outcome.say(BaseScreen::kNetworkFailure, kLongToast));
                const clinical_calls::PartnerReply& read = *result.value();
                // Status 200 without a prescription in Data is nothing found.
                if (!read.item) return ui(read.found200 ? outcome.say(kNoVisits) : outcome.say(kDataError, kLongToast));
                storePartnerRow(*read.item, ZHID, who, member, clinical_rows::sortDataForRecipel, false);
                // say hands back the same outcome, so backToRoot is set on the object passed to ui
                // below.
                outcome.say(kAdded).backToRoot = last;
                ui(outcome);
            });
    }
}
