#pragma once
// The member's own free consultations (tools/PictureConsultDemoReplies.h) as the demo keeps
// them: written into the home's demo state after every request that changes them or brings
// the desk's answers, taken up again when the demo service starts, and listed first in
// 我的咨询's questions (type 8) for the member who asked them, each with its desk doctor, its
// last message and when it came.
#include <string>

#include "tests/support/LoopbackServer.h"

namespace own_consult_demo {

// Takes up the consultations this home's demo kept (none in a fresh home).
void restore();
// Keeps the consultations after a request of the picture-text consultation (types 9, 10, 11,
// 13 and 22); nothing for another request.
void keepAfter(const pf::test::RecordedRequest& request);
// The questions reply of 我的咨询 (type 8) with the member's own consultations put first;
// any other reply as it is.
std::string withOwnQuestions(const pf::test::RecordedRequest& request, std::string reply);

}  // namespace own_consult_demo
