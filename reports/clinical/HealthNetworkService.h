#pragma once
// Stand-in of the medical-record and prescription service of the clinical reports (not
// built yet): only the two deletions the report home needs, sent as the service sends them
// (DeleteDZBL of "YHJK_MZBL.ASMX", DeleteCFXX of "DA_YHJK_CFCX.asmx", each envelope after an
// XML declaration). Exactly one callback
// runs later on the main queue with the raw reply, as TxtReportNetService does.
#include <optional>
#include <string>

#include "services/TxtReportNetService.h"

class HealthNetworkService {
public:
    using Text = std::optional<std::string>;

    static HealthNetworkService& shareHealthNetworkService();

    // CXMM is accepted and not sent.
    void deleteDZBLWithHYBH(const Text& HYBH, const Text& JZBH, const Text& CXMM,
                            TxtReportNetService::Success success, TxtReportNetService::Failure failure);
    void deleteCFXXByHYBH(const Text& HYBH, const Text& CFBL, TxtReportNetService::Success success,
                          TxtReportNetService::Failure failure);
};
