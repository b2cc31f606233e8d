#pragma once
// What the demo operator service answers for medical records: the records of a query
// account (QueryDZBLByPWD: the demo account "797986154996" and the holder's own account
// "MZ778812"; none for any other), the entries of one visit (QueryDZBLItems), the medicines
// of the holder's prescription (GetCFDetail), and the holder's report list gaining his
// medical record and that prescription. Nothing for any other request.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace clinical_demo {

inline constexpr const char* kDemoRecordAccount = "797986154996";

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);
// A GetReportList reply with the holder's medical record and prescription added.
std::string withClinicalRows(std::string reply);

}  // namespace clinical_demo
