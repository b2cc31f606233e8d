/*
 * Serves exam items, abnormalities and sports for the demo. The first two share one machinery:
 * categories from the catalogue are numbered into a list once, filled up with variations, and then
 * read by position for lists and by number or name for details, with a flag choosing the kind. The
 * sports have their own numbered list behind SOAP methods, together with pictures drawn on request
 * whose addresses the rows carry. The lists are built at first use and not changed afterwards; the
 * collection state comes in from the caller as a function.
 */
#include "tools/ExamSportFoodDemoReplies.h"

#include <algorithm>
#include <map>
#include <vector>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoData.h"
#include "tools/DiseaseMedicineDemoReplies.h"
#include "tools/EncyclopediaDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace exam_sport_food_demo {
namespace {

pf::Value section(const std::string& name, const std::string& html) {
    return pf::Value(pf::Dict{{"name", pf::Value(name)}, {"description", pf::Value(html)}});
}

// The exam items and abnormalities come from the catalogue's part "exam-abnormalities".
const pf::Value& data() { return demo_data::part("exam-abnormalities"); }

// The interpretation of an abnormality by its name: what it means (概述), its usual causes
// (常见原因) and what to do (健康建议); null for a name the demo has none for.
const pf::Value* abnormalityText(const std::string& name) {
    // The map holds pointers into the catalogue part, so that part has to stay loaded and
    // unchanged. Of two texts with the same name, the first is kept.
    static const std::map<std::string, const pf::Value*> byName = [] {
        std::map<std::string, const pf::Value*> out;
        for (const pf::Value& t : demo_data::list(data(), "abnormalityTexts")) out.emplace(demo_data::text(t, "name"), &t);
        return out;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// An abnormality told in sections of its own (血压偏高, 血脂异常), by its number; a link in
// a section's text leads to its path on the requested host.
const pf::Value* abnormalityDetail(const std::string& number) {
    for (const pf::Value& d : demo_data::list(data(), "abnormalityDetails"))
        if (demo_data::text(d, "number") == number) return &d;
    return nullptr;
}

// Builds the sections with their link pointing at the host the request came to, so it works on
// whatever address and port the demo listens on.
pf::Array detailSections(const pf::Value& detail, const std::string& host) {
    const std::string link = "http://" + host + demo_data::text(detail, "linkPath");
    pf::Array out;
    for (const pf::Value& s : demo_data::list(detail, "sections")) {
        std::string html = demo_data::text(s, "description");
        // Replaces the first "{link}" of a section only; 6 is the length of that marker.
        if (auto at = html.find("{link}"); at != std::string::npos) html.replace(at, 6, link);
        out.push_back(section(demo_data::text(s, "name"), html));
    }
    return out;
}

// The order of entries matters: allEntries numbers them in this order and entriesReply finds them
// again by counting.
struct Category {
    std::string name;
    std::vector<std::string> entries;
};

std::vector<Category> categoriesOf(const char* key) {
    std::vector<Category> out;
    for (const pf::Value& c : demo_data::list(data(), key)) out.push_back({demo_data::text(c, "name"), demo_data::texts(c, "entries")});
    return out;
}

// Exam items: the groups at positions 0-4, then the sub-categories in the order the screen
// shows them (22 laboratory, 3 assessment, 6 department, 9 imaging, 8 specialist).
const std::vector<Category>& examCategories() {
    static const std::vector<Category> all = categoriesOf("examCategories");
    return all;
}

// Abnormalities: positions 5-7 under 体检评估, 8-13 科室检查, 14-35 实验室检查, 36-39 专科检查,
// 40-42 医技检查.
const std::vector<Category>& sickCategories() {
    static const std::vector<Category> all = categoriesOf("abnormalityCategories");
    return all;
}

// The numbers that stand under "#" (exam items) and those the demo links to (abnormalities), by name.
std::map<std::string, std::string> fixedNumbers(bool sick) {
    // Gives an empty map when the catalogue member is not a dictionary; every entry then takes its
    // number in turn.
    std::map<std::string, std::string> out;
    if (const pf::Dict* d = demo_data::member(data(), sick ? "abnormalityFixedNumbers" : "examFixedNumbers").dict())
        for (const auto& [name, number] : *d) out.emplace(name, number.description());
    return out;
}

// Makes one list row with the letters it is filed under. Empty JP and QP put it under "#".
pf::Value entryOf(const std::string& id, const std::string& name, const char* time = "2016-05-01 09:00:00") {
    const auto p = encyclopedia_demo::pinyinOf(name);
    // A name that starts with a Greek letter or a digit has no pinyin letter: it stands under "#".
    const unsigned char first = static_cast<unsigned char>(name[0]);
    // 0xE4 is the UTF-8 lead byte where the common Chinese characters begin, at U+4E00; Greek
    // letters start with 0xCE or 0xCF. The check is needed because pinyinOf skips a leading digit:
    // "2小时" would otherwise get JP "XS" and stand under X. An empty name reads as a zero byte and
    // counts as no letter.
    const bool letter = std::isalpha(first) || first >= 0xE4;
    return pf::Value(pf::Dict{{"ID", pf::Value(id)}, {"Name", pf::Value(name)}, {"JP", pf::Value(letter ? p.JP : "")},
                              {"QP", pf::Value(letter ? p.QP : "")}, {"Time", pf::Value(time)}});
}

// The base leads a variation back to the entry it was made from, which is how sickDetail finds an
// interpretation for a name that has none of its own.
struct Numbered {
    std::string id, name;
    // The category entry it was made from (itself for one) and that entry's category.
    std::string base;
    std::string category;
};

// Every entry of a kind with its number: the category entries first (by category), then
// further entries made from them until the list holds `total`.
const std::vector<Numbered>& allEntries(bool abnormalities) {
    // Runs once for each kind. Category entries have to come first and in category order, because
    // entriesReply works out positions from the category sizes alone.
    static const auto make = [](bool sick) {
        std::vector<Numbered> out;
        const auto fixed = fixedNumbers(sick);
        // Abnormalities count from 3000 and exam items from 100.
        int next = sick ? 3000 : 100;
        // The fixed numbers are never handed out in turn: each entry has a number of its own.
        const auto fresh = [&] {
            static const std::vector<std::string> reserved = demo_data::texts(data(), "reservedNumbers");
            std::string id = std::to_string(next++);
            while (std::find(reserved.begin(), reserved.end(), id) != reserved.end()) id = std::to_string(next++);
            return id;
        };
        for (const Category& c : sick ? sickCategories() : examCategories()) {
            for (const std::string& name : c.entries) {
                // A number is drawn even when a fixed one replaces it, so a fixed entry does not
                // shift those after it: if the second abnormality is fixed and nothing nearby is
                // reserved, the first has 3000 and the third 3002.
                std::string id = fresh();
                if (fixed.count(name)) id = fixed.at(name);
                out.push_back({id, name, name, c.name});
            }
        }
        // The total is a minimum: a catalogue that already has more entries keeps them all and
        // gets no variations.
        const std::size_t base = out.size(), total = sick ? 300 : 600;
        const std::vector<std::string> more = demo_data::texts(data(), "furtherEntryRemarks");
        // Goes round the category entries and takes the next remark on each round. With 200 of
        // them, i = 250 takes entry 50 with the remark at index 1. Both the categories and the
        // remarks must have at least one element, as their sizes are divisors here.
        for (std::size_t i = 0; out.size() < total; ++i) {
            const Numbered& from = out[i % base];
            // The new element is complete before the vector grows, so the reference into the same
            // vector is no longer needed when its storage moves.
            out.push_back({fresh(), from.name + more[(i / base) % more.size()], from.name, from.category});
        }
        return out;
    };
    // Both lists are made at the first call for either kind, and callers may keep pointers into
    // them since they do not change afterwards.
    static const std::vector<Numbered> exam = make(false), sick = make(true);
    return abnormalities ? sick : exam;
}

// An entry by its number, or by its name (a name the change list gave it is its entry's name
// with the part's remark in brackets after it).
const Numbered* entryNumbered(bool sick, const std::string& number) {
    for (const Numbered& e : allEntries(sick))
        if (e.id == number) return &e;
    return nullptr;
}
// Tries the exact name first, so a name with brackets of its own is found whole. Only then is the
// last bracket cut off and the rest looked up: "血常规（新）" is tried next as "血常规".
const Numbered* entryNamed(bool sick, const std::string& name) {
    for (const Numbered& e : allEntries(sick))
        if (e.name == name) return &e;
    const auto bracket = name.rfind("（");
    // A bracket at the very start would leave an empty name, so the search ends there. Every other
    // round shortens the name, which ends the recursion.
    if (bracket == std::string::npos || bracket == 0) return nullptr;
    return entryNamed(sick, name.substr(0, bracket));
}

// Groups get the IDs "G0", "G1" and so on, categories their position plus 10, which entriesReply
// takes off again. A category moved in the catalogue therefore changes its ID.
std::string categoriesReply(const std::vector<Category>& categories) {
    pf::Array data;
    // The qualified name is needed because the local array hides the function data().
    const std::vector<std::string> groups = demo_data::texts(exam_sport_food_demo::data(), "groups");
    for (std::size_t i = 0; i < groups.size(); ++i)
        data.push_back(pf::Value(pf::Dict{{"ID", pf::Value("G" + std::to_string(i))}, {"Name", pf::Value(groups[i])}}));
    for (std::size_t i = 0; i < categories.size(); ++i)
        data.push_back(pf::Value(pf::Dict{{"ID", pf::Value(std::to_string(10 + i))}, {"Name", pf::Value(categories[i].name)}}));
    return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}}));
}

