#pragma once
// The demo community's circles, keeping the member's memberships, votes and new topics in the
// home's demo state (tools/DemoState.h), so that a restart finds them: each
// circle's page (getQuanZiTieZi_Cricle.do: the 45 demo topics, 全部 newest first with the
// pinned one ahead, 最热 by replies, 新鲜 the newest 12, pages of 20, today's count, the
// member's place), joining and leaving (exitCricle_Cricle.do), new topics
// (addHuaTi_Posts.do, added to 全部 and counted on the day they were published), the member's circles
// (getWoDeQuanZi_Cricle.do, in joining order), a circle's profile, six categories of three
// to five circles, and four circles awaiting votes, each counting one vote of the member.
// The demo member starts in 高血压之家 and 糖友交流圈. The circles, categories, circles
// awaiting votes and the profile's rules are the reply catalogue's part "circles".
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace circle_demo {

// The answer to a circle request; nothing for other paths.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r);
// A circle's topic page as the server sends it (GB 18030 bytes of JSON), for benchmarks:
// sort 1 全部, 2 最热, 3 新鲜, that many topics on each page.
std::string topicPage(const std::string& host, const std::string& circle, int sort, int page, int pageSize);
// Takes up the memberships, votes and topics this home's demo kept (none in a fresh home:
// the catalogue's circles).
void restore();

}  // namespace circle_demo
