/*
 * Plays the community server's topic pages: it generates a fixed set of floors for a topic,
 * appends the replies published during the run, then filters, orders and pages them into the
 * detail JSON. A request is first tried as a picture upload address and then by the endpoint name
 * after the server path. The nickname, replies and uploaded pictures are shared between requests
 * under one mutex until reset() clears them. A nickname has to be set through
 * modifyUserDetail_User.do before a reply is accepted, and an accepted reply shows up as a new
 * floor the next time its topic is built.
 */
#include "tools/TopicDemoReplies.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/TestResets.h"
#include "platform/core/Text.h"
#include "tools/CommunityDemoReplies.h"
#include "tools/DemoData.h"

namespace topic_demo {
namespace {

constexpr const char* kServerPath = "/yhHomeServer/zero/";
constexpr const char* kUploads = "/demo/topic-replies/";
// With the default page size of 10 these fill pages of 10, 10 and 3 floors. The dates in floorsOf
// count back from this number, and the first reply of the run becomes floor 24.
constexpr int kFloorCount = 23;

// The floors' texts, the owner's answer and the note under a topic's picture are the reply
// catalogue's part "topic-floors".
const pf::Value& floorData() { return demo_data::part("topic-floors"); }

const std::vector<std::string>& floorTexts() {
    static const std::vector<std::string> all = demo_data::texts(floorData(), "floorTexts");
    return all;
}

// Floor numbers start at 1 and equal the position in the floorsOf list plus one; record() relies
// on that to find a quoted floor.
struct Floor {
    int number = 0;
    std::string userId, userName, avatar, date, content, picture;
    int quotes = 0;  // the floor it answers; 0 for the topic itself
};

// A published reply as stored. It carries no floor number, because floorsOf derives that from the
// reply's place in the list.
struct Added {
    std::string userId, name, content, date, picture;
    int quotes = 0;
};

// Guards the three variables below. It is not recursive and floorsOf locks it itself, so floorsOf,
// and detail which calls it, must not be called with the lock held.
std::mutex gMutex;
std::optional<std::string> gNickname;
std::map<std::string, std::vector<Added>> gReplies;  // by topic id
// A picture's address carries its position here plus one. Entries are only appended until reset(),
// so addresses already given out keep pointing at the same picture.
std::vector<std::string> gUploads;                   // the pictures of the run's replies

// The variable exists only for its initializer, which registers reset() during static
// initialization.
[[maybe_unused]] const bool kTestReset = pf::TestResets::add([] { reset(); });

// Ends with a slash, so picture paths can be appended directly. The Host header is used so that
// picture addresses lead back to the address the client asked.
std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + "/";
}

std::string timeAgo(double minutes) {
    return pf::DateFormatter::formatDate(pf::Date::now().dateByAddingTimeInterval(-minutes * 60),
                                         "yyyy-MM-dd HH:mm:ss") + ".0";
}

// The floors of a topic: 23 written by the demo members (every third floor by the owner,
// every fifth with a picture, every fourth answering the floor two below it), then the
// replies of the run.
std::vector<Floor> floorsOf(const std::string& host, const std::string& topicId, const std::string& ownerId,
                            const std::string& ownerName, const std::string& ownerAvatar) {
    std::vector<Floor> floors;
    for (int n = 1; n <= kFloorCount; ++n) {
        Floor f;
        f.number = n;
        // The floors' repliers go round the demo members from the one after the demo account.
        const community_demo::DemoMember& r = community_demo::member(n + 1);
        const bool owner = n % 3 == 0;
        f.userId = owner ? ownerId : r.id;
        f.userName = owner ? ownerName : r.nick;
        f.avatar = owner ? ownerAvatar : community_demo::pictureAddress(host, r.avatar);
        // Floor 1 is 23 * 47 = 1081 minutes old and floor 23 is 47 minutes old, so dates rise with
        // the floor number. They are worked out anew from the current time on each call.
        f.date = timeAgo(double(kFloorCount + 1 - n) * 47);
        const std::vector<std::string>& texts = floorTexts();
        // The modulo keeps the index inside the list however few texts there are; the check for an
        // empty list keeps it from dividing by zero.
        f.content = owner ? demo_data::text(floorData(), "ownerReply")
                  : texts.empty() ? std::string()
                                  : texts[std::size_t(n) % texts.size()];
        // The pictures rotate through three: floor 5 gets topic_2, floor 10 topic_3, floor 15
        // topic_1 and floor 20 topic_2 again.
        if (n % 5 == 0) f.picture = community_demo::pictureAddress(host, "topic_" + std::to_string(n / 5 % 3 + 1));
        // Floor 4 answers floor 2, floor 8 answers floor 6, and so on. The rules overlap: floor 12
        // is written by the owner and also answers floor 10.
        if (n % 4 == 0) f.quotes = n - 2;
        floors.push_back(std::move(f));
    }
    std::lock_guard<std::mutex> lock(gMutex);
    // Looking up with [] leaves an empty entry behind for a topic without replies, which is why
    // the lock is needed even when nothing is added.
    for (const Added& a : gReplies[topicId]) {
        Floor f;
        f.number = int(floors.size()) + 1;
        f.userId = a.userId;
        f.userName = a.name;
        f.avatar = community_demo::pictureAddress(host, "avatar_1");
        f.date = a.date;
        f.content = a.content;
        f.picture = a.picture;
        f.quotes = a.quotes;
        floors.push_back(std::move(f));
    }
    return floors;
}

// `all` must be the unfiltered list, since a quoted floor is found at its number minus one and may
// not be on the page being sent. A `quotes` of 0, or one outside the list (it can come from a
// client's replyId), leaves the two_ fields empty.
pf::Value record(const std::vector<Floor>& all, const Floor& f) {
    const Floor* quoted = f.quotes >= 1 && f.quotes <= int(all.size()) ? &all[std::size_t(f.quotes - 1)] : nullptr;
    return pf::Value(pf::Dict{{"one_userId", pf::Value(f.userId)},
                              {"one_userName", pf::Value(f.userName)},
                              {"one_userImageUrl", pf::Value(f.avatar)},
                              {"one_replyId", pf::Value(std::to_string(5000 + f.number))},
                              {"one_date", pf::Value(f.date)},
                              {"one_content", pf::Value(f.content)},
                              {"one_imageUrl", pf::Value(f.picture)},
                              {"squence", pf::Value(f.number)},
                              {"two_userName", pf::Value(quoted ? quoted->userName : "")},
                              {"two_content", pf::Value(quoted ? quoted->content : "")},
                              {"two_date", pf::Value(quoted ? quoted->date : "")},
                              {"two_squence", pf::Value(quoted ? std::to_string(quoted->number) : "")},
                              {"two_replyId", pf::Value(quoted ? std::to_string(5000 + quoted->number) : "")},
                              {"two_imageUrl", pf::Value(quoted ? quoted->picture : "")}});
}

// The community server writes these replies URL-encoded; the bytes are then plain ASCII.
pf::test::LoopbackAnswer encodedJson(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Text::percentEscapeKeeping(pf::Json::write(reply), "-_.*"), {}, 0};
}

