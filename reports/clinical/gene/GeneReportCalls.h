#pragma once
// The gene report's request: a multipart POST to the gene-report service of the hospital
// number, the report number, the digest of report number + query password + verify code,
// and the verify code (from the configuration). Its reply is read here, once, into the
// report's records (reports/clinical/gene/GeneReportRecords.h); only a report counts.
#include <optional>
#include <string>

#include "records/GeneReportRow.h"
#include "reports/clinical/gene/GeneReportRecords.h"

namespace gene_report_calls {

inline constexpr const char* kPath = "apiGene/Report/GetGeneInfo";

// What a load came to: the report, or none when no report came.
struct Loaded {
    std::optional<UserModel> report;
    // The document to keep as the row's cached detail, when it came from the service.
    std::optional<std::string> keep;
};

// The report from the row's cached text (none: not cached) when that holds one; otherwise
// asked of the service when the network is reachable. Blocks the calling thread.
Loaded load(const std::optional<std::string>& cached, const GeneReportRow& row);

}  // namespace gene_report_calls
