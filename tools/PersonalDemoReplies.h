#pragma once
// What the demo operator service answers for the personal centre: the help site's nine
// topic pages ("web/help.aspx?type=KEY") and the registration agreement
// ("apk/yhnl_agreement.html"), short Chinese pages of our own.
#include <optional>

#include "tests/support/LoopbackServer.h"

namespace personal_demo {

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);

}  // namespace personal_demo
