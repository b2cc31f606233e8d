/*
 * Answers a demo news service: categories, articles, drawn pictures, pushed messages and tips.
 * answer() tries the pictures first, then matches the end of the path to a handler. Articles are
 * not stored; article() computes each from its category and index, and withChoices() lays the
 * member's favourites over it. Those choices sit in one shared record behind a mutex. Handlers
 * that change it save it through keepChoicesLocked() while holding the lock, and restoreChoices()
 * loads it back. Helpers that lock for themselves must be called without the lock.
 */
#include "tools/NewsDemoReplies.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"

namespace news_demo {

namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

// article() and categoryList() write addresses with this prefix and picture() looks for it, so all
// three must use the same one.
constexpr const char* kPictures = "/demo/news-pictures/";
// article() reads topics[index / 5] and angles()[index % 5] unchecked, so 45 articles need nine
// topics in each category and five angles in the catalogue.
constexpr int kPerCategory = 45;

// The categories, articles' angles, preset favourites, messages and tips are the reply
// catalogue's part "news".
const pf::Value& data() { return demo_data::part("news"); }

// The ID is also the thousands part of the category's article numbers. Enjoy is the subscription
// that holds until the member makes a choice of his own.
struct DemoCategory {
    int ID;
    std::string Name;
    int Default, Enjoy;
    std::vector<std::string> topics;
    pf::Color tint;
};

int number(const pf::Value& record, const char* key) {
    const pf::Value* v = record.get(key);
    return v ? static_cast<int>(v->intValue()) : 0;
}

// Nine subjects a category, each written up five ways: 45 articles.
const std::vector<DemoCategory>& categories() {
    // Built once, on first use, and not changed afterwards, which is why categoryNumbered() can
    // hand out pointers into it that stay valid.
    static const std::vector<DemoCategory> all = [] {
        std::vector<DemoCategory> out;
        for (const pf::Value& c : demo_data::list(data(), "categories")) {
            const pf::Value& tint = demo_data::member(c, "tint");
            const auto channel = [&](std::size_t i) { return tint.at(i) ? static_cast<int>(tint.at(i)->intValue()) : 0; };
            out.push_back({number(c, "ID"), demo_data::text(c, "Name"), number(c, "Default"), number(c, "Enjoy"),
                           demo_data::texts(c, "topics"), pf::Color::rgb(channel(0), channel(1), channel(2))});
        }
        return out;
    }();
    return all;
}

const std::vector<std::string>& angles() {
    static const std::vector<std::string> all = demo_data::texts(data(), "angles");
    return all;
}

// Null for an unknown number; callers with a number from a request must check before using the
// result.
const DemoCategory* categoryNumbered(int id) {
    for (const DemoCategory& c : categories())
        if (c.ID == id) return &c;
    return nullptr;
}

std::string hostOf(const Request& r) { return "http://" + r.header("Host").value_or("127.0.0.1"); }

// An entry in enjoy or favourite overrides the catalogue's preset, and no entry means the preset
// holds. A false therefore has to be stored and not erased: it is what records that a preset
// favourite was taken out.
struct RunChoices {
    std::mutex mutex;
    std::map<int, bool> enjoy;      // category → subscribed
    std::map<int, bool> favourite;  // article → in the favourites
    std::set<int> praised;
    std::set<int> read;             // report messages marked read
};

RunChoices& choices() {
    static RunChoices all;
    return all;
}

// The choices are kept in the home's demo state: [id, on] pairs for the subscriptions and
// favourites, the ids of the praised articles and of the report messages read.
constexpr const char* kChoicesState = "news";

pf::Value pairsOf(const std::map<int, bool>& choices) {
    pf::Array pairs;
    for (const auto& [id, on] : choices) pairs.push_back(pf::Value(pf::Array{pf::Value(id), pf::Value(on)}));
    return pf::Value(std::move(pairs));
}

pf::Value idsOf(const std::set<int>& ids) {
    pf::Array all;
    for (int id : ids) all.push_back(pf::Value(id));
    return pf::Value(std::move(all));
}

// With the choices' mutex held.
void keepChoicesLocked() {
    // Each save carries all four kinds, not just the one that changed. The mutex is not recursive,
    // so this function relies on the caller's lock and must not take it again.
    const RunChoices& c = choices();
    demo_state::save(kChoicesState, pf::Value(pf::Dict{{"enjoy", pairsOf(c.enjoy)},
                                                       {"favourite", pairsOf(c.favourite)},
                                                       {"praised", idsOf(c.praised)},
                                                       {"read", idsOf(c.read)}}));
}

Answer json(const pf::Value& value) { return Answer{200, "application/json", pf::Json::write(value), {}, 0}; }

// The words every article has (its author, its description and its picture's mark, with
// the subject written in).
std::string articleText(const char* which) { return demo_data::text(demo_data::member(data(), "article"), which); }

// The index runs from 0 to 44 and the number is one higher within its thousand: category 5, index
// 44 gives 5045, with the ninth topic and the fifth angle. Its favourite count is 3 + 35315 % 40 =
// 38. "Have" is 0 here for every article; withChoices() puts in the member's own state.
pf::Value article(const Request& r, const DemoCategory& c, int index) {
    const int id = c.ID * 1000 + index + 1;
    const std::string title = c.topics[static_cast<std::size_t>(index / 5)] + angles()[static_cast<std::size_t>(index % 5)];
    const std::string picture = hostOf(r) + kPictures + std::to_string(id);
    return pf::Value(pf::Dict{
        {"ID", pf::Value(id)},
        {"CategoryID", pf::Value(c.ID)},
        {"Title", pf::Value(title)},
        {"Style", pf::Value(index < 2 ? "IMG" : "TXT")},
        {"Author", pf::Value(articleText("Author"))},
        {"Description", pf::Value(demo_data::filled(articleText("Description"), "{topic}", c.topics[static_cast<std::size_t>(index / 5)]))},
        {"Favorite", pf::Value(pf::Dict{{"Count", pf::Value(3 + (id * 7) % 40)}, {"Have", pf::Value(0)}})},
        {"Time", pf::Value("2016-05-03 08:30:00")},
        {"Images", pf::Value(pf::Dict{{"Small", pf::Value(picture + "-small.png")}, {"Large", pf::Value(picture + "-large.png")}})},
        {"FXCS", pf::Value((id * 3) % 25)},
    });
}

Answer categoryList(const Request& r) {
    pf::Array data;
    for (const DemoCategory& c : categories()) {
        int enjoy = c.Enjoy;
        {
            // Locked just for the lookup; a stored choice, on or off, wins over the catalogue's
            // Enjoy.
            std::lock_guard lock(choices().mutex);
            if (auto it = choices().enjoy.find(c.ID); it != choices().enjoy.end()) enjoy = it->second ? 1 : 0;
        }
        // The icon's number is the ID times 1000, one below the first article. picture() gets
        // index -1 from it and writes the category's name in place of a subject.
        data.push_back(pf::Value(pf::Dict{{"ID", pf::Value(c.ID)},
                                          {"Name", pf::Value(c.Name)},
                                          {"Default", pf::Value(c.Default)},
                                          {"Enjoy", pf::Value(enjoy)},
                                          {"Icon", pf::Value(hostOf(r) + kPictures + std::to_string(c.ID * 1000) + "-small.png")}}));
    }
    return json(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}}));
}

