#pragma once
// What the demo operator service answers for the clinical reports: the records of a query
// account (QueryDZBLByPWD: the demo account "797986154996" and the holder's own account
// "MZ778812"; none for any other), the entries of one visit (QueryDZBLItems); the holder's
// lab sheets by his name and mobile number or his query account "JY778812", and each sheet
// (a 血常规 of 20 items); his partner visits by his name (QueryBLList) and the partner
// system's record, prescription and medicines of each; his prescriptions by the query
// account "CF778812" and the demo account (GetCFListByCXZH) and their medicines
// (GetCFDetail); his gene report by his name or the account "GT778812"; and the holder's
// report list gaining his medical record, prescription and gene report. Nothing for any
// other request.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace clinical_demo {

inline constexpr const char* kDemoRecordAccount = "797986154996";

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);
// The partner system's answer for one of its resources ("DZBLInfo", "DA_CF_CFXX",
// "DA_CF_YPXX"), as JSON text.
std::string partner(const pf::test::RecordedRequest& request, const std::string& resource);
// A GetReportList reply with the holder's medical record and prescription added.
std::string withClinicalRows(std::string reply);

}  // namespace clinical_demo
