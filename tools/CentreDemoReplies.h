#pragma once
// The demo community server's personal centre, keeping what the member changed in the home's
// demo state (tools/DemoState.h), so that a restart finds it: 阿伟's
// centre (getPersonCenterInfo_PersonalCenter.do: LV.3, 260 points, his signature, four
// topics and three replies in the demo circles), the daily sign-in
// (addQuanZiQianDao_Cricle.do: five points once a day, then word that the day is signed) and a
// profile (getPersonInfo_PersonalCenter.do, URL-encoded: sex 1, 12 fans, 3 circles, the
// signature, the avatar and the name), its saves and a new avatar (modifyUserDetail_User.do
// with the account's telephone or a picture: every non-empty value kept), the
// points page (getPersonScore_PersonalCenter.do: seven records, the total, six rules) and
// the ten levels LV.1 to LV.10 from 0 to 5000 points with their badges. The posts, points,
// rules and levels are the reply catalogue's part "centre", the owner's record the
// community's, the words of the sign-in and the saves its part "community-answers".
#include <optional>

#include "tests/support/LoopbackServer.h"

namespace centre_demo {

// The answer to a centre request; nothing for other paths.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r);
// Takes up the sign-ins, points, profile and avatar this home's demo kept (none in a fresh
// home: the catalogue's centre).
void restore();

}  // namespace centre_demo