// The entries of one category (by its number), or the whole list with its total.
std::string entriesReply(const pf::test::RecordedRequest& request, bool sick) {
    const auto& all = allEntries(sick);
    pf::Array data;
    if (auto category = request.queryItem("Category")) {
        const auto& categories = sick ? sickCategories() : examCategories();
        std::size_t index = 0, skip = 0;
        try {
            // Category "12" is position 2. A number below 10 wraps round to a huge index, and a
            // group ID such as "G0" throws; both end past the last category and give an empty
            // list.
            index = std::size_t(std::stoul(*category)) - 10;
        } catch (...) {
            index = categories.size();
        }
        // Adds up the sizes of the categories before this one to find where its entries start in
        // the full list.
        for (std::size_t i = 0; i < index && i < categories.size(); ++i) skip += categories[i].entries.size();
        if (index < categories.size())
            for (std::size_t i = 0; i < categories[index].entries.size(); ++i)
                data.push_back(entryOf(all[skip + i].id, all[skip + i].name));
        return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}}));
    }
    for (const Numbered& e : all) data.push_back(entryOf(e.id, e.name));
    return pf::Json::write(pf::Value(pf::Dict{{"recordcount", pf::Value(std::int64_t(all.size()))},
                                              {"data", pf::Value(std::move(data))}}));
}