Answer articleList(const Request& r) {
    pf::Array data;
    // The query item is looked up under exactly this spelling, "Cateogry".
    const DemoCategory* c = categoryNumbered(static_cast<int>(pf::Value(r.queryItem("Cateogry").value_or("0")).intValue()));
    const int size = static_cast<int>(pf::Value(r.queryItem("PageSize").value_or("20")).intValue());
    const int page = static_cast<int>(pf::Value(r.queryItem("PageIndex").value_or("1")).intValue());
    // An unknown category gets an empty span, so the loop does not run and the null pointer is not
    // followed.
    const demo_data::PageSpan span = c ? demo_data::pageOf(std::size_t(kPerCategory), page, size) : demo_data::PageSpan{};
    for (std::size_t i = span.from; i < span.to; ++i) data.push_back(article(r, *c, int(i)));
    return json(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}, {"TotalRecord", pf::Value(kPerCategory)}}));
}

// A card in the category's colour with its name and the article's subject.
std::optional<Answer> picture(const Request& r) {
    const auto at = r.path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    const std::string name = r.path.substr(at + std::string(kPictures).size());
    // The number is the part before the first dash: "5045-large.png" gives 5045, hence category 5
    // and index 44.
    const int id = static_cast<int>(pf::Value(name.substr(0, name.find('-'))).intValue());
    const DemoCategory* c = categoryNumbered(id / 1000);
    if (!c) return std::nullopt;
    const int index = id % 1000 - 1;
    const std::string subject = index >= 0 && index < kPerCategory ? c->topics[static_cast<std::size_t>(index / 5)] : c->Name;
    const bool large = name.find("-large") != std::string::npos;
    // This text holds all that tells one picture from another: size, category and subject.
    // Articles 5001 to 5005 share a subject and so give the same text. Anything new that changes
    // the drawing from article to article belongs in here too.
    const std::string drawing = std::string(large ? "news large" : "news") + "\n" + std::to_string(c->ID) + "\n" + subject;
    const auto png = demo_data::drawnOnce(drawing, [&]() -> std::optional<pf::Bytes> {
        const pf::Size size = large ? pf::Size{320, 200} : pf::Size{80, 60};
        pf::ImageContext image(size, true, 2);
        auto& ctx = image.context();
        ctx.setFillColor(c->tint);
        ctx.fillRect(pf::Rect(0, 0, size.width, size.height));
        ctx.setFillColor(pf::Color::rgb(255, 255, 255, 0.3));
        if (large) {
            // The circle reaches x = 340 on a card 320 wide, so the right edge cuts it; the small
            // card's circle runs over its right and bottom edges likewise.
            ctx.fillEllipse(pf::Rect(200, 30, 140, 140));
            ctx.drawText(subject, pf::Rect(20, 50, 200, 44), pf::Font::boldSystemFont(34), pf::Color::whiteColor());
            ctx.drawText(demo_data::filled(articleText("pictureMark"), "{Name}", c->Name), pf::Rect(20, 104, 200, 24), pf::Font::systemFont(15),
                         pf::Color::whiteColor());
        } else {
            ctx.fillEllipse(pf::Rect(44, 18, 50, 50));
            // size() counts bytes, and a Chinese character takes three in UTF-8, so a subject of
            // more than two such characters gets the smaller font.
            ctx.drawText(subject, pf::Rect(4, 20, 72, 20), pf::Font::boldSystemFont(subject.size() > 6 ? 13 : 16),
                         pf::Color::whiteColor(), pf::TextAlignment::Center);
        }
        return image.image()->pngData();
    });
    if (!png) return std::nullopt;
    return Answer{200, "image/png", std::string(png->begin(), png->end()), {}, 0};
}

