/*
 * Plays a picture consultation between a member and the desk's doctor. webApi() sends a request by
 * its type to a handler that opens a consultation, adds a message or picture, lists the messages,
 * evaluates or ends it. No timer runs: the doctor's answers are worked out from the clock whenever
 * the messages are read. All of it lives in one State under one mutex, which the public functions
 * that touch it lock and the inner helpers expect to be held. kept() and restore() carry that
 * state out and back in; stockAlbum() separately fills the photo library with drawn report pages.
 */
#include "tools/PictureConsultDemoReplies.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "platform/core/Crypto.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Json.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/net/Http.h"
#include "platform/sdk/PhotoLibrary.h"
#include "tools/DemoData.h"
#include "tools/PhotoDemoReplies.h"
#include "tools/WebApiReplies.h"

namespace picture_consult_demo {

namespace {

// Used both ways: hostOf() builds picture addresses with it and picture() looks for it in the
// path, so the two stay in step through this constant.
constexpr const char* kPictures = "/demo/consult-pictures/";
// In seconds, like the message times it is added to.
constexpr double kAnswerDelay = 60;

// JLXH is "M" or "R" and a running number: "M" for what the member sent, "R" for the doctor's
// answers, both from the one counter. For a picture, content is its key in State's pictures; it
// becomes a full address when a reply is made, so the saved state holds no host.
struct Message {
    std::string JLXH;
    bool fromMember = true;
    bool picture = false;
    std::string content;  // the text, or the picture's name
    double time = 0;
};

// The messages must stay in order of time, since answerDue() searches them by it. Ending a
// consultation stops new messages, but it can still be read, and answers to earlier messages still
// come in.
struct Consultation {
    std::string ZXBH, member;
    bool ended = false, evaluated = false;
    std::vector<Message> messages;  // oldest first
    int answered = 0;               // member messages answered so far
};

// nextNumber numbers the consultations, nextRecord the messages and answers of all of them
// together. Neither goes back when a consultation is dropped by reset().
struct State {
    std::mutex mutex;
    std::map<std::string, Consultation> consultations;
    std::map<std::string, std::string> pictures;  // name -> JPEG bytes
    int nextNumber = 1, nextRecord = 1;
};

State& state() {
    static State s;
    return s;
}

// The desk's doctor, the member's name, the answers by topic and the general answers are the
// reply catalogue's part "picture-consultation".
const pf::Value& data() { return demo_data::part("picture-consultation"); }
std::string said(const char* key) { return demo_data::text(data(), key); }

// The advice of the desk's doctor, by what the member wrote about, else the general word.
std::string advice(const Message& question) {
    // A picture gets its fixed answer without a look at the topics, for its content is a file
    // name. With text, the first topic whose word occurs in it wins, so the order of the topics
    // decides when a message touches two.
    if (question.picture) return said("pictureAnswer");
    for (const pf::Value& topic : demo_data::list(data(), "topics"))
        if (question.content.find(demo_data::text(topic, "word")) != std::string::npos)
            return demo_data::text(topic, "answer");
    return said("generalAnswer");
}

// The doctor's answers that are due by now, each a minute after its message.
void answerDue(Consultation& c) {
    // An answer bears the time it fell due, not the time someone looked. Messages sent at 1000 and
    // 1030 and read at 1100 give answers at 1060 and 1090; read at 1070, they give just the first,
    // and the second comes with a later read. A consultation nobody opens for an hour therefore
    // reads as if the doctor had answered on time.
    const double now = pf::Date::now().timeIntervalSince1970();
    // The answers are gathered aside, because inserting into the vector while walking through it
    // would leave the loop with invalid iterators.
    std::vector<Message> answers;
    int seen = 0;
    for (const Message& m : c.messages) {
        if (!m.fromMember) continue;
        // Answers are given in the order of the member's messages, so a count is enough to tell
        // which have one: with answered at 2, the first two member messages are passed over and
        // the third is looked at.
        if (++seen <= c.answered) continue;
        // Later messages are no older than this one, so none of them can be due either and the
        // walk may stop.
        if (now < m.time + kAnswerDelay) break;
        answers.push_back({"R" + std::to_string(state().nextRecord++), false, false, advice(m), m.time + kAnswerDelay});
        ++c.answered;
    }
    // Each answer goes behind every message of the same or an earlier time, which keeps the list
    // sorted. In the example of 1000 and 1030 the order becomes question, question, answer,
    // answer.
    for (Message& a : answers) {
        auto at = std::upper_bound(c.messages.begin(), c.messages.end(), a.time,
                                   [](double t, const Message& m) { return t < m.time; });
        c.messages.insert(at, std::move(a));
    }
}


// The file part of a multipart body.
std::optional<std::string> filePart(const pf::test::RecordedRequest& r) {
    // Takes what lies between the first blank line, which ends the part's headers, and the last
    // line break followed by "--", which begins the closing boundary. Searching from the back
    // matters, since the picture's own bytes may hold that sequence too. It holds for a body of a
    // single part; an empty part gives nothing.
    const std::string body = r.bodyText();
    const auto head = body.find("\r\n\r\n");
    if (head == std::string::npos) return std::nullopt;
    const auto end = body.rfind("\r\n--");
    if (end == std::string::npos || end <= head + 4) return std::nullopt;
    return body.substr(head + 4, end - head - 4);
}

// Builds on the host the request itself was sent to, so that the address given out leads back to
// this same server whatever port it runs on.
std::string hostOf(const pf::test::RecordedRequest& r) {
    return "http://" + r.header("Host").value_or("127.0.0.1") + kPictures;
}

std::string ok(pf::Array results) { return webapi_replies::results(std::move(results)); }

// A refusal with the part's word for why.
std::string refused(const char* why) { return webapi_replies::reply(1, demo_data::text(demo_data::member(data(), "refusals"), why)); }

// Keeps a picture the member sent; its name, or nothing without one.
std::optional<std::string> keepPicture(const pf::test::RecordedRequest& r, const std::string& ZXBH) {
    // The name takes nextRecord without advancing it. The add() that follows uses the same number
    // for its message, so "ZX20260001-5.jpg" belongs to message "M5". Calling add() first, or not
    // at all, would break that pairing, and without the step a later picture could take the same
    // name.
    auto bytes = filePart(r);
    if (!bytes || bytes->empty()) return std::nullopt;
    const std::string name = ZXBH + "-" + std::to_string(state().nextRecord) + ".jpg";
    state().pictures[name] = *bytes;
    return name;
}

// Appending at the end keeps the order of time, because answers are put in once they are due and
// so don't lie ahead of now. The reference returned is good until the list next grows.
Message& add(Consultation& c, bool picture, const std::string& content) {
    c.messages.push_back({"M" + std::to_string(state().nextRecord++), true, picture, content,
                          pf::Date::now().timeIntervalSince1970()});
    return c.messages.back();
}

// The consultation is built in a local and goes into the map at the very end, so a refusal on the
// way leaves none behind. It does use up its number, and the next one is simply one higher.
std::string ask(const pf::test::RecordedRequest& r) {
    const pf::Value p = params(r, ConfigKey::kCipherConsultAsk);
    const std::string member = p.text("HYBH").value_or("");
    // A member left out arrives as the text "(null)" and is treated like an empty one: nobody is
    // signed in.
    if (member.empty() || member == "(null)") return refused("signedOut");
    // LYLB "0" means a picture, and a request without it counts as text. The first consultation is
    // "ZX20260001", the base plus a counter that starts at 1.
    const bool picture = p.text("LYLB").value_or("1") == "0";
    Consultation c;
    c.ZXBH = "ZX" + std::to_string(20260000 + state().nextNumber++);
    c.member = member;
    std::string TPLJ;
    if (picture) {
        auto name = keepPicture(r, c.ZXBH);
        if (!name) return refused("noPicture");
        add(c, true, *name);
        TPLJ = hostOf(r) + *name;
    } else {
        const std::string text = p.text("Message").value_or("");
        if (text.empty()) return refused("noText");
        add(c, false, text);
    }
    // Both numbers are copied out before the move below, which leaves c without its messages and
    // strings.
    const std::string JLXH = c.messages.back().JLXH, ZXBH = c.ZXBH;
    state().consultations[ZXBH] = std::move(c);
    return ok({pf::Value(pf::Dict{{"ZXBH", pf::Value(ZXBH)}, {"JLXH", pf::Value(JLXH)}, {"TPLJ", pf::Value(TPLJ)}})});
}

// Gives nothing for an unknown number and for an ended consultation alike, and the callers refuse
// both with the same word. The pointer leads into the map, whose entries don't move when others
// are added, and may be used as long as the lock is held.
Consultation* open(const std::string& ZXBH) {
    auto it = state().consultations.find(ZXBH);
    return it == state().consultations.end() || it->second.ended ? nullptr : &it->second;
}

// The consultation is looked up before the text is checked, so an empty message to an ended
// consultation is refused as ended.
std::string followUp(const pf::test::RecordedRequest& r) {
    const pf::Value p = params(r, ConfigKey::kCipherConsultSend);
    Consultation* c = open(p.text("ZXBH").value_or(""));
    if (!c) return refused("ended");
    const std::string text = p.text("Message").value_or("");
    if (text.empty()) return refused("noText");
    add(*c, false, text);
    return ok({pf::Value(pf::Dict{{"JLXH", pf::Value(c->messages.back().JLXH)}})});
}

// Unlike a text, this names its consultation in a plain query item and not in the sealed
// ParamList; the picture is the request's body. It is kept first, so that a missing one is refused
// before any message is added.
std::string sendPicture(const pf::test::RecordedRequest& r) {
    Consultation* c = open(r.queryItem("ZXBH").value_or(""));
    if (!c) return refused("ended");
    auto name = keepPicture(r, c->ZXBH);
    if (!name) return refused("noPicture");
    add(*c, true, *name);
    return ok({pf::Value(
        pf::Dict{{"JLXH", pf::Value(c->messages.back().JLXH)}, {"TPLJ", pf::Value(hostOf(r) + *name)}})});
}

std::string history(const pf::test::RecordedRequest& r) {
    const pf::Value p = params(r, ConfigKey::kCipherConsultReplies);
    // stoi throws for a missing, non-numeric or too large value, and the fallback then applies:
    // page 1, five to a page. A readable number below 1 becomes 1, so "0" asks for the first page.
    auto number = [&](const char* key, int fallback) {
        try {
            return std::max(1, std::stoi(p.text(key).value_or("")));
        } catch (...) {
            return fallback;
        }
    };
    const int page = number("PageIndex", 1), size = number("PageSize", 5);
    const std::string member = p.text("HYBH").value_or("");
    // Another member's consultation is answered just like an unknown one: no records, and SFJS
    // "1", the mark an ended one has.
    auto it = state().consultations.find(p.text("ZXBH").value_or(""));
    if (it == state().consultations.end() || it->second.member != member)
        return ok({pf::Value(pf::Dict{{"Recordcount", pf::Value(0)},
                                      {"Iswork", pf::Value(1)},
                                      {"SFJS", pf::Value("1")},
                                      {"ZXXXList", pf::Value(pf::Array())}})});
    Consultation& c = it->second;
    // Has to run before the total is taken, or an answer now due would be missing from both the
    // count and the page.
    answerDue(c);
    pf::Array items;
    const std::string host = hostOf(r);
    const std::size_t total = c.messages.size();
    const demo_data::PageSpan span = demo_data::pageOf(total, page, size);
    for (std::size_t i = span.from; i < span.to; ++i) {
        // The list is stored oldest first and read from its end. With seven messages, i = 0 takes
        // index 6, the latest, and i = 6 takes index 0.
        const Message& m = c.messages[total - 1 - i];  // newest first
        // YHLB is "0" for the member and "1" for the doctor; HFLB is "0" for a picture and "1" for
        // text. HFSJ holds milliseconds made from whole seconds, so a time of 1000.7 is written as
        // 1000000.
        items.push_back(pf::Value(pf::Dict{
            {"JLXH", pf::Value(m.JLXH)},
            {"ZXBH", pf::Value(c.ZXBH)},
            {"YHLB", pf::Value(m.fromMember ? "0" : "1")},
            {"HFLB", pf::Value(m.picture ? "0" : "1")},
            {"HFWT", pf::Value(m.picture ? host + m.content : m.content)},
            {"HFSJ", pf::Value("/Date(" + std::to_string(std::int64_t(m.time) * 1000) + ")/")},
            {"XM", pf::Value(said(m.fromMember ? "member" : "doctor"))},
            {"ZPURL", pf::Value(m.fromMember ? "" : said("doctorPhoto"))}}));
    }
    return ok({pf::Value(pf::Dict{{"Recordcount", pf::Value(std::int64_t(total))},
                                  {"Iswork", pf::Value(1)},
                                  {"SFJS", pf::Value(c.ended ? "1" : "0")},
                                  {"ZXXXList", pf::Value(std::move(items))}})});
}

// An evaluation of one of the run's consultations (type 12) marks it evaluated; one of another
// consultation is the consultation interface's to answer.
std::optional<std::string> evaluate(const pf::test::RecordedRequest& r) {
    // The mark shows up in the member's list of questions as SFPJ. Returning nothing, and not a
    // refusal, is what lets a caller turn to another service for a number this one doesn't hold.
    const pf::Value p = params(r, ConfigKey::kCipherConsultEvaluation);
    auto it = state().consultations.find(p.text("ZXBH").value_or(""));
    if (it == state().consultations.end()) return std::nullopt;
    it->second.evaluated = true;
    return webapi_replies::reply(0, webapi_replies::said("reviewed"));
}

// Ending one that has already ended succeeds again; a refusal comes just for an unknown number.
// The consultation stays in the map, so its history can still be read.
std::string end(const pf::test::RecordedRequest& r) {
    auto it = state().consultations.find(r.queryItem("ZXBH").value_or(""));
    if (it == state().consultations.end()) return refused("none");
    it->second.ended = true;
    return ok({});
}

}  // namespace

// Undoes the wrapping of ParamList in order: base64, then AES-128 in ECB mode under the MD5 of a
// configured text, then JSON. Each kind of request has its own key, so keyConfig must be the one
// for the request's type. A step that fails gives an empty Value and no error, and the handlers go
// on with their defaults.
pf::Value params(const pf::test::RecordedRequest& r, const char* keyConfig) {
    auto text = r.queryItem("ParamList");
    if (!text) return {};
    auto sealed = pf::Crypto::base64Decode(*text);
    if (!sealed) return {};
    const std::string key = MyMD5::md5(Configuration::shared().string(keyConfig));
    auto plain = pf::Crypto::aes128EcbDecrypt(*sealed, pf::Bytes(key.begin(), key.end()));
    if (!plain) return {};
    return pf::Json::parse(std::string(plain->begin(), plain->end())).value_or(pf::Value());
}

// One lock spans the whole request, so the handlers can pass pointers and references into the
// state among themselves, and must not lock again. A type not listed here gives nothing.
std::optional<std::string> webApi(const pf::test::RecordedRequest& r) {
    const std::string type = r.queryItem("type").value_or("");
    std::lock_guard lock(state().mutex);
    if (type == "9") return ask(r);
    if (type == "10") return sendPicture(r);
    if (type == "11") return history(r);
    if (type == "13") return followUp(r);
    if (type == "22") return end(r);
    if (type == "12") return evaluate(r);
    return std::nullopt;
}

pf::Array questionsOf(const std::string& member) {
    std::lock_guard lock(state().mutex);
    // Pointers into the map and not copies, because answerDue() below has to change the
    // consultations themselves. Those without messages are left out, since the sorting reads each
    // one's first message.
    std::vector<Consultation*> own;
    for (auto& [number, c] : state().consultations)
        if (c.member == member && !c.messages.empty()) own.push_back(&c);
    // Newest first, by the time of the question that opened each.
    std::sort(own.begin(), own.end(),
              [](const Consultation* a, const Consultation* b) { return a->messages.front().time > b->messages.front().time; });
    pf::Array items;
    for (Consultation* c : own) {
        // Must come before the last message is taken: it may insert into the list, which would
        // leave a reference to it dangling, and the answer it adds may itself be the newest.
        answerDue(*c);
        const Message& last = c->messages.back();
        // The desk's doctor is the consultation's once he has answered it.
        const bool answered = c->answered > 0;
        // The doctor's number, photo and name stay empty until the first answer is in. A picture
        // as last message is told by HFLB 0 with an empty HFWT. HFLB is a number here, where
        // history() sends it as text.
        items.push_back(pf::Value(pf::Dict{
            {"DQYS", pf::Value(answered ? said("doctorNumber") : std::string())},
            {"ZPURL", pf::Value(answered ? said("doctorPhoto") : std::string())},
            {"XM", pf::Value(answered ? said("doctor") : std::string())},
            {"ZXBH", pf::Value(c->ZXBH)},
            {"ZHHFSJ", pf::Value(pf::DateFormatter::formatDate(pf::Date(last.time), "yyyy-MM-dd HH:mm"))},
            {"HFLB", pf::Value(last.picture ? 0 : 1)},
            {"HFWT", pf::Value(last.picture ? std::string() : last.content)},
            {"SFPJ", pf::Value(c->evaluated ? "已评价" : "未评价")}}));
    }
    return items;
}

// What follows kPictures in the path is the picture's name as keepPicture() made it. A name not
// held gives nothing, like a path of another kind. The bytes are copied into the reply while the
// lock is held, so a reset meanwhile can't take them away.
std::optional<pf::test::LoopbackAnswer> picture(const pf::test::RecordedRequest& r) {
    const auto at = r.path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    std::lock_guard lock(state().mutex);
    auto it = state().pictures.find(r.path.substr(at + std::string(kPictures).size()));
    if (it == state().pictures.end()) return std::nullopt;
    pf::test::LoopbackAnswer a;
    a.contentType = "image/jpeg";
    a.body = it->second;
    return a;
}

namespace {

// A photographed exam-report page of the part's album: its title band, the items with their
// values and the raised ones in red.
std::shared_ptr<pf::Image> reportPage(const pf::Value& words, const pf::Value& page) {
    // Items start at 174 and step by 48, and the institution's line stands at 560. Eight items
    // fit, the last with its rule at 544; a ninth would begin at 558 and run into that line.
    const double W = 480, H = 640;
    pf::GraphicsContext ctx(pf::Size{W, H}, true, 1);
    ctx.setFillColor(pf::Color::rgb(236, 232, 224));
    ctx.fillRect(pf::Rect(0, 0, W, H));
    ctx.setFillColor(pf::Color::whiteColor());
    ctx.fillRect(pf::Rect(30, 30, W - 60, H - 60));
    ctx.setFillColor(pf::Color::rgb(38, 173, 223));
    ctx.fillRect(pf::Rect(30, 30, W - 60, 70));
    ctx.drawText(demo_data::text(page, "title"), pf::Rect(30, 50, W - 60, 40), pf::Font::boldSystemFont(26), pf::Color::whiteColor(),
                 pf::TextAlignment::Center);
    double y = 130;
    ctx.drawText(demo_data::text(words, "person"), pf::Rect(50, y, W - 100, 24), pf::Font::systemFont(16),
                 pf::Color::darkGray());
    y += 44;
    // This grey is for the rule drawn under each item; the item's text is given its ink with each
    // call.
    ctx.setFillColor(pf::Color::rgb(225, 225, 225));
    for (const pf::Value& item : demo_data::list(page, "items")) {
        // An item is raised when its third text equals the part's own word for it, so the two
        // places in the data must be spelled alike for the red to appear.
        const std::string flag = demo_data::textAt(item, 2);
        const bool flagged = flag == demo_data::text(words, "raised");
        const pf::Color ink = flagged ? pf::Color::rgb(214, 48, 49) : pf::Color::rgb(51, 51, 51);
        ctx.drawText(demo_data::textAt(item, 0), pf::Rect(50, y, 200, 24), pf::Font::systemFont(18), ink);
        ctx.drawText(demo_data::textAt(item, 1) + " " + flag, pf::Rect(260, y, 170, 24), pf::Font::systemFont(18), ink,
                     pf::TextAlignment::Right);
        ctx.fillRect(pf::Rect(50, y + 34, W - 100, 1));
        y += 48;
    }
    ctx.drawText(demo_data::text(words, "institution"), pf::Rect(30, H - 80, W - 60, 24), pf::Font::systemFont(15),
                 pf::Color::gray(), pf::TextAlignment::Center);
    return ctx.makeImage();
}

}  // namespace

void stockAlbum() {
    auto& album = pf::PhotoLibrary::shared();
    // An album that already holds something is left as it is, so calling this twice doesn't double
    // the pictures.
    if (!album.assets().empty()) return;
    // The album's files and their pictures are made once a process: a process that starts
    // the application again and again (the failure crawl) stocks the same album each time.
    struct Item {
        pf::Bytes data;
        std::shared_ptr<pf::Image> image;
        std::string extension;
    };
    // A static's initialiser runs once, and other threads that arrive meanwhile wait for it, so no
    // lock is needed here.
    static const std::vector<Item> stock = [] {
        std::vector<Item> items;
        auto add = [&](pf::Bytes data, const std::string& extension) {
            // The picture is decoded from the bytes before they are moved into the item; the other
            // way round there would be nothing left to decode.
            std::shared_ptr<pf::Image> image = pf::Image::imageWithData(data);
            items.push_back({std::move(data), std::move(image), extension});
        };
        const pf::Value& words = demo_data::member(data(), "album");
        for (const pf::Value& page : demo_data::list(words, "pages"))
            add(reportPage(words, page)->pngData().value_or(pf::Bytes{}), "PNG");
        // The paper report's three pages follow the part's own, so the album holds pages of both
        // looks, as PNG and as JPG.
        for (int page = 0; page < 3; ++page) add(photo_demo::paperReport(page), "JPG");
        return items;
    }();
    for (const Item& item : stock) album.addDecodedAsset(item.data, item.image, item.extension);
}

// The counters are left to run on, so a consultation opened after a reset doesn't take the number
// or the picture name of one opened before it.
void reset() {
    std::lock_guard lock(state().mutex);
    state().consultations.clear();
    state().pictures.clear();
}

// Copies the state as it stands, without working out answers that have fallen due. None is lost by
// that: the messages' times and the answered count are kept, and answerDue() catches up at the
// next read, even after a restart.
pf::Value kept() {
    std::lock_guard lock(state().mutex);
    pf::Array all;
    for (const auto& [number, c] : state().consultations) {
        pf::Array messages;
        for (const Message& m : c.messages)
            messages.push_back(pf::Value(pf::Dict{{"JLXH", pf::Value(m.JLXH)}, {"fromMember", pf::Value(m.fromMember)},
                                                  {"picture", pf::Value(m.picture)}, {"content", pf::Value(m.content)},
                                                  {"time", pf::Value(m.time)}}));
        all.push_back(pf::Value(pf::Dict{{"ZXBH", pf::Value(c.ZXBH)}, {"member", pf::Value(c.member)},
                                         {"ended", pf::Value(c.ended)}, {"evaluated", pf::Value(c.evaluated)},
                                         {"answered", pf::Value(c.answered)},
                                         {"messages", pf::Value(std::move(messages))}}));
    }
    // The JPEG bytes are kept as base64 text, which restore() decodes again.
    pf::Dict pictures;
    for (const auto& [name, bytes] : state().pictures)
        pictures.set(name, pf::Value(pf::Crypto::base64Encode(pf::Bytes(bytes.begin(), bytes.end()))));
    return pf::Value(pf::Dict{{"consultations", pf::Value(std::move(all))}, {"pictures", pf::Value(std::move(pictures))},
                              {"nextNumber", pf::Value(state().nextNumber)}, {"nextRecord", pf::Value(state().nextRecord)}});
}

// Replaces what is held by what kept() wrote. The messages are taken in their saved order without
// sorting, so the list given must be oldest first, and answered must fit it, or questions would be
// answered twice or passed over.
void restore(const pf::Value& kept) {
    std::lock_guard lock(state().mutex);
    state().consultations.clear();
    state().pictures.clear();
    // A counter missing from the saved state keeps its present value, and one below 1 is raised to
    // 1. They are read back, not counted anew, so that new numbers follow on from the old ones.
    if (const pf::Value* n = kept.get("nextNumber")) state().nextNumber = std::max(1, int(n->intValue()));
    if (const pf::Value* n = kept.get("nextRecord")) state().nextRecord = std::max(1, int(n->intValue()));
    // A picture whose text doesn't decode is left out; its message stays, and its address then
    // finds no picture.
    if (const pf::Value* pictures = kept.get("pictures"); pictures && pictures->dict())
        for (const auto& [name, text] : *pictures->dict())
            if (auto bytes = pf::Crypto::base64Decode(text.description())) state().pictures[name] = std::string(bytes->begin(), bytes->end());
    const pf::Value* all = kept.get("consultations");
    // A missing list, here and for the messages below, counts as an empty one. Fields left out
    // take the defaults of a new consultation, but one without a number is dropped at the end, as
    // nothing could look it up.
    for (const pf::Value& k : all && all->array() ? *all->array() : pf::Array{}) {
        Consultation c;
        c.ZXBH = k.text("ZXBH").value_or("");
        c.member = k.text("member").value_or("");
        if (const pf::Value* v = k.get("ended")) c.ended = v->boolValue();
        if (const pf::Value* v = k.get("evaluated")) c.evaluated = v->boolValue();
        if (const pf::Value* v = k.get("answered")) c.answered = int(v->intValue());
        const pf::Value* messages = k.get("messages");
        for (const pf::Value& m : messages && messages->array() ? *messages->array() : pf::Array{})
            c.messages.push_back({m.text("JLXH").value_or(""), m.get("fromMember") && m.get("fromMember")->boolValue(),
                                  m.get("picture") && m.get("picture")->boolValue(), m.text("content").value_or(""),
                                  m.get("time") ? m.get("time")->doubleValue() : 0});
        if (!c.ZXBH.empty()) state().consultations[c.ZXBH] = std::move(c);
    }
}

}  // namespace picture_consult_demo
