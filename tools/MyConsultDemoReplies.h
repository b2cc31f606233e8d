#pragma once
// The demo service's answers for my consultations and the report home's doctor strip: the
// member's own free consultations of the run, then the holder's three picture-text
// consultations (type 8: one waiting for its evaluation, one evaluated, one whose latest
// reply is a picture), his 25 phone consultations in pages
// (type 16), the removal of a record (type 21, accepted), the six doctors of 浙江省人民医院
// for the strip (type 26), and the activity week's page "/hdzt.aspx" with its banner. The
// records are the reply catalogue's part "my-consultations", the page its part "activity-page".
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace my_consult_demo {

// The JSON answer for types 8, 16, 21 and 26 of the consultation interface.
std::optional<std::string> webApi(const pf::test::RecordedRequest& r);
// The phone consultation at place i (from 0) of the holder's list.
pf::Value phoneRecord(int i, const std::string& host);
// The activity page and its banner picture, when asked for.
std::optional<pf::test::LoopbackAnswer> activity(const pf::test::RecordedRequest& r);

}  // namespace my_consult_demo