// Since any time: one entry renamed and one deleted.
std::string changesReply(bool sick) {
    const auto& all = allEntries(sick);
    pf::Value changed = entryOf(all[1].id, all[1].name + demo_data::text(data(), "renamedRemark"), "2016-06-01 08:00:00");
    pf::Value deleted = entryOf(all[all.size() - 1].id, all[all.size() - 1].name, "2016-06-01 08:00:00");
    // Set on both rows, so that the kept entry says explicitly that it is not deleted.
    changed.dict()->set("Deleted", pf::Value(false));
    deleted.dict()->set("Deleted", pf::Value(true));
    return pf::Json::write(pf::Value(pf::Dict{{"time", pf::Value("2016-06-01 08:00:00")},
                                              {"data", pf::Value(pf::Array{changed, deleted})}}));
}

}  // namespace

std::string examItemList(const pf::test::RecordedRequest& request) { return entriesReply(request, false); }
std::string abnormalityList(const pf::test::RecordedRequest& request) { return entriesReply(request, true); }
// The call inside has no argument and so picks the category list of the unnamed namespace, not
// this function again.
std::string examCategories(const pf::test::RecordedRequest&) { return categoriesReply(examCategories()); }
std::string abnormalityCategories(const pf::test::RecordedRequest&) { return categoriesReply(sickCategories()); }
std::string examChanges(const pf::test::RecordedRequest&) { return changesReply(false); }
std::string abnormalityChanges(const pf::test::RecordedRequest&) { return changesReply(true); }

