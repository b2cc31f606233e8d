#pragma once
// The demo community server's member pages, keeping the run's follows and messages in
// memory. Every demo member has a page (getPersonIndexInfo_PersonalIndex.do: signature,
// level, points, three topics and two replies in the demo circles, and whether the viewer
// follows him), topics and replies in pages of 10 (getMyPosts_PersonalIndex.do), three
// joined circles (getAddCricle_PersonalIndex.do), and follows and fans in pages of 10
// (getAttentionUser_ / getFansUser_PersonalIndex.do). Besides the five members of the
// topics there are 糖友小李 (10087), 跑步的老王 (10088) and 营养师陈老师 (10089, 23 fans); the
// demo account's 阿伟 (10086) follows 陈老师 at the start. Follows and unfollows
// (attentionOrCancleUser_PersonalIndex.do) change what the pages and lists say. Each pair
// of members has a conversation of twelve messages over three days
// (getPravateInfo_PersonalIndex.do); a sent message is stored as it came (escaped) and
// echoed with "Send success" (sendPravateInfo_PersonalIndex.do). The members are the
// community's records; the posts' titles, the first follows and the conversation are the
// reply catalogue's part "member-pages".
#include <optional>

#include "tests/support/LoopbackServer.h"

namespace members_demo {

// The answer to a member-page request; nothing for other paths.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r);
// Forgets the run's follows and messages.
void reset();

}  // namespace members_demo
