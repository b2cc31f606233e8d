#include "reports/clinical/PrescriptCheckNameViewController.h"

#include "records/ClinicalRows.h"
#include "services/NewsListNetWorkService.h"

using namespace clinical_finding;

void PrescriptCheckNameViewController::checkLoginOrRegister() {
    view()->endEditing(true);
    HYBH_ = account();
    CYBH_ = holder();
    findPartnerVisits(kNoVisits, [this](const pf::Array& visits) { downloadData(visits); });
}

void PrescriptCheckNameViewController::downloadData(const pf::Array& visits) {
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    const std::string who = HYBH_, member = CYBH_;
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const pf::Value& visit = visits[i];
        const bool last = i + 1 == visits.size();
        const std::string ZHID = textOf(visit, "JGBH"), MZBH = textOf(visit, "BLLSH"), HZBH = textOf(visit, "HZBH");
        NewsListNetWorkService::shareNewsListNetWorkService().MZCFDetailForQinglanWithZHID(
            ZHID, MZBH, HZBH,
            [ui, ZHID, who, member, last](ServiceResult<pf::Value> result) {
                Outcome outcome;
                outcome.hideBusy = true;
                if (!result) return ui(outcome.say(BaseScreen::kNetworkFailure, kLongToast));
                const PartnerReply read = readPartner(*result.value());
                // Status 200 without a prescription in Data is nothing found.
                if (!read.item) return ui(read.found200 ? outcome.say(kNoVisits) : outcome.say(kDataError, kLongToast));
                storePartnerRow(*read.item, ZHID, who, member, clinical_rows::sortDataForRecipel, false);
                outcome.say(kAdded).backToRoot = last;
                ui(outcome);
            });
    }
}