// Looks for the most specific text first: sections written for the number itself, then the
// interpretation of the entry's base name, then a general name with no sections. The first step
// does not need the number to be in the list.
std::string sickDetail(const pf::test::RecordedRequest& request) {
    const std::string number = request.queryItem("JBBH").value_or("");
    const Numbered* entry = entryNumbered(true, number);
    const pf::Value* text = entry ? abnormalityText(entry->base) : nullptr;
    pf::Dict reply;
    if (const pf::Value* detail = abnormalityDetail(number)) {
        reply.set("XMMC", pf::Value(demo_data::text(*detail, "name")));
        reply.set("JBJD", pf::Value(detailSections(*detail, request.header("Host").value_or("127.0.0.1"))));
    } else if (text) {
        // The title is the entry's own name, remark included, although the text belongs to its
        // base.
        reply.set("XMMC", pf::Value(entry->name));
        reply.set("JBJD", demo_data::replyValue("abnormality-sections", *text));
    } else {
        reply.set("XMMC", pf::Value(demo_data::text(data(), "unknownAbnormality")));
        reply.set("JBJD", pf::Value(pf::Array{}));
    }
    return pf::Json::write(pf::Value(std::move(reply)));
}

namespace {

using Answer = pf::test::LoopbackAnswer;
// Used both to write the picture addresses into the rows and to recognise the requests for them.
constexpr const char* kSportPictures = "/demo/sport-pictures/";
// The same type under which the collection list looks up a sport's name.
constexpr const char* kSportCollectType = "4";

// The category is held by name, and GetYDInfoList compares it with the category list, so two
// categories must not share a name.
struct Sport {
    std::string number, name, category;
    int calories, minutes;
    std::string advice;
};

// The sport categories in the order the server sends them, each with its sports and their
// calories (the catalogue's part "sports").
std::vector<std::string> sportCategories() {
    // A category's number is its position here plus one, as "FL1", "FL2"; the lists, the search
    // and the pictures each work it out again from this order.
    std::vector<std::string> out;
    for (const pf::Value& c : demo_data::list(demo_data::part("sports"), "sportCategories")) out.push_back(demo_data::text(c, "name"));
    return out;
}

const std::vector<Sport>& sports() {
    static const std::vector<Sport> all = [] {
        std::vector<Sport> out;
        for (const pf::Value& c : demo_data::list(demo_data::part("sports"), "sportCategories"))
            for (const pf::Value& sport : demo_data::list(c, "sports")) {
                const pf::Value* name = sport.at(0);
                const pf::Value* calories = sport.at(1);
                const std::string n = name ? name->description() : "";
                // Numbers run on across the categories because they come from the size of the list
                // so far: the first sport is YD100, and if its category has 8 sports the next
                // category starts at YD108. Each sport is given 30 minutes.
                out.push_back({"YD" + std::to_string(100 + out.size()), n, demo_data::text(c, "name"),
                               int(calories ? calories->intValue() : 0), 30,
                               demo_data::filled(demo_data::text(demo_data::part("sports"), "advice"), "{name}", n)});
            }
        return out;
    }();
    return all;
}

using demo_data::xmlText;

std::string hostOf(const pf::test::RecordedRequest& r) { return "http://" + r.header("Host").value_or("127.0.0.1"); }

// An empty kind leaves the element out altogether. The search sends "1" for a category and "2" for
// a sport, since its rows mix the two.
std::string sportRow(const pf::test::RecordedRequest& r, const std::string& number, const std::string& name,
                     const std::string& kind) {
    return demo_data::reply("sport-row", {{"YDBH", xmlText(number)},
                                          {"MC", xmlText(name)},
                                          {"TPLJ", xmlText(hostOf(r) + kSportPictures + number + ".png")},
                                          {"kind", kind.empty() ? "" : demo_data::reply("sport-kind", {{"YDLB", xmlText(kind)}})}});
}

std::string listed() { return ops::status(0, demo_data::text(demo_data::member(demo_data::part("sports"), "messages"), "listed")); }

// Without rows the reply is the status alone, with no empty list element.
std::string listResult(const std::string& method, const std::string& rows) {
    return ops::soap(method, listed() + (rows.empty() ? "" : demo_data::reply("sport-rows", {{"rows", rows}})));
}

// Takes a value as text or as a number, so PageIndex 2 and "2" read the same; a missing value or
// another type gives an empty text.
std::string textOf(const pf::Value& params, const char* name) {
    const pf::Value* v = params.get(name);
    if (!v) return "";
    if (const std::string* s = v->string()) return *s;
    return v->isNumber() ? std::to_string(v->intValue()) : "";
}

// Rows 20 to a page from the page asked for.
template <class Row>
std::string paged(const std::vector<Row>& rows, const pf::Value& params) {
    int page = 1;
    try {
        // A missing or unreadable page throws and leaves page 1; zero and negative pages become 1
        // as well.
        page = std::max(1, std::stoi(textOf(params, "PageIndex")));
    } catch (...) {
    }
    std::string out;
    for (const Row& row : demo_data::pageOf(rows, page, 20)) out += row;
    return out;
}

// A drawn picture of a sport or a sport category: its name on a tint made from it.
std::optional<Answer> sportPicture(const pf::test::RecordedRequest& r) {
    const std::string path = r.path;
    const auto at = path.find(kSportPictures);
    if (at == std::string::npos) return std::nullopt;
    std::string number = path.substr(at + std::string(kSportPictures).size());
    // Takes off the four characters of ".png": "YD100.png" becomes "YD100". The extension itself
    // is not checked.
    if (number.size() > 4) number.resize(number.size() - 4);
    std::string title;
    for (const Sport& s : sports())
        if (s.number == number) title = s.name;
    const auto categories = sportCategories();
    for (std::size_t i = 0; i < categories.size(); ++i)
        if (number == "FL" + std::to_string(i + 1)) title = categories[i];
    if (title.empty()) return std::nullopt;
    // The picture depends on the title alone, so the title is enough as its key.
    const auto png = demo_data::drawnOnce("sport\n" + title, [&] {
        const auto digest = pf::Crypto::md5(title);
        // The digest makes the tint the same in every run. The remainders keep red within 70 to
        // 179, green within 140 to 229 and blue within 110 to 209.
        const pf::Color tint = pf::Color::rgb(70 + digest[0] % 110, 140 + digest[1] % 90, 110 + digest[2] % 100);
        pf::ImageContext image(pf::Size{140, 120}, true, 2);
        auto& ctx = image.context();
        ctx.setFillColor(tint);
        ctx.fillRect(pf::Rect(0, 0, 140, 120));
        ctx.setFillColor(pf::Color::rgb(255, 255, 255, 0.25));
        ctx.fillEllipse(pf::Rect(70, -20, 100, 100));
        ctx.fillEllipse(pf::Rect(-30, 60, 90, 90));
        // The size counts bytes, and a Chinese character takes three, so a title of more than four
        // of them is set in the smaller type.
        ctx.drawText(title, pf::Rect(6, 46, 128, 30), pf::Font::boldSystemFont(title.size() > 12 ? 15 : 20),
                     pf::Color::whiteColor(), pf::TextAlignment::Center);
        return image.image()->pngData();
    });
    if (!png) return std::nullopt;
    return Answer{200, "image/png", std::string(png->begin(), png->end()), {}, 0};
}

}  // namespace

