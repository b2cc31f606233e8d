#pragma once
// What the demo operator service answers for the encyclopedia service "BK_XXCX.asmx": the
// symptom list (with an update time, and since that time one new symptom and one renamed),
// the gene encyclopedia (tools/GeneSearchDemoReplies.h), the disease and medicine
// encyclopedias (tools/DiseaseMedicineDemoReplies.h), the collections (kept in the home), a share link, symptom details and
// empty answers for the searches, the other details and the sport methods. The pinyin of the entries is made from
// their names by ICU's Han-Latin transliteration when the list is first asked for.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace encyclopedia_demo {

// The update time of the symptom list the demo service hands out whole.
inline constexpr const char* kSymptomUpdateTime = "2016-06-01 08:00:00";

// Whether the web method is one of the encyclopedia service's.
bool answers(const std::string& method);
// The answer to a request of the encyclopedia service; nothing for any other request.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);

// The news API's InforCollect: switches the entry in the run's collections (SFSC "0" adds,
// "1" removes) and answers success; the symptom details' IsSC follows them for the account.
std::string collect(const pf::test::RecordedRequest& request);
// The news API's InforCollectList: the run's collections (every kind), PageSize to a page
// from PageIndex, with the number of those from that page on as Recordcount.
std::string collectList(const pf::test::RecordedRequest& request);
// Whether the run's account has collected the entry of that collect type and number.
bool isCollected(const std::string& type, const std::string& number);
// Takes the collections this home keeps (the demo service's start); a collect or its undoing
// is kept in the home at once (tools/DemoState.h).
void restoreCollections();

// The pinyin initials of a name in capitals (as the service sends them, so the lists index
// them A-Z) and its full pinyin in small letters.
struct Pinyin {
    std::string JP;
    std::string QP;
};
Pinyin pinyinOf(const std::string& name);

}  // namespace encyclopedia_demo