// ---- what the member did in this run: subscriptions, favourites, praises, read marks ----

// The text of a form item of a POST (or of the query of a GET).
std::string itemOf(const Request& r, const std::string& name) {
    // The first form item of that name wins, even when it is empty; the query is read only if the
    // form has none.
    for (const auto& [k, v] : r.formItems())
        if (k == name) return v;
    return r.queryItem(name).value_or("");
}

constexpr int kDeletedArticle = 5045;  // 慢病's last article: its page says it was removed

// A fixed number from 12 to 41 without the member's own praise, which the callers add: 5045 gives
// 12 + 25225 % 30 = 37, and 38 once praised.
int praisesOf(int id) { return 12 + (id * 5) % 30; }

// The demo account's favourite articles before this run.
const std::vector<int>& presetFavourites() {
    static const std::vector<int> all = [] {
        std::vector<int> out;
        for (const pf::Value& id : demo_data::list(data(), "presetFavourites")) out.push_back(static_cast<int>(id.intValue()));
        return out;
    }();
    return all;
}

bool presetFavourite(int id) {
    return std::find(presetFavourites().begin(), presetFavourites().end(), id) != presetFavourites().end();
}

// Whether the article is among the favourites now (the caller holds the lock).
bool favouredLocked(int id) {
    // A stored choice decides even when it is false; the preset counts only where nothing is
    // stored.
    if (auto it = choices().favourite.find(id); it != choices().favourite.end()) return it->second;
    return presetFavourite(id);
}