// Answers any path that ends in this service's name, with the query cut off before comparing. An
// unknown item still gets a 200 reply, with an empty name and no data.
std::optional<pf::test::LoopbackAnswer> examItemDetail(const pf::test::RecordedRequest& r) {
    const std::string path = r.path.substr(0, r.path.find('?'));
    const std::string tail = "/apiGene/Sick/TJXMDetail";
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return std::nullopt;
    // The application asks by the item's name; a number is taken where one comes.
    const Numbered* item = entryNamed(false, r.queryItem("XMMC").value_or(""));
    if (!item) item = entryNumbered(false, r.queryItem("XMBH").value_or(""));
    pf::Dict reply{{"XMMC", pf::Value("")}, {"data", pf::Value(pf::Array{})}};
    if (item) {
        const std::string name = item->name, category = item->category;
        const pf::Value marks(pf::Dict{{"name", pf::Value(name)}, {"category", pf::Value(category)}});
        // DZS is a made-up figure from the length of the number: three digits give 12 + 3 * 7 =
        // 33.
        reply = pf::Dict{{"XMMC", pf::Value(name)}, {"XMBH", pf::Value(item->id)},
                         {"DZS", pf::Value(std::int64_t(12 + item->id.size() * 7))},
                         {"data", demo_data::replyValue("exam-item-sections", marks)}};
    }
    return pf::test::LoopbackAnswer{200, "application/json; charset=utf-8", pf::Json::write(pf::Value(std::move(reply))), {}, 0};
}

