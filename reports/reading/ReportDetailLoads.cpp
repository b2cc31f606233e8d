#include "reports/reading/ReportDetailLoads.h"

#include <utility>

#include "platform/core/Json.h"
#include "doors/ArchiveDoors.h"
#include "services/NewsListNetWorkService.h"
#include "services/TxtReportNetService.h"

namespace {

std::optional<pf::Value> cachedValue(const HRInfo::Text& YYBH, const HRInfo::Text& BGBH, const HRInfo::Text& HYBH) {
    const auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(YYBH, BGBH, HYBH);
    if (ReportDetailLoads::isEmptyCache(cached)) return std::nullopt;
    return pf::Json::parse(*cached);
}

}  // namespace

bool ReportDetailLoads::isEmptyCache(const Text& cached) { return !cached || cached->empty() || *cached == "(null)"; }

void ReportDetailLoads::loadHospitalReport(const HRInfo& row, HospitalDone done) {
    if (auto cached = cachedValue(row.YYBH(), row.BGBH(), row.HYBH())) {
        if (auto detail = HospitalReportDetail::fromReply(*cached)) {
            done(ReportDetailLoad<HospitalReportDetail>{std::move(detail), true, std::nullopt, false});
            return;
        }
    }
    downloadHospitalReport(row, std::move(done));
}

void ReportDetailLoads::downloadHospitalReport(const HRInfo& row, HospitalDone done) {
    const Text YYBH = row.YYBH(), BGBH = row.BGBH(), HYBH = row.HYBH();
    NewsListNetWorkService::shareNewsListNetWorkService().findHealthReportDetailInfoUseHospitalCode(
        YYBH, BGBH, row.CXMM(), NewsListNetWorkService::deviceTag(), row.YLZD1(),
        [done = std::move(done), YYBH, BGBH, HYBH](ServiceResult<pf::Value> result) {
            ReportDetailLoad<HospitalReportDetail> load;
            if (const pf::Value* reply = result.value()) {
                load.detail = HospitalReportDetail::fromReply(*reply);
                if (load.detail) {
                    HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(pf::Json::write(*reply), YYBH, BGBH, HYBH);
                } else {
                    load.message = HospitalReportDetail::errorOf(*reply);
                }
            } else {
                load.networkFailure = true;
            }
            done(std::move(load));
        });
}

void ReportDetailLoads::loadTxtReport(const Text& HYBH, const Text& TJPH, TxtDone done) {
    if (auto cached = cachedValue(std::nullopt, TJPH, HYBH); cached && cached->isDict()) {
        done(ReportDetailLoad<TxtReportDetail>{TxtReportDetail::fromResult(*cached), true, std::nullopt, false});
        return;
    }
    TxtReportNetService::shareTxtReportNetworkService().getTxtReportDeatailWithHYBH(
        HYBH, TJPH, [done = std::move(done), HYBH, TJPH](ServiceResult<pf::Value> result) {
            ReportDetailLoad<TxtReportDetail> load;
            if (const pf::Value* record = result.value()) {
                HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(pf::Json::write(*record), std::nullopt, TJPH, HYBH);
                load.detail = TxtReportDetail::fromResult(*record);
            } else if (result.transportError()) {
                load.networkFailure = true;
            } else if (auto message = result.refusalMessage(); message && !message->empty()) {
                // A refusal without words leaves the message to the page's own failure text.
                load.message = std::move(message);
            }
            done(std::move(load));
        });
}