// Works on its own copy of a record from article(), whose ID and Favorite must be present. It
// takes the lock itself, so the caller must not hold it.
pf::Value withChoices(pf::Value record) {
    const int id = static_cast<int>(record.get("ID")->intValue());
    std::lock_guard lock(choices().mutex);
    const bool preset = presetFavourite(id);
    if (!preset && !choices().favourite.count(id)) return record;
    const bool have = favouredLocked(id);
    pf::Dict favourite = *record.get("Favorite")->dict();
    // The count moves by one only when the present state differs from the preset. From 38, a
    // preset favourite stays at 38 and drops to 37 when taken out; another article rises to 39
    // when added and is back at 38 when taken out again.
    const std::int64_t count = favourite.find("Count")->intValue();
    favourite.set("Have", pf::Value(have ? 1 : 0));
    // A preset favourite's count already holds the member.
    favourite.set("Count", pf::Value(count + (have && !preset ? 1 : 0) - (!have && preset ? 1 : 0)));
    record.dict()->set("Favorite", pf::Value(std::move(favourite)));
    return record;
}

// The article's body: our own short text on the subject, laid out 640 points wide.
std::string articleHTML(const DemoCategory& c, int index) {
    const std::string topic = c.topics[static_cast<std::size_t>(index / 5)];
    return demo_data::reply("news-article", {{"topic", topic}});
}

Answer articleDetail(const Request& r) {
    int id = static_cast<int>(pf::Value(r.queryItem("NewsID").value_or("0")).intValue());
    // The removed article answers with an empty data array. This has to come before the fallback
    // below, because 5045 is otherwise a valid number and would be shown.
    if (id == kDeletedArticle) return json(pf::Value(pf::Dict{{"data", pf::Value(pf::Array{})}}));
    // A number the demo does not know (a push's) shows the first article of 健康.
    if (!categoryNumbered(id / 1000) || id % 1000 < 1 || id % 1000 > kPerCategory) id = 1001;
    // The number is now a known one or 1001, so the pointer is set as long as the catalogue has a
    // category 1.
    const DemoCategory* c = categoryNumbered(id / 1000);
    const int index = id % 1000 - 1;
    pf::Array related;
    // A step of 6 moves on one subject and one angle, and the remainder wraps at the end of the
    // category: index 44 leads to 5, 11 and 17. The three differ from each other and from the
    // article itself.
    for (int step = 1; step <= 3; ++step) related.push_back(withChoices(article(r, *c, (index + step * 6) % kPerCategory)));
    bool praised;
    {
        // The lock ends with this block, because withChoices() takes it again while the reply
        // below is put together.
        std::lock_guard lock(choices().mutex);
        praised = choices().praised.count(id) > 0;
    }
    return json(pf::Value(pf::Dict{{"data", pf::Value(pf::Array{pf::Value(pf::Dict{
                                                 {"DSZXXX", withChoices(article(r, *c, index))},
                                                 {"HTML", pf::Value(articleHTML(*c, index))},
                                                 {"XGZX", pf::Value(std::move(related))},
                                                 {"IsDZ", pf::Value(praised)},
                                                 {"DZS", pf::Value(praisesOf(id) + (praised ? 1 : 0))},
                                             })})}}));
}

