/*
 * Asks for the partner visits first, then requests all their records at once and counts the
 * replies down in a shared Progress. The requests hold that counter jointly, so it lives until the
 * last one has finished. Every reply, failed or not, must pass through finish exactly once, or the
 * count never reaches zero.
 */
#include "reports/clinical/MedicalCheckNameViewController.h"

#include <memory>

#include "records/ClinicalRows.h"

using namespace clinical_finding;

void MedicalCheckNameViewController::checkLoginOrRegister() {
    view()->endEditing(true);
    HYBH_ = account();
    CYBH_ = holder();
    findPartnerVisits("未能添加电子病历,请检查姓名是否输入正确", [this](const std::vector<clinical_calls::PartnerVisit>& visits) { downloadData(visits); });
}

void MedicalCheckNameViewController::downloadData(const std::vector<clinical_calls::PartnerVisit>& visits) {
    struct Progress {
        std::size_t waiting = 0, stored = 0;
    };
    auto progress = std::make_shared<Progress>();
    // Set before the first request starts, so an early reply cannot bring the count to zero too
    // soon.
    progress->waiting = visits.size();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    // The row of a record is made now, with the account and member of this search.
    const std::string who = HYBH_, member = CYBH_;
    // With three visits, two stored and one failed, the third reply clears the busy indicator and
    // returns to the root, whichever reply it is.
    auto finish = [ui, progress](Outcome outcome) {
        if (--progress->waiting == 0) {
            outcome.hideBusy = true;
            outcome.backToRoot = progress->stored > 0;
        }
        ui(outcome);
    };
    for (const clinical_calls::PartnerVisit& visit : visits) {
        clinical_calls::partnerMedicalRecord(
            visit, [finish, progress, ZHID = visit.JGBH, who, member](ServiceResult<clinical_calls::PartnerReply> result) {
                Outcome outcome;
                if (!result) return finish(outcome.say(BaseScreen::kNetworkFailure, kLongToast));
                const clinical_calls::PartnerReply& read = *result.value();
                if (!read.item) {
                    finish(outcome.say(read.found200 ? "未能添加电子病历,请检查姓名是否输入正确" : kDataError,
                                       read.found200 ? kShortToast : kLongToast));
                    return;
                }
                storePartnerRow(*read.item, ZHID, who, member, clinical_rows::sortDataForMedicalList, true);
                // Counted before finish, which reads stored when this is the last reply.
                ++progress->stored;
                finish(outcome.say(kAdded));
            });
    }
}
