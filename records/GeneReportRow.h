#pragma once
// What a gene report is opened by, from its report row (a report-store row in the server's
// key names): the hospital number YYBH, the report number BGBH and the query password CXMM.
// A key that is missing or holds no text leaves its field empty; a number is its decimal text.
#include <string>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Value.h"

struct GeneReportRow {
    std::string YYBH, BGBH, CXMM;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("YYBH", YYBH);
        fill("BGBH", BGBH);
        fill("CXMM", CXMM);
    }
    static GeneReportRow of(const pf::Dict& row) { return KeyValueFiller::fill<GeneReportRow>(pf::Value(row)); }
    bool operator==(const GeneReportRow&) const = default;
};