// Text that cannot be encoded gives an empty body, still with status 200.
pf::test::LoopbackAnswer gbJson(const pf::Value& reply) {
    return {200, "application/json;charset=GBK", pf::Gb18030::encode(pf::Json::write(reply)).value_or(""), {}, 0};
}

pf::test::LoopbackAnswer utf8Json(const pf::Value& reply) {
    return {200, "application/json;charset=UTF-8", pf::Json::write(reply), {}, 0};
}

// A topic id that is not found still gives a successful reply with the generated floors; the
// owner's fields and the topic's text are then empty.
pf::Value detail(const std::string& host, const std::string& topicId, int sort, int page, int pageSize) {
    pf::Value topic = community_demo::topicEntry(host, topicId).value_or(pf::Value(pf::Dict{}));
    auto text = [&](const char* key) {
        const pf::Value* v = topic.get(key);
        if (!v) return std::string();
        if (const std::string* s = v->string()) return *s;
        return v->description();
    };
    const std::string ownerId = text("userId"), ownerName = text("nickName"), ownerAvatar = text("imageUrl");
    const std::vector<Floor> all = floorsOf(host, topicId, ownerId, ownerName, ownerAvatar);
    // Points into `all`, which must outlive this list and not change while it is used.
    std::vector<const Floor*> chosen;
    for (const Floor& f : all) {
        // The test goes by user id, not by every third floor, so replies of the run sent under the
        // owner's id are kept too.
        if (sort == 2 && f.userId != ownerId) continue;
        if (sort == 4 && f.picture.empty()) continue;
        chosen.push_back(&f);
    }
    // Reversing comes before paging, so page 1 holds the newest floors: 23 down to 14 for ten a
    // page without added replies.
    if (sort == 3) std::reverse(chosen.begin(), chosen.end());
    pf::Array replay;
    for (const auto* floor : demo_data::pageOf(chosen, page, pageSize)) replay.push_back(record(all, *floor));
    std::string content = text("content");
    if (!text("contentImageUrl").empty()) content += "\n" + demo_data::text(floorData(), "pictureNote");
    // "number" counts all floors of the topic even when a filter leaves fewer in "replay".
    return pf::Value(pf::Dict{
        {"result", pf::Value("success")},
        {"data", pf::Value(pf::Dict{{"imageUrl", pf::Value(ownerAvatar)},
                                    {"name", pf::Value(ownerName)},
                                    {"date", pf::Value(text("time"))},
                                    {"number", pf::Value(int(all.size()))},
                                    {"content", pf::Value(content)},
                                    {"contentImageUrl", pf::Value(text("contentImageUrl"))},
                                    {"louzhuId", pf::Value(ownerId)},
                                    {"replay", pf::Value(std::move(replay))}})}});
}