// The praised articles are a set, so praising twice counts once and the result is the same both
// times. No request handled here takes a praise back.
Answer praise(const Request& r) {
    const int id = static_cast<int>(pf::Value(r.queryItem("ZXBH").value_or("0")).intValue());
    std::lock_guard lock(choices().mutex);
    choices().praised.insert(id);
    keepChoicesLocked();
    return json(pf::Value(pf::Dict{{"success", pf::Value(true)}, {"result", pf::Value(praisesOf(id) + 1)}}));
}

Answer keepFavourites(const Request& r) {
    // Expects an array such as [{"ID": 5002, "Enjoy": true}]. Anything else is refused before the
    // choices are touched. An entry without an ID is skipped, and one without "Enjoy" is stored as
    // taken out.
    const auto news = pf::Json::parse(itemOf(r, "News"));
    if (!news || !news->array())
        return json(pf::Value(pf::Dict{{"success", pf::Value(0)}, {"error", pf::Value(demo_data::text(data(), "badParams"))}}));
    std::lock_guard lock(choices().mutex);
    for (const pf::Value& n : *news->array())
        if (n.get("ID")) choices().favourite[static_cast<int>(n.get("ID")->intValue())] = n.get("Enjoy") && n.get("Enjoy")->boolValue();
    keepChoicesLocked();
    return json(pf::Value(pf::Dict{{"success", pf::Value(1)}}));
}

Answer keepSubscriptions(const Request& r) {
    const auto list = pf::Json::parse(itemOf(r, "Category"));
    if (!list || !list->array()) return json(pf::Value(pf::Dict{{"success", pf::Value(0)}}));
    std::lock_guard lock(choices().mutex);
    // Unlike the favourites, an entry lacking "Enjoy" is skipped here, so that subscription stays
    // as it was.
    for (const pf::Value& c : *list->array())
        if (c.get("ID") && c.get("Enjoy")) choices().enjoy[static_cast<int>(c.get("ID")->intValue())] = c.get("Enjoy")->boolValue();
    keepChoicesLocked();
    return json(pf::Value(pf::Dict{{"success", pf::Value(1)}}));
}

// ---- pushed messages: 25 report messages (10 a page) and 12 health tips ----

constexpr int kReportMessages = 25, kTips = 12, kMessagesPerPage = 10;

// A message or tip record of the part, and one of its texts.
const pf::Value& message(const char* kind) { return demo_data::member(demo_data::member(data(), "reportMessages"), kind); }
const pf::Array& tips() { return demo_data::list(data(), "tips"); }

// Messages are numbered from 1, and the first has its own texts. The read marks are looked up
// without locking, so the caller must hold the lock, as messageList() does.
pf::Value reportMessage(const Request& r, int n) {
    const std::string host = hostOf(r);
    if (n == 1)
        return pf::Value(pf::Dict{{"n_title", pf::Value(demo_data::text(message("first"), "n_title"))},
                                  {"n_content", pf::Value(demo_data::text(message("first"), "n_content"))},
                                  {"time", pf::Value(demo_data::text(message("first"), "time"))},
                                  {"n_extras_YS", pf::Value("Report")},
                                  {"n_extras_WZ", pf::Value(host + "/demo/push-read/1")},
                                  {"readed", pf::Value(choices().read.count(1) ? "1" : "0")}});
    // Messages 6, 12, 18 and 24 are notices, the others reports.
    const bool notice = n % 6 == 0;
    // The remainder runs from 0 to 12, which keeps the day between 14 and 2. Message 2 is dated
    // 2016-06-12 10:14.
    const int day = 14 - (n % 13);
    char time[32];
    std::snprintf(time, sizeof time, "2016-06-%02d %02d:%02d", day, 8 + n % 10, (n * 7) % 60);
    // Reports after the twelfth count as read from the start, earlier ones once their push-read
    // address was asked for. A notice shows as unread in every case, and its address leads to a
    // page that sets no mark.
    return pf::Value(pf::Dict{
        {"n_title", pf::Value(demo_data::text(message(notice ? "notice" : "report"), "n_title"))},
        {"n_content", pf::Value(demo_data::text(message(notice ? "notice" : "report"), "n_content"))},
        {"time", pf::Value(std::string(time))},
        {"n_extras_YS", pf::Value(notice ? "TZ" : "Report")},
        {"n_extras_WZ", pf::Value(host + (notice ? "/demo/messages/" : "/demo/push-read/") + std::to_string(n))},
        {"readed", pf::Value(!notice && (n > 12 || choices().read.count(n)) ? "1" : "0")}});
}

