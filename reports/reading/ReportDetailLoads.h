#pragma once
// Where the reading screens get a report's detail. A report row caches its detail in its
// BGXQ column: the hospital report's GetPhysicalInfo reply, or the typed-in report's
// GetReportDetial result record, as JSON text. The cache is read first; the detail is
// downloaded only when the cache gives nothing, "", "(null)" or a text that does not read
// as a detail. A downloaded detail is cached and shown; a failed download shows the
// failure and leaves the cache as it was.
//
// The callback runs at once for a cached detail, else later on the main queue; it runs
// exactly once. Callers hand a callback that holds their screen weakly.
#include <functional>
#include <optional>
#include <string>

#include "doors/ArchiveDoors.h"
#include "records/HospitalReportDetail.h"
#include "reports/reading/TxtReportDetail.h"

template <class Detail>
struct ReportDetailLoad {
    std::optional<Detail> detail;
    bool fromCache = false;
    // For a failure: the service's own message, else nothing (the network-failure text is the caller's).
    std::optional<std::string> message;
    bool networkFailure = false;
};

class ReportDetailLoads {
public:
    using Text = std::optional<std::string>;
    using HospitalDone = std::function<void(ReportDetailLoad<HospitalReportDetail>)>;
    using TxtDone = std::function<void(ReportDetailLoad<TxtReportDetail>)>;

    // True when a cached BGXQ text means "nothing cached".
    static bool isEmptyCache(const Text& cached);

    // A hospital exam report row: hospital YYBH, report BGBH, account HYBH, report password
    // CXMM and the hospital's own report service YLZD1 (YYJKDZ). The signature's random
    // code is the stored "Rand".
    static void loadHospitalReport(const HRInfo& row, HospitalDone done);
    // Downloads even when a detail is cached (a member's retry after a failure).
    static void downloadHospitalReport(const HRInfo& row, HospitalDone done);

    // A typed-in report of the account HYBH with the number TJPH (its row has no hospital).
    static void loadTxtReport(const Text& HYBH, const Text& TJPH, TxtDone done);
};
