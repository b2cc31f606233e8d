#pragma once
// Reading a report row dictionary (a report-store row in the server's key names): texts by
// key, and the blank kinds that stand for a hospital exam report (ReportKinds has the rest).
#include <string>

#include "platform/core/Value.h"

namespace report_row {

// The text under the key; "" when absent or not a text.
inline std::string text(const pf::Dict& row, const std::string& key) {
    const pf::Value* v = row.find(key);
    const std::string* s = v ? v->string() : nullptr;
    return s ? *s : std::string();
}

// An empty kind, "(null)" and "<null>" all stand for a hospital exam report.
inline bool isBlankKind(const std::string& kind) { return kind.empty() || kind == "(null)" || kind == "<null>"; }

}  // namespace report_row
