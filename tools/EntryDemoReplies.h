#pragma once
// What the demo operator service answers for typed-in reports (the entry template,
// GetReportRecdTemplete, is a fixed reply of the catalogue, whose items' categories the saved
// items carry): saving, changing and deleting a report (OperateReport, which
// keeps the saved reports with their items in the home's demo state), the items of a saved report and of the
// holder's fixed-item report (GetReportDetial), and the heads of those reports in the
// member's report list. Nothing for any other request. The fixed-item report and the service's
// words are the reply catalogue's part "typed-in", the items' and heads' shapes its parts.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace entry_demo {

// The holder's fixed-item report: 13 values, LB "录入" and no kind.
inline constexpr const char* kFixedReportId = "NL201604150003";

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);
// A GetReportList reply with the typed-in heads of the member (the fixed-item report for
// the holder "1001", and the reports this home kept) added to its modelList.
std::string withTypedReports(const std::string& member, std::string reply);
// Takes up the reports this home's demo kept (none in a fresh home): the member's saved
// reports stay across restarts, and a number once given is never given again.
void restore();

}  // namespace entry_demo
