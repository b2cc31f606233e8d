/*
 * Gets a report's detail from its stored copy or from the service and hands it to one callback.
 * Both kinds of report follow the same path: look in the cache, otherwise download, turn the reply
 * into a ReadDetail, store the reply's JSON and pass on a ReportDetailLoad. They differ in how a
 * refusal arrives: for a hospital report it is a reply without a detail, for a typed-in report a
 * failed result.
 */
#include "reports/reading/ReportDetailLoads.h"

#include <utility>

#include "platform/core/Json.h"
#include "doors/ArchiveDoors.h"
#include "services/NewsListNetWorkService.h"
#include "services/TxtReportNetService.h"

namespace {

// A downloaded detail as read, with the reply it was read from (its stored copy).
template <class Detail>
struct ReadDetail {
    // Empty when a hospital reply holds no detail; `error` may then hold the reply's words.
    std::optional<Detail> detail;
    std::optional<std::string> error;
    pf::Value reply;
};

// The row is found by hospital, report number and account; a typed-in report passes no hospital.
// An empty cache stops here, before any parsing.
std::optional<pf::Value> cachedValue(const HRInfo::Text& YYBH, const HRInfo::Text& BGBH, const HRInfo::Text& HYBH) {
    const auto cached = HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(YYBH, BGBH, HYBH);
    if (ReportDetailLoads::isEmptyCache(cached)) return std::nullopt;
    return pf::Json::parse(*cached);
}

}  // namespace

bool ReportDetailLoads::isEmptyCache(const Text& cached) { return !cached || cached->empty() || *cached == "(null)"; }

void ReportDetailLoads::loadHospitalReport(const HRInfo& row, HospitalDone done) {
    if (auto cached = cachedValue(row.YYBH(), row.BGBH(), row.HYBH())) {
        // A stored text can be valid JSON and still hold no detail; it then falls through to the
        // download, with `done` not yet called or moved.
        if (auto detail = HospitalReportDetail::fromReply(*cached)) {
            done(ReportDetailLoad<HospitalReportDetail>{std::move(detail), true, std::nullopt, false});
            return;
        }
    }
    downloadHospitalReport(row, std::move(done));
}

void ReportDetailLoads::downloadHospitalReport(const HRInfo& row, HospitalDone done) {
    using Read = ReadDetail<HospitalReportDetail>;
    // Copied because `row` is only a reference and the reply may come after the caller's row is
    // gone.
    const Text YYBH = row.YYBH(), BGBH = row.BGBH(), HYBH = row.HYBH();
    ServiceCallback<Read> shown = [done = std::move(done), YYBH, BGBH, HYBH](ServiceResult<Read> result) {
        ReportDetailLoad<HospitalReportDetail> load;
        if (Read* read = result.value()) {
            load.detail = std::move(read->detail);
            if (load.detail) {
                // The reply itself is stored, not the detail read from it, so the next load can go
                // through fromReply again. This happens only once a detail has been read, so a
                // refusal cannot overwrite a good copy.
                HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(pf::Json::write(read->reply), YYBH, BGBH, HYBH);
            } else {
                load.message = std::move(read->error);
            }
        } else {
            // The reader below returns a Read even for a refusal, so a result without a value is
            // reported as a network failure.
            load.networkFailure = true;
        }
        done(std::move(load));
    };
    NewsListNetWorkService::shareNewsListNetWorkService().findHealthReportDetailInfoUseHospitalCode(
        YYBH, BGBH, row.CXMM(), NewsListNetWorkService::deviceTag(), row.YLZD1(),
        readingInto(std::move(shown), [](const pf::Value& reply) {
            return Read{HospitalReportDetail::fromReply(reply), HospitalReportDetail::errorOf(reply), reply};
        }));
}

void ReportDetailLoads::loadTxtReport(const Text& HYBH, const Text& TJPH, TxtDone done) {
    using Read = ReadDetail<TxtReportDetail>;
    // fromResult gives a detail for any value, even one without items, so the dictionary test is
    // what rejects a bad copy: a stored "[]" leads to a download.
    if (auto cached = cachedValue(std::nullopt, TJPH, HYBH); cached && cached->isDict()) {
        done(ReportDetailLoad<TxtReportDetail>{TxtReportDetail::fromResult(*cached), true, std::nullopt, false});
        return;
    }
    ServiceCallback<Read> shown = [done = std::move(done), HYBH, TJPH](ServiceResult<Read> result) {
        ReportDetailLoad<TxtReportDetail> load;
        if (Read* read = result.value()) {
            // No test for a detail is needed here, since the reader below always fills it in.
            HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(pf::Json::write(read->reply), std::nullopt, TJPH, HYBH);
            load.detail = std::move(read->detail);
        } else if (result.transportError()) {
            load.networkFailure = true;
        } else if (auto message = result.refusalMessage(); message && !message->empty()) {
            // A refusal without words leaves the message to the page's own failure text.
            load.message = std::move(message);
        }
        done(std::move(load));
    };
    TxtReportNetService::shareTxtReportNetworkService().getTxtReportDeatailWithHYBH(
        HYBH, TJPH, readingInto(std::move(shown), [](const pf::Value& record) {
            return Read{TxtReportDetail::fromResult(record), std::nullopt, record};
        }));
}
