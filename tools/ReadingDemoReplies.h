#pragma once
// What the demo operator service answers for report reading: the detail of the demo
// account's hospital exam reports (GetPhysicalInfo), the typed-in report's items
// (GetReportDetial), the interpretation of those reports' items (TJXMDetail; other items are
// the encyclopedia's, tools/ExamSportFoodDemoReplies.h) with their related news, the
// praise of an item and a report's print code. Nothing for any other request.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace reading_demo {

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);

}  // namespace reading_demo