// The text parts of a multipart form, and its file part's bytes.
struct Form {
    std::map<std::string, std::string> texts;
    std::optional<std::string> file;
};

// Finds each part by its Content-Disposition marker instead of reading the boundary from the
// request's headers. When a name comes twice the last value stays, and likewise for file parts.
Form formOf(const pf::test::RecordedRequest& r) {
    Form form;
    const std::string body = r.bodyText();
    const std::string marker = "Content-Disposition: form-data; name=\"";
    std::size_t at = 0;
    while ((at = body.find(marker, at)) != std::string::npos) {
        const std::size_t nameStart = at + marker.size(), nameEnd = body.find('"', nameStart);
        const std::size_t headersEnd = body.find("\r\n\r\n", at);
        // A part cut off before its name or headers end stops the parsing; the parts read before
        // it are kept.
        if (nameEnd == std::string::npos || headersEnd == std::string::npos) break;
        const std::string headers = body.substr(at, headersEnd - at);
        // The value starts after the four bytes of the blank line and runs to the line break
        // before the next boundary, or to the end of the body when there is none.
        const std::size_t valueEnd = body.find("\r\n--", headersEnd + 4);
        const std::string value =
            body.substr(headersEnd + 4, valueEnd == std::string::npos ? std::string::npos : valueEnd - headersEnd - 4);
        if (headers.find("filename=") != std::string::npos) form.file = value;
        else form.texts[body.substr(nameStart, nameEnd - nameStart)] = value;
        // Moving on to the end of the headers keeps the next search from finding the same marker
        // again.
        at = headersEnd;
    }
    // A body without such parts is read as ordinary form items instead.
    if (form.texts.empty() && !form.file)
        for (const auto& [key, value] : r.formItems()) form.texts[key] = value;
    return form;
}

