#pragma once
// The demo service's community server (GB 18030 JSON below "yhHomeServer/zero/"): the
// demo account HY20160001 is community user 10086 (阿伟); three banners (春季养生, 控糖有方,
// 体检季); my circles 高血压之家 and 糖友交流圈; four recommended circles; 45 topics of five
// members in pages of 20, with drawn posters, faces, flags and times from minutes to weeks
// before now. The other endpoints answer with their success texts and empty lists. The
// pictures are the drawn "demo_community_*" rows of the image table. The members, circles,
// banners and topics are the reply catalogue's part "community".
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "tests/support/LoopbackServer.h"

namespace community_demo {

// The answer to a community request or picture; nothing for other paths.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r);
// A topic-list page (1-based) of the demo topics as GB 18030 bytes, for benchmarks.
std::string topicPage(const std::string& host, int page, int pageSize = 20);
// The topic-list record of a demo topic by its id (a banner's post id gives the topic it
// advertises); nothing for an unknown id.
std::optional<pf::Value> topicEntry(const std::string& host, const std::string& id);
// The address of a drawn demo picture ("topic_1", "avatar_2").
std::string pictureAddress(const std::string& host, const std::string& name);
// The community's records (the reply catalogue's part "community"), a member's record by
// user id and a circle's by its id (a null value when there is none).
const pf::Value& records();
const pf::Value& memberRecord(const std::string& id);
const pf::Value& circleRecord(const std::string& id);
// The five demo members (user id, nickname, avatar picture name); member(0) is the demo
// account's 阿伟, and any index is taken round the five.
struct DemoMember {
    const char *id, *nick, *avatar;
};
const DemoMember& member(int index);
// Whether the path is one of the community server's.
bool isCommunityPath(const std::string& path);
// The server's short answers, the reply catalogue's part "community-answers": a whole answer
// (result and message) by what it tells, and a message word of one.
const pf::Value& answerShape(const char* which);
std::string answerWord(const char* which);
// A JSON text as the community server writes its reply to the request: UTF-8 for the two
// publishing endpoints, GB 18030 for the others; nothing for a path not the server's.
std::optional<pf::test::LoopbackAnswer> writtenAsServer(const pf::test::RecordedRequest& r, const std::string& json);

}  // namespace community_demo
