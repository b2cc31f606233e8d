#pragma once
// The report entry's calls and blocking replies, each read into what its screen uses: the
// typed-in report's template, a saved report's numbers, a typed-in report's values, a
// saved photo report's rows and the share link of a photographed report. A failure is
// handed on as it came.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/PhysicalTxtInfo.h"
#include "records/ReportTemplate.h"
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

// A row of a photographed report's modelList: a picture (its MD5 TPMD5, place XSSX, upload
// state Upload, "Y" while it is still to be sent, addresses TPLJ and TPLJ_SLT of the picture
// and its thumbnail, the report's number TJPH and the upload code Code), or of a recognition
// the recognised text SBNR and a keyword (its kind LB, "XM" an exam item or "JB" a disease,
// the keyword GJZ and its number GJZBH).
struct PictureRow {
    Text TPMD5, XSSX, Upload, TPLJ, TPLJ_SLT, TJPH, Code, SBNR, LB, GJZ, GJZBH;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("TPMD5", TPMD5), fill("XSSX", XSSX), fill("Upload", Upload), fill("TPLJ", TPLJ);
        fill("TPLJ_SLT", TPLJ_SLT), fill("TJPH", TJPH), fill("Code", Code), fill("SBNR", SBNR);
        fill("LB", LB), fill("GJZ", GJZ), fill("GJZBH", GJZBH);
    }
};
// The rows of a list as they came (an entry that is no object is a row without texts).
std::vector<PictureRow> pictureRowsOf(const pf::Array& rows);

// A saved photo report (its "Status" judged): the numbers of the last row of its modelList
// (none when the list is empty or not a list), the report number the Status gave, and the
// rows of the pictures still to be uploaded ("Upload" "Y").
struct SavedImageReport {
    SavedReport last;
    Text statusTJPH;
    std::vector<PictureRow> toUpload;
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