pf::test::LoopbackAnswer publishReply(const pf::test::RecordedRequest& r) {
    const Form form = formOf(r);
    auto text = [&](const char* key) {
        auto it = form.texts.find(key);
        return it == form.texts.end() ? std::string() : it->second;
    };
    // Held to the end, so the nickname check, the picture's number and the new reply belong
    // together when requests overlap.
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gNickname)
        return utf8Json(community_demo::answerShape("nicknameFirst"));
    Added a;
    a.userId = text("userId");
    a.name = *gNickname;
    a.content = text("content");
    a.date = timeAgo(0);
    // An empty file part counts as no picture. The bytes are stored before the address is built,
    // so the size is already this picture's number: the first one becomes 1.jpg.
    if (form.file && !form.file->empty()) {
        gUploads.push_back(*form.file);
        a.picture = "http://" + r.header("Host").value_or("127.0.0.1") + kUploads + std::to_string(gUploads.size()) +
                    ".jpg";
    }
    // A reply to a floor names that floor's reply id (5000 + its number).
    if (text("type") == "1") a.quotes = demo_data::numberOr(text("replyId"), 0) - 5000;
    // The reply appears only under a detail request whose id equals this postId.
    gReplies[text("postId")].push_back(std::move(a));
    return utf8Json(community_demo::answerShape("replied"));
}

// Nothing means the path is no upload address and other handling may go on; an upload address with
// an unknown number is answered here with 404.
std::optional<pf::test::LoopbackAnswer> uploadAnswer(const std::string& path) {
    const auto at = path.find(kUploads);
    if (at == std::string::npos) return std::nullopt;
    const int n = demo_data::numberOr(path.substr(at + std::string(kUploads).size()), 0);
    std::lock_guard<std::mutex> lock(gMutex);
    if (n < 1 || n > int(gUploads.size())) return pf::test::LoopbackAnswer{404, "text/plain", "", {}, 0};
    return pf::test::LoopbackAnswer{200, "image/jpeg", gUploads[std::size_t(n - 1)], {}, 0};
}

}  // namespace

std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    if (auto upload = uploadAnswer(r.path)) return upload;
    const auto at = r.path.find(kServerPath);
    if (at == std::string::npos) return std::nullopt;
    const std::string endpoint = r.path.substr(at + std::string(kServerPath).size());
    const auto number = [&](const char* item, int fallback) { return demo_data::numberOr(r.queryItem(item), fallback); };
    // Without parameters this is page 1 with ten floors. Sort 1, like other codes detail() does
    // not test for, gives all floors in rising order.
    if (endpoint == "getTieZiXiangQing_Posts.do")
        return encodedJson(detail(hostOf(r), r.queryItem("id").value_or(""), number("sort", 1), number("pageNo", 1),
                                  number("pageSize", 10)));
    // The report is only acknowledged; nothing is stored.
    if (endpoint == "addJuBaoHuaTi_Posts.do")
        return encodedJson(pf::Value(pf::Dict{{"result", pf::Value("success")},
                                              {"message", pf::Value(community_demo::answerWord("topicReported"))}}));
    if (endpoint == "addHuaTiHuiFu_Posts.do") return publishReply(r);
    if (endpoint == "modifyUserDetail_User.do") {
        const Form form = formOf(r);
        auto name = form.texts.find("name");
        std::lock_guard<std::mutex> lock(gMutex);
        // A missing or empty name is refused and leaves an earlier nickname in place.
        if (name == form.texts.end() || name->second.empty())
            return gbJson(community_demo::answerShape("nicknameEmpty"));
        // Replies copy the nickname when published, so a change does not rename earlier ones.
        gNickname = name->second;
        return gbJson(community_demo::answerShape("nicknameChanged"));
    }
    return std::nullopt;
}

std::map<std::string, std::string> formTexts(const pf::test::RecordedRequest& r) { return formOf(r).texts; }

// Uses the fixed topic "2000" unfiltered. Replies of the run to that topic are included, so call
// reset() first for the same floors each time.
std::string detailPage(const std::string& host, int page, int pageSize) {
    return encodedJson(detail(host, "2000", 1, page, pageSize)).body;
}

// Upload numbers start again at 1 afterwards, so a picture address from before may give 404 or a
// newer picture.
void reset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gNickname.reset();
    gReplies.clear();
    gUploads.clear();
}

}  // namespace topic_demo