// Lets the collection list show a sport's name; the number is the only thing a collection keeps of
// it.
std::optional<std::string> sportName(const std::string& number) {
    for (const Sport& s : sports())
        if (s.number == number) return s.name;
    return std::nullopt;
}

// Answers the sport methods and their pictures. Everything else returns nothing, so that the
// caller can try its next handler.
std::optional<pf::test::LoopbackAnswer> sportAnswer(const pf::test::RecordedRequest& r,
                                                    bool (*isCollected)(const std::string&, const std::string&)) {
    // Comes before the SOAP check, because a picture is fetched without a SOAPAction header.
    if (auto picture = sportPicture(r)) return picture;
    if (!r.header("SOAPAction") || r.path.find("BK_XXCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    std::string body;
    if (method == "GetYDFLList") {
        std::string rows;
        const auto categories = sportCategories();
        for (std::size_t i = 0; i < categories.size(); ++i) rows += sportRow(r, "FL" + std::to_string(i + 1), categories[i], "");
        body = listResult(method, rows);
    } else if (method == "GetYDInfoList") {
        const pf::Value params = disease_medicine_demo::paramsOf(r, method);
        const std::string category = textOf(params, "YDBH");
        std::vector<std::string> rows;
        const auto categories = sportCategories();
        // An unknown category number matches nothing and gives a list without rows.
        for (std::size_t i = 0; i < categories.size(); ++i)
            if (category == "FL" + std::to_string(i + 1))
                for (const Sport& s : sports())
                    if (s.category == categories[i]) rows.push_back(sportRow(r, s.number, s.name, ""));
        body = listResult(method, paged(rows, params));
    } else if (method == "GetYDJGList") {
        const pf::Value params = disease_medicine_demo::paramsOf(r, method);
        const std::string keyword = textOf(params, "Keyword");
        // Blanks around the keyword are the member's: the server looks for the words inside.
        const auto first = keyword.find_first_not_of(' '), last = keyword.find_last_not_of(' ');
        // For two blanks, 跑步 and one blank, first is 2 and last is 7, so the six bytes of the word
        // remain. A keyword of blanks alone becomes empty.
        const std::string word = first == std::string::npos ? "" : keyword.substr(first, last - first + 1);
        std::vector<std::string> rows;
        // The check for an empty word is needed because find would report it in every name and so
        // list everything.
        const auto holds = [&](const std::string& name) { return !word.empty() && name.find(word) != std::string::npos; };
        const auto categories = sportCategories();
        // Categories are added before sports, and paging runs over the joined list, so the first
        // page starts with the matching categories.
        for (std::size_t i = 0; i < categories.size(); ++i)
            if (holds(categories[i])) rows.push_back(sportRow(r, "FL" + std::to_string(i + 1), categories[i], "1"));
        for (const Sport& s : sports())
            if (holds(s.name)) rows.push_back(sportRow(r, s.number, s.name, "2"));
        body = listResult(method, paged(rows, params));
    } else if (method == "GetYDXXModel") {
        const pf::Value params = disease_medicine_demo::paramsOf(r, method);
        const std::string number = textOf(params, "YDXXBH"), user = textOf(params, "UserID");
        const Sport* sport = nullptr;
        for (const Sport& s : sports())
            if (s.number == number) sport = &s;
        if (!sport) {
            // An unknown number gets the success status without a sport, not an error.
            body = ops::soap(method, listed());
        } else {
            // A request without an account, whether its user is empty or "(null)", sees the sport
            // as not collected whatever the home keeps.
            const bool collected = !user.empty() && user != "(null)" && isCollected(kSportCollectType, number);
            body = ops::soap(method, listed() + demo_data::reply("sport", {{"YDXXBH", xmlText(number)},
                                                                           {"MC", xmlText(sport->name)},
                                                                           {"TPLJ", xmlText(hostOf(r) + kSportPictures + number + ".png")},
                                                                           {"RL", std::to_string(sport->calories)},
                                                                           {"SJ", std::to_string(sport->minutes)},
                                                                           {"ZYSX", xmlText(sport->advice)},
                                                                           {"IsSC", collected ? "1" : "0"}}));
        }
    } else {
        return std::nullopt;
    }
    return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(body), {}, 0};
}

}  // namespace exam_sport_food_demo
