#pragma once
// The report entry's calls and blocking replies, each read into what its screen uses: the
// typed-in report's template, a saved report's numbers, a typed-in report's values, a
// saved photo report's rows and the share link of a photographed report. A failure is
// handed on as it came.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "records/PhysicalTxtInfo.h"
#include "reports/entry/ReportTemplate.h"
#include "services/SoapEnvelope.h"
#include "services/ServiceResult.h"

namespace entry_calls {

using Text = std::optional<std::string>;

// The numbers the server gave a saved report: the report's (TJPH) and the member's (CYBH).
struct SavedReport {
    Text TJPH, CYBH;
    template <class Fill>
    void fields(const Fill& fill) { fill("TJPH", TJPH); fill("CYBH", CYBH); }
};

// A saved photo report (its "Status" judged): the numbers of the last row of its modelList
// (none when the list is empty or not a list), the report number the Status gave, and the
// rows of the pictures still to be uploaded ("Upload" "Y"), handed on as they came.
struct SavedImageReport {
    SavedReport last;
    Text statusTJPH;
    pf::Array toUpload;
};

// The 13 values of a GetReportDetial result (items XMBH 1-13 of modelList > TJ_TJBG_LR_XM).
std::shared_ptr<PhysicalTxtInfo> readTypedValues(const pf::Value& result);
// The values of a bundled sample report by its number; none when no sample has it.
std::shared_ptr<PhysicalTxtInfo> sampleTypedValues(const std::string& TJPH);

// The blocking replies of a typed-in and of a photo report's save, judged and read.
ServiceResult<SavedReport> readSavedReport(const pf::Array& reply);
ServiceResult<SavedImageReport> readSavedImageReport(const pf::Array& reply);

void reportTemplate(const Text& HYBH, const Text& version, ServiceCallback<ReportTemplate> done);
void saveTypedReport(const Text& HYBH, const XmlFragment& model, const XmlFragment& items, const Text& kind,
                     ServiceCallback<SavedReport> done);
void typedValues(const Text& HYBH, const Text& TJPH, ServiceCallback<std::shared_ptr<PhysicalTxtInfo>> done);
// The link of a shared picture: "URL" of a reply that says success (success true with a
// non-empty URL); anything else a refusal.
void shareLink(const pf::Value& params, ServiceCallback<std::string> done);

}  // namespace entry_calls