// Two tips share a day, going backwards: tips 1 and 2 fall on the 12th, tips 11 and 12 on the 7th.
std::string tipTime(int n) {
    char time[32];
    std::snprintf(time, sizeof time, "2016-06-%02d 08:00", 13 - (n + 1) / 2);
    return time;
}

Answer messageList(const Request& r, bool reports) {
    const int page = std::max<int>(1, static_cast<int>(pf::Value(r.queryItem("PageIndex").value_or("1")).intValue()));
    const int total = reports ? kReportMessages : kTips;
    pf::Array list;
    // Held through the whole loop because reportMessage() reads the marks; nothing called in the
    // loop may lock again.
    std::lock_guard lock(choices().mutex);
    const demo_data::PageSpan span = demo_data::pageOf(std::size_t(std::max(0, total)), page, kMessagesPerPage);
    // The span counts from 0 and leaves out its end, while messages count from 1: a span of 20 to
    // 25 gives messages 21 to 25.
    for (int n = int(span.from) + 1; n <= int(span.to); ++n) {
        if (reports) {
            list.push_back(reportMessage(r, n));
            continue;
        }
        // The catalogue's tips are repeated in turn when there are fewer than twelve; there must
        // be at least one, since their number is the divisor.
        const pf::Value& tip = tips()[static_cast<std::size_t>(n - 1) % tips().size()];
        list.push_back(pf::Value(pf::Dict{{"n_title", pf::Value(demo_data::text(tip, "n_title"))},
                                          {"n_content", pf::Value(demo_data::text(tip, "n_content"))},
                                          {"time", pf::Value(tipTime(n))},
                                          {"n_extras_YS", pf::Value("")},
                                          {"n_extras_WZ", pf::Value(hostOf(r) + "/demo/tips/" + std::to_string(n))}}));
    }
    // The two lists name their total differently: "TotalRecord" for reports, "Recordcount" for
    // tips.
    return json(pf::Value(pf::Dict{{"List", pf::Value(std::move(list))},
                                   {reports ? "TotalRecord" : "Recordcount", pf::Value(total)}}));
}

Answer page(const std::string& title, const std::string& body) {
    return Answer{200, "text/html; charset=utf-8", demo_data::reply("news-page", {{"title", title}, {"body", body}}), {}, 0};
}

// The read mark of a report message, and the pages messages and tips point to.
std::optional<Answer> messagePage(const Request& r) {
    // Finds the prefix anywhere in the path and reads what follows as the number; no value means
    // that the prefix is not there.
    auto numberAfter = [&](const std::string& prefix) -> std::optional<int> {
        const auto at = r.path.find(prefix);
        if (at == std::string::npos) return std::nullopt;
        return static_cast<int>(pf::Value(r.path.substr(at + prefix.size())).intValue());
    };
    if (auto n = numberAfter("/demo/push-read/")) {
        std::lock_guard lock(choices().mutex);
        choices().read.insert(*n);
        keepChoicesLocked();
        return json(pf::Value(pf::Dict{{"success", pf::Value(true)}}));
    }
    // The number is not used: all notices lead to the same page.
    if (numberAfter("/demo/messages/"))
        return page(demo_data::text(message("notice"), "n_title"), demo_data::text(message("notice"), "page"));
    if (auto n = numberAfter("/demo/tips/")) {
        // The same wrap as in messageList(), so a tip's page shows the tip its list entry named.
        // Numbers below 1 are raised to 1 to keep the index from going under zero.
        const pf::Value& tip = tips()[static_cast<std::size_t>(std::max(1, *n) - 1) % tips().size()];
        return page(demo_data::text(tip, "n_title"), demo_data::reply("news-tip", tip));
    }
    return std::nullopt;
}

