#pragma once
// The demo community's topic pages: getTieZiXiangQing_Posts.do for every demo topic (its
// owner, text with faces and picture, 23 floors on three pages, some quoting an earlier
// floor, some with drawn pictures; filter codes 2 owner only, 3 newest first, 4 with
// pictures), the report (addJuBaoHuaTi_Posts.do), and the replies of the run
// (addHuaTiHuiFu_Posts.do), kept as new floors with their uploaded pictures. The demo member
// starts without a community nickname: replies are asked to set one first until
// modifyUserDetail_User.do has set one. The topic-detail and report replies come URL-encoded
// as the community server writes them. The floors' texts are the reply catalogue's part
// "topic-floors".
#include <map>
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace topic_demo {

// The answer to a topic-page request or an uploaded reply picture; nothing for other paths.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r);
// A topic-detail page as the server sends it (GB 18030 bytes of URL-encoded JSON), for
// benchmarks: that many floors on each page.
std::string detailPage(const std::string& host, int page, int pageSize);
// The text parts of a multipart request by name.
std::map<std::string, std::string> formTexts(const pf::test::RecordedRequest& r);
// Forgets the replies and the nickname of the run.
void reset();

}  // namespace topic_demo
