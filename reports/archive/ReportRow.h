#pragma once
// Reading a report row dictionary (a report-store row in the server's key names): texts by
// key, and the kinds a row stands for.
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

// The kinds a member types in (from a template or the 13 fixed items): read on the typed-in
// reading screen and deleted with the typed-in reports.
inline bool isTypedInKind(const std::string& kind) {
    return kind == "体检报告" || kind == "化验单" || kind == "文本报告" || kind == "其他";
}

// The kind a row is filed under when the list is filtered, as its kind icon sends it:
// photographed reports by the kind the member chose, both lab-sheet words as "检验单",
// blank kinds as "体检报告".
inline std::string filterKind(const pf::Dict& row) {
    const std::string kind = text(row, "YLZD4");
    if (kind == "图片报告") {
        const std::string chosen = text(row, "CXMM");
        return chosen == "化验单" ? "检验单" : chosen;
    }
    if (isBlankKind(kind)) return "体检报告";
    if (kind == "化验单") return "检验单";
    return kind;
}

}  // namespace report_row