// Compares only the end of the path, after dropping trailing slashes, so whatever stands before
// the tail is accepted.
bool pathIs(const Request& r, const std::string& tail) {
    std::string p = r.path;
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::optional<Answer> answer(const Request& r) {
    if (auto drawn = picture(r)) return drawn;
    if (pathIs(r, "apiGene/News/Category")) return categoryList(r);
    if (pathIs(r, "apiGene/News/View")) return articleDetail(r);
    if (pathIs(r, "apiGene/News/ZXDZ")) return praise(r);
    // Only a POST stores favourites; another method on this path matches no handler below either
    // and gets no answer.
    if (pathIs(r, "apiGene/News/Favorite") && r.method == "POST") return keepFavourites(r);
    if (pathIs(r, "api/News/Enjoy")) return keepSubscriptions(r);
    if (pathIs(r, "MobilePush/List")) return messageList(r, true);
    if (pathIs(r, "apiGene/History/HistoryList")) return messageList(r, false);
    if (auto shown = messagePage(r)) return shown;
    // Related news of an exam item (ShowLocation) belong to the reading's replies.
    if (pathIs(r, "apiGene/News/List") && !r.queryItem("ShowLocation")) return articleList(r);
    return std::nullopt;
}

// Lists the presets first, in catalogue order, then the added articles by rising number, as the
// map sorts them.
pf::Array favouriteArticles(const Request& r) {
    std::vector<int> ids = presetFavourites();
    {
        std::lock_guard lock(choices().mutex);
        // Presets are left out here because they are in the list already; one with a stored choice
        // would otherwise appear twice.
        for (const auto& [id, on] : choices().favourite)
            if (on && !presetFavourite(id)) ids.push_back(id);
        // Drops the presets that were taken out. This needs the lock, while withChoices() below
        // takes it itself, so the block must end in between.
        std::erase_if(ids, [](int id) { return !favouredLocked(id); });
    }
    pf::Array articles;
    // keepFavourites() stores whatever numbers it is sent, so those that belong to no article are
    // passed over here.
    for (int id : ids)
        if (const DemoCategory* c = categoryNumbered(id / 1000); c && id % 1000 >= 1 && id % 1000 <= kPerCategory)
            articles.push_back(withChoices(article(r, *c, id % 1000 - 1)));
    return articles;
}

// Clears before loading, so choices that are not in the saved state do not survive. The lock
// covers both steps, and no request sees the record half filled.
void restoreChoices() {
    std::lock_guard lock(choices().mutex);
    RunChoices& c = choices();
    c.enjoy.clear(), c.favourite.clear(), c.praised.clear(), c.read.clear();
    const pf::Value saved = demo_state::load(kChoicesState);
    // Reads the shape pairsOf() writes: [[5002, false]] sets 5002 to false, so a preset that was
    // taken out stays out. A pair lacking either part is skipped.
    const auto pairs = [&](const char* kind, std::map<int, bool>& into) {
        for (const pf::Value& pair : demo_data::items(demo_data::member(saved, kind)))
            if (pair.at(0) && pair.at(1)) into[static_cast<int>(pair.at(0)->intValue())] = pair.at(1)->boolValue();
    };
    const auto ids = [&](const char* kind, std::set<int>& into) {
        for (const pf::Value& id : demo_data::items(demo_data::member(saved, kind))) into.insert(static_cast<int>(id.intValue()));
    };
    pairs("enjoy", c.enjoy);
    pairs("favourite", c.favourite);
    ids("praised", c.praised);
    ids("read", c.read);
}

}  // namespace news_demo
