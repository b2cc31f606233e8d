/*
 * Plays the photographed-report service over HTTP: it saves, lists and deletes reports, takes in
 * picture uploads, serves the pictures and returns recognised text with its keywords. answer()
 * picks the handler by path and method name and returns nothing for a request that belongs
 * elsewhere. A picture passes through three requests: a save names it by its MD5 and returns an
 * upload address, an upload to that address fills in its bytes, and a later request reads it back.
 * Reports, corrected texts and counters sit in globals under one mutex and are written to the demo
 * state after a change; restore() reads them back.
 */
#include "tools/PhotoDemoReplies.h"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/gfx/GraphicsContext.h"
#include "monitoring/DemoReadings.h"
#include "tests/support/OperatorStub.h"
#include "tests/support/ReplyCatalogue.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace {

using Answer = pf::test::LoopbackAnswer;

// The size test has to come first: both sizes are unsigned, so a tail longer than s would wrap the
// subtraction round to a huge position, and compare throws for a position past the end.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

using demo_data::xmlText;

// The holder's photographed report, the text the recognition reads off a picture and the
// keywords it finds are the reply catalogue's part "photo-reports".
const pf::Value& data() { return demo_data::part("photo-reports"); }

// The text of the first element of that name in a request ("" without one), and every
// such text, in order.
std::string field(const std::string& body, const std::string& name) { return DemoReadings::requestField(body, name); }
// Works in two steps: the catalogue cuts the body into the elements of that name, and field() then
// reads the text out of each piece. A save with two TPMD5 elements thus gives two entries, in the
// order sent, and that order becomes the order of the report's pictures.
std::vector<std::string> fields(const std::string& body, const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& element : pf::test::ReplyCatalogue::elements(body, name)) out.push_back(field(element, name));
    return out;
}

// A picture is known by its MD5 within its report. It begins with upload "Y" and no bytes;
// upload() fills data and sets "T" or "N". A picture with sample 0 or more has its page drawn when
// asked for and needs no data.
struct Picture {
    std::string md5;
    std::string upload = "Y";
    pf::Bytes data;  // once uploaded
    int sample = -1; // a drawn page instead of uploaded bytes
};

// Keyed in reports() by its own number. The member field decides whose report list shows it, and
// the order of pictures is what the replies give out as XSSX, counted from 0.
struct Report {
    std::string number, member, date, institution, kind;
    std::vector<Picture> pictures;
};

// Guards the reports, the corrections and the two counters below. The request handlers,
// withPhotoReports() and restore() take it; seedHolderReport() and keepPhotoReports() expect it
// held already and must not lock it themselves, since a std::mutex can't be taken twice by one
// thread.
std::mutex mutex;
std::map<std::string, Report>& reports() {
    static std::map<std::string, Report> all;
    return all;
}
std::map<std::string, std::string>& corrections() {  // report + md5 -> corrected text
    static std::map<std::string, std::string> all;
    return all;
}
// The number the next added report gets. It is saved with the reports and not worked out from
// them, so deleting the newest report doesn't free its number for another.
long long nextNumber = 1;
bool holderSeeded = false;  // the holder's report was put in (and may have been deleted since)

// The reports, the corrected texts and the next number are kept in the home's demo state
// (the uploaded pictures beside it, demo_state::keepPicture), so that a restart finds them.
constexpr const char* kPhotoReportsState = "photoReports";

// One key serves two stores: the picture bytes kept beside the demo state and the corrected texts.
// recognition() builds the same "number/md5" form from the request's fields, so a change of the
// separator has to be made in both places.
std::string pictureKey(const std::string& report, const std::string& md5) { return report + "/" + md5; }

// Writes what the demo holds into the home's demo state (mutex held).
void keepPhotoReports() {
    // The whole state is written anew on each call, from the maps as they stand. A picture's entry
    // holds its MD5, upload mark and sample page but not its bytes; those go through
    // demo_state::keepPicture at upload time, and restore() joins the two again by pictureKey().
    pf::Array all;
    for (const auto& [number, r] : reports()) {
        pf::Array pictures;
        for (const Picture& p : r.pictures)
            pictures.push_back(pf::Value(pf::Dict{{"md5", pf::Value(p.md5)},
                                                  {"upload", pf::Value(p.upload)},
                                                  {"sample", pf::Value(std::int64_t(p.sample))}}));
        all.push_back(pf::Value(pf::Dict{{"TJPH", pf::Value(number)},
                                         {"member", pf::Value(r.member)},
                                         {"date", pf::Value(r.date)},
                                         {"institution", pf::Value(r.institution)},
                                         {"kind", pf::Value(r.kind)},
                                         {"pictures", pf::Value(std::move(pictures))}}));
    }
    // The corrected texts stay a flat list under their joined keys, so they can be put back
    // without looking at the reports.
    pf::Dict corrected;
    for (const auto& [key, text] : corrections()) corrected.set(key, pf::Value(text));
    demo_state::save(kPhotoReportsState, pf::Value(pf::Dict{{"next", pf::Value(std::int64_t(nextNumber))},
                                                    {"holderSeeded", pf::Value(holderSeeded)},
                                                    {"reports", pf::Value(std::move(all))},
                                                    {"corrections", pf::Value(std::move(corrected))}}));
}

// Callers append kPicturePath, which has no leading slash, straight to this value, so the
// configured host must itself end in one.
std::string host() { return Configuration::shared().string(ConfigKey::kApiHost); }

// Puts the holder's report in on first need, with the mutex held. The flag is what keeps a deleted
// report from coming back: once set, a missing report is taken as deleted. Nothing is saved here;
// the report and the flag reach the demo state with the next keepPhotoReports(), and a restart
// before that simply seeds it again.
void seedHolderReport() {
    const pf::Value& holder = demo_data::member(data(), "holderReport");
    const auto text = [&](const char* key) { return demo_data::text(holder, key); };
    if (holderSeeded || reports().count(text("TJPH"))) return;
    holderSeeded = true;
    Report r{text("TJPH"), text("CYBH"), text("TJRQ"), text("TJYY"), text("BGLX"), {}};
    // Gives three drawn pages, holder-page-1 to holder-page-3, with sample 0, 1 and 2 and upload
    // marks "T", "N" and "T", so that the middle one shows the waiting state.
    for (int page = 0; page < 3; ++page)
        r.pictures.push_back(Picture{"holder-page-" + std::to_string(page + 1), page == 1 ? "N" : "T", {}, page});
    reports()[r.number] = r;
}

// picture() takes this address apart again, so the two must agree on its shape. For report
// VM2016000000000001 and MD5 abc the end is "picture/VM2016000000000001/abc.jpg", or "abc_s.jpg"
// for the thumbnail.
std::string pictureAddress(const std::string& report, const std::string& md5, bool thumbnail) {
    return host() + photo_demo::kPicturePath + "picture/" + report + "/" + md5 + (thumbnail ? "_s.jpg" : ".jpg");
}

std::string message(const char* which) { return demo_data::text(demo_data::member(data(), "messages"), which); }

Answer xml(std::string body) { return Answer{200, "text/xml; charset=utf-8", std::move(body), {}, 0}; }

// Gives a row for each listed keyword that occurs anywhere in the text, in the list's order and
// once however often it occurs. Each row repeats the whole text in SBNR. A text with none of the
// keywords gives an empty string.
std::string keywordRows(const std::string& text) {
    std::string rows;
    for (const pf::Value& k : demo_data::list(data(), "keywords")) {
        const std::string word = demo_data::text(k, "GJZ");
        if (text.find(word) != std::string::npos)
            rows += demo_data::reply("photo-keyword", {{"GJZ", xmlText(word)},
                                                       {"GJZBH", xmlText(demo_data::text(k, "GJZBH"))},
                                                       {"LB", xmlText(demo_data::text(k, "LB"))},
                                                       {"SBNR", xmlText(text)}});
    }
    return rows;
}

// Handles delete, add and change in one. A delete leaves early; add and change share the rest,
// since both replace the report's fields and picture list by what was sent. The lock is held from
// the first look-up to the finished reply, so the rows describe the state just saved.
std::string operate(const std::string& body) {
    const std::string kind = field(body, "type");
    std::lock_guard lock(mutex);
    std::string number = field(body, "TJPH");
    if (kind == "Delete") {
        // The stored bytes must go before the report does, because the report's picture list is
        // what tells which keys to forget. A number that isn't there is still answered as deleted.
        if (auto found = reports().find(number); found != reports().end())
            for (const Picture& p : found->second.pictures) demo_state::forgetPicture(pictureKey(number, p.md5));
        reports().erase(number);
        keepPhotoReports();
        return ops::done("OperateImageReport", message("deleted"), number);
    }
    // An add gets a fresh number even if one was sent, and so does a change without a number. With
    // nextNumber at 1 the result is "VM2016000000000001": the prefix and twelve digits, padded
    // with zeros.
    if (kind == "Add" || number.empty()) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "VM2016%012lld", nextNumber++);
        number = digits;
    }
    // An unknown number makes a new report here, so a change to one the demo no longer holds
    // brings it into being under that number.
    Report& r = reports()[number];
    const auto model = field(body, "model");
    // A value the application left out comes as "(null)": the service keeps nothing for it.
    const auto given = [&](const char* name) {
        const std::string value = field(model, name);
        return value == "(null)" ? std::string() : value;
    };
    r.number = number;
    r.member = given("CYBH");
    r.date = given("TJRQ");
    r.institution = given("TJYY");
    r.kind = given("BGLX");
    // The new list is built aside and follows the order of the request. A picture whose MD5 the
    // report already had keeps its bytes, upload mark and sample page, so a change of the date
    // doesn't ask for a second upload; the others start at "Y". A picture not named any more drops
    // out of the list.
    std::vector<Picture> pictures;
    for (const std::string& md5 : fields(body, "TPMD5")) {
        Picture p{md5, "Y", {}, -1};
        for (const Picture& kept : r.pictures)
            if (kept.md5 == md5) p = kept;
        pictures.push_back(p);
    }
    r.pictures = pictures;
    keepPhotoReports();
    std::string rows;
    // A row per picture, with the address its bytes are to be posted to. The path ends in
    // "upload/NUMBER/MD5", and upload() reads the number back out of it. XSSX counts from 0 while
    // Code counts from 1, so the first picture has "0" and "K1".
    for (std::size_t i = 0; i < r.pictures.size(); ++i) {
        const Picture& p = r.pictures[i];
        rows += demo_data::reply("photo-saved-picture",
                                 {{"TJPH", xmlText(number)},
                                  {"TPLJ", xmlText(host() + photo_demo::kPicturePath + "upload/" + number + "/" + p.md5)},
                                  {"XSSX", std::to_string(i)},
                                  {"TPMD5", xmlText(p.md5)},
                                  {"Upload", xmlText(p.upload)},
                                  {"Code", "K" + std::to_string(i + 1)},
                                  {"CYBH", xmlText(r.member)}});
    }
    return ops::soap("OperateImageReport", ops::status(0, message("saved")) + demo_data::reply("model-list", {{"rows", rows}}));
}

// Seeds first, so that the holder's report can be opened without its list having been asked for.
// An unknown number isn't an error here: the reply has status 0 and an empty list.
std::string detail(const std::string& body) {
    std::lock_guard lock(mutex);
    seedHolderReport();
    const auto found = reports().find(field(body, "TJPH"));
    std::string rows;
    if (found != reports().end()) {
        const Report& r = found->second;
        for (std::size_t i = 0; i < r.pictures.size(); ++i) {
            const Picture& p = r.pictures[i];
            rows += demo_data::reply("photo-picture", {{"TJPH", xmlText(r.number)},
                                                       {"TPLJ", xmlText(pictureAddress(r.number, p.md5, false))},
                                                       {"TPLJ_SLT", xmlText(pictureAddress(r.number, p.md5, true))},
                                                       {"XSSX", std::to_string(i)},
                                                       {"TPMD5", xmlText(p.md5)},
                                                       {"Upload", xmlText(p.upload)}});
        }
    }
    return ops::soap("GetReportImageDetial", ops::status(0, message("listed")) + demo_data::reply("model-list", {{"rows", rows}}));
}

std::string recognition(const std::string& method, const std::string& body) {
    const std::string key = field(body, "TJPH") + "/" + field(body, "TPMD5");
    std::lock_guard lock(mutex);
    // A correction is stored and saved before the reply, and the keywords are looked up in the new
    // text at once. Sending another text for the same picture replaces the first.
    if (method == "SetImageReportResults") {
        const std::string text = field(body, "TPNR");
        corrections()[key] = text;
        keepPhotoReports();
        return ops::soap(method, ops::status(0, message("corrected")) + demo_data::reply("model-list", {{"rows", keywordRows(text)}}));
    }
    const auto corrected = corrections().find(key);
    // XDSM "SM" asks for the text as recognised: a correction is passed over and no keyword rows
    // are sent. Otherwise the corrected text is given if there is one, else the recognised text,
    // each with its keywords.
    const bool unedited = field(body, "XDSM") == "SM";
    const std::string text =
        unedited || corrected == corrections().end() ? demo_data::text(data(), "recognised") : corrected->second;
    return ops::soap(method, demo_data::reply("photo-recognised",
                                              {{"text", xmlText(text)}, {"rows", unedited ? std::string() : keywordRows(text)}}));
}

// The MD5 field of a "CPY" packet starts after 3 + 4 + 4 + 8 + 6 characters and is 32 long.
std::optional<Answer> upload(const pf::test::RecordedRequest& r) {
    const std::string body = r.bodyText();
    // 25 characters before the MD5 and its own 32 make 57, the shortest packet the fixed offsets
    // below can read. The check has to stay ahead of the substr calls, which throw when they start
    // past the end.
    if (body.rfind("CPY", 0) != 0 || body.size() < 25 + 32) return Answer{400, "text/plain", "bad packet", {}, 0};
    const std::string md5 = body.substr(25, 32);
    // The 7 is the length of "upload/". From "upload/VM2016000000000001/abc" this leaves the
    // number up to the next slash; the MD5 is taken from the packet and not from the path.
    const auto parts = r.path.substr(r.path.find("upload/") + 7);
    const std::string number = parts.substr(0, parts.find('/'));
    const std::string text = "SAV " + md5;
    std::lock_guard lock(mutex);
    auto found = reports().find(number);
    if (found == reports().end()) return Answer{200, "text/plain", "NOREPORT", {}, 0};
    // Six hexadecimal digits at offset 19, after the first 3 + 4 + 4 + 8 characters, give the
    // picture's size: "0001F4" is 500. The picture is the packet's tail, so the last 500 bytes are
    // taken, whatever stands between the MD5 and them. The min keeps a size larger than the body
    // from reaching back before its start.
    const std::size_t length = std::stoul(body.substr(19, 6), nullptr, 16);
    for (std::size_t i = 0; i < found->second.pictures.size(); ++i) {
        Picture& p = found->second.pictures[i];
        if (p.md5 != md5) continue;
        p.data.assign(r.body.end() - long(std::min(length, r.body.size())), r.body.end());
        // The demo recognises every other picture at once; the others wait.
        p.upload = i % 2 == 0 ? "T" : "N";
        // The bytes are put on disk at once, while keepPhotoReports() below saves the new upload
        // mark. Both are needed for the picture to be whole after a restart.
        demo_state::keepPicture(pictureKey(number, md5), p.data);
    }
    keepPhotoReports();
    return Answer{200, "text/plain; charset=utf-8", text, {}, 0};
}

// Serves two kinds of address below kPicturePath: "sample/", drawn without any report, and
// "picture/", looked up in the reports. answer() has already found kPicturePath in the path, which
// the first lines here depend on. Any other address below it is left unanswered.
std::optional<Answer> picture(const std::string& path) {
    const auto at = path.find(std::string(photo_demo::kPicturePath));
    const std::string rest = path.substr(at + std::string(photo_demo::kPicturePath).size());
    const bool thumbnail = endsWith(rest, "_s.jpg");
    auto jpeg = [](pf::Bytes b) { return Answer{200, "image/jpeg", std::string(b.begin(), b.end()), {}, 0}; };
    if (rest.rfind("sample/", 0) == 0) {
        // The page number follows the last dash and counts from 1. In "sample/page-2.jpg" atoi
        // reads 2 and stops at the dot, which gives page 1 counted from 0. Without a dash it is
        // page 0; negative results become 0, and the remainder by 3 brings larger ones back into
        // the three pages.
        const auto dash = rest.rfind('-');
        const int page = dash == std::string::npos ? 0 : std::atoi(rest.c_str() + dash + 1) - 1;
        return jpeg(photo_demo::paperReport(std::max(0, page) % 3, thumbnail));
    }
    if (rest.rfind("picture/", 0) != 0) return std::nullopt;
    const std::string tail = rest.substr(8);
    const std::string number = tail.substr(0, tail.find('/'));
    std::string md5 = tail.substr(tail.find('/') + 1);
    // Cuts the ending off to get the bare MD5 that the report's list holds. The thumbnail ending
    // has to be looked for whole, or "_s" would stay on the name and nothing would match.
    md5 = md5.substr(0, md5.find(thumbnail ? "_s.jpg" : ".jpg"));
    std::lock_guard lock(mutex);
    seedHolderReport();
    auto found = reports().find(number);
    if (found == reports().end()) return Answer{404, "text/plain", "not found", {}, 0};
    for (const Picture& p : found->second.pictures) {
        if (p.md5 != md5) continue;
        // A drawn page comes in either size; uploaded bytes are sent as they came, for the
        // thumbnail address too. A picture named in a report but not yet uploaded has neither and
        // falls through to the 404. paperReport() takes its own lock while this one is held, so
        // drawing code must not reach for the reports' mutex.
        if (p.sample >= 0) return jpeg(photo_demo::paperReport(p.sample, thumbnail));
        if (!p.data.empty()) return jpeg(p.data);
    }
    return Answer{404, "text/plain", "not found", {}, 0};
}

}  // namespace

namespace {

// A page drawn and encoded, in full or as its thumbnail.
pf::Bytes drawPaperReport(int page, bool thumbnail) {
    constexpr double kW = 720, kH = 960;
    pf::GraphicsContext canvas(pf::Size{kW, kH}, true, 1.0);
    canvas.setFillColor(pf::Color::rgb(92, 84, 74));  // the desk
    canvas.fillRect(pf::Rect(0, 0, kW, kH));
    canvas.saveGState();
    // Moving the origin to the middle, turning, and moving it back turns the sheet about its
    // centre and not about its corner: 1.8 degrees on pages 0 and 2, -1.6 on page 1. All that
    // follows is drawn in upright coordinates and comes out tilted, until the state is restored.
    canvas.translate(kW / 2, kH / 2);
    canvas.rotate((page % 2 ? -1.6 : 1.8) * M_PI / 180);
    canvas.translate(-kW / 2, -kH / 2);
    const pf::Rect paper(40, 40, kW - 80, kH - 80);
    canvas.setFillColor(pf::Color::rgb(246, 241, 228));
    canvas.fillRect(paper);
    const pf::Color ink = pf::Color::rgb(40, 40, 46);
    // The paper's words and its pages' lines (name, value, unit, range) are the part's.
    const pf::Value& words = demo_data::member(data(), "paper");
    const pf::Value* pageLines = demo_data::member(data(), "paperPages").at(std::size_t(page % 3));
    const pf::Array& lines = pageLines ? demo_data::items(*pageLines) : demo_data::items(pf::Value());
    canvas.drawText(demo_data::text(words, "institution"), pf::Rect(60, 70, kW - 120, 40), pf::Font::boldSystemFont(30), ink,
                    pf::TextAlignment::Center);
    canvas.drawText(demo_data::textAt(demo_data::member(words, "titles"), std::size_t(page % 3)), pf::Rect(60, 118, kW - 120, 34),
                    pf::Font::boldSystemFont(24), ink, pf::TextAlignment::Center);
    canvas.drawText(demo_data::text(words, "person"), pf::Rect(70, 170, kW - 140, 24), pf::Font::systemFont(16), ink);
    // The table has a heading row and up to seven lines, 44 high each, so it ends at 215 + 8 * 44
    // = 567. The columns start at 70, 300, 420 and 540 and the right edge is 650. The rules, the
    // text and the signatures below are all placed from these values.
    const double top = 215, row = 44, left = 70, right = kW - 70;
    const double columns[] = {left, left + 230, left + 350, left + 470};
    canvas.setStrokeColor(pf::Color::rgb(70, 70, 76));
    canvas.setLineWidth(1.2);
    const std::vector<std::string> heads = demo_data::texts(words, "heads");
    for (std::size_t c = 0; c < 4 && c < heads.size(); ++c)
        canvas.drawText(heads[c], pf::Rect(columns[c] + 6, top + 11, 120, 24), pf::Font::boldSystemFont(17), ink);
    // Lines beyond the seventh are left out, as the grid has no row for them. The + 1 steps over
    // the heading: the first line's text stands at 215 + 44 + 11 = 270.
    for (std::size_t r = 0; r < 7 && r < lines.size(); ++r) {
        const pf::Value& l = lines[r];
        const double y = top + row * double(r + 1) + 11;
        canvas.drawText(demo_data::textAt(l, 0), pf::Rect(columns[0] + 6, y, 220, 24), pf::Font::systemFont(17), ink);
        canvas.drawText(demo_data::textAt(l, 1), pf::Rect(columns[1] + 6, y, 115, 24), pf::Font::systemFont(17), ink);
        canvas.drawText(demo_data::textAt(l, 2), pf::Rect(columns[2] + 6, y, 115, 24), pf::Font::systemFont(17), ink);
        canvas.drawText(demo_data::textAt(l, 3), pf::Rect(columns[3] + 6, y, 120, 24), pf::Font::systemFont(17), ink);
    }
    // Eight rows need nine rules, hence <= 8. The grid is drawn in full even when the page has
    // fewer lines.
    for (int r = 0; r <= 8; ++r) {
        canvas.beginPath();
        canvas.moveTo(left, top + row * r);
        canvas.lineTo(right, top + row * r);
        canvas.strokePath();
    }
    for (double x : {left, columns[1], columns[2], columns[3], right}) {
        canvas.beginPath();
        canvas.moveTo(x, top);
        canvas.lineTo(x, top + row * 8);
        canvas.strokePath();
    }
    canvas.drawText(demo_data::text(words, "signatures"), pf::Rect(70, top + row * 8 + 30, kW - 140, 24),
                    pf::Font::systemFont(15), ink);
    canvas.drawText(demo_data::text(words, "note"), pf::Rect(70, kH - 110, kW - 140, 22),
                    pf::Font::systemFont(14), pf::Color::rgb(110, 104, 96));
    canvas.restoreGState();
    auto image = canvas.makeImage();
    // The thumbnail is the finished page scaled down to 180 by 240, so it shows the same tilt and
    // text as the full one.
    if (thumbnail) {
        pf::GraphicsContext small(pf::Size{kW / 4, kH / 4}, true, 1.0);
        small.drawImage(*image, pf::Rect(0, 0, kW / 4, kH / 4));
        image = small.makeImage();
    }
    return image->jpegData(0.85).value_or(pf::Bytes());
}

}  // namespace

namespace photo_demo {

pf::Bytes paperReport(int page, bool thumbnail) {
    // Each page and size is drawn once: the report screens ask for the same pictures again
    // and again, often several at a time, and every drawing holds two full-size canvases.
    static std::mutex drawing;
    // Keyed by page and size, and kept for the life of the process. The lock is held while drawing
    // too: a second caller for the same page waits and then finds it ready, where otherwise both
    // would draw it.
    static std::map<std::pair<int, bool>, pf::Bytes> drawn;
    std::lock_guard lock(drawing);
    // try_emplace reports through first whether the key is new, so the drawing is made just for a
    // new entry. The bytes are returned as a copy, which stays good after the lock is released.
    auto [it, first] = drawn.try_emplace({page, thumbnail});
    if (first) it->second = drawPaperReport(page, thumbnail);
    return it->second;
}

// The picture paths are tested first, since they are told by the path alone; the SOAP methods need
// the body read. Below kPicturePath just a POST to "/upload/" is an upload, and everything else
// there is read as a picture request.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& r) {
    if (r.path.find(kPicturePath) != std::string::npos) {
        if (r.method == "POST" && r.path.find("/upload/") != std::string::npos) return upload(r);
        return picture(r.path);
    }
    if (!endsWith(r.path, "YHJK_BGLR.asmx")) return std::nullopt;
    const std::string body = r.bodyText(), method = pf::test::OperatorStub::methodOf(r);
    if (method == "OperateImageReport") return xml(operate(body));
    if (method == "GetReportImageDetial") return xml(detail(body));
    if (method == "GetImageReportResults" || method == "SetImageReportResults") return xml(recognition(method, body));
    return std::nullopt;
}

std::string withPhotoReports(const std::string& member, std::string reply) {
    std::string heads;
    {
        // The lock covers the walk through the reports alone. What follows works on the caller's
        // reply and the heads gathered here, so it needs none.
        std::lock_guard lock(mutex);
        seedHolderReport();
        for (const auto& [number, r] : reports()) {
            if (r.member != member) continue;
            heads += demo_data::reply("photo-report", {{"TJPH", xmlText(number)},
                                                       {"TJRQ", xmlText(r.date)},
                                                       {"TJYY", xmlText(r.institution)},
                                                       {"TJNL", xmlText(demo_data::text(data(), "TJNL"))},
                                                       {"CYBH", xmlText(member)},
                                                       {"BGLX", xmlText(r.kind)}});
        }
    }
    if (heads.empty()) return reply;
    // The heads go in just before the list's end tag, behind the rows already there. A result
    // without a list gets a new one holding them, and a reply without the result element is handed
    // back unchanged.
    const auto result = demo_data::endTagAt(reply, "GetReportListResult");
    const auto at = demo_data::endTagAt(reply, "modelList", result);
    if (at != std::string::npos && result != std::string::npos) {
        reply.insert(at, heads);
    } else if (result != std::string::npos) {
        reply.insert(result, demo_data::reply("model-list", {{"rows", heads}}));
    }
    return reply;
}

void restore() {
    std::lock_guard lock(mutex);
    // Everything is set back to a fresh home's state first, so that values missing from the saved
    // state end up at their defaults and nothing from an earlier run stays behind.
    reports().clear();
    corrections().clear();
    nextNumber = 1;
    holderSeeded = false;
    const pf::Value state = demo_state::load(kPhotoReportsState);
    // The counter and the flag are read before the reports, because the function returns early
    // when no report list was saved. A saved counter below 1 is raised to 1.
    if (const pf::Value* next = state.get("next")) nextNumber = std::max<long long>(1, next->intValue());
    if (const pf::Value* seeded = state.get("holderSeeded")) holderSeeded = seeded->boolValue();
    if (const pf::Value* corrected = state.get("corrections"); corrected && corrected->dict())
        for (const auto& [key, text] : *corrected->dict()) corrections()[key] = text.description();
    const pf::Value* all = state.get("reports");
    if (!all || !all->array()) return;
    for (const pf::Value& kept : *all->array()) {
        const auto text = [&](const char* key) { return kept.text(key).value_or(""); };
        Report r{text("TJPH"), text("member"), text("date"), text("institution"), text("kind"), {}};
        if (r.number.empty()) continue;
        if (const pf::Value* pictures = kept.get("pictures"); pictures && pictures->array()) {
            for (const pf::Value& p : *pictures->array()) {
                // A picture without an upload mark is taken as still to be uploaded, and one
                // without a sample as not drawn. Its bytes are fetched under the key upload() kept
                // them by; if none are found, data stays empty and picture() answers 404 for it.
                Picture picture{p.text("md5").value_or(""), p.text("upload").value_or("Y"), {}, -1};
                if (const pf::Value* sample = p.get("sample")) picture.sample = int(sample->intValue());
                if (auto bytes = demo_state::keptPicture(pictureKey(r.number, picture.md5))) picture.data = std::move(*bytes);
                r.pictures.push_back(std::move(picture));
            }
        }
        reports()[r.number] = std::move(r);
    }
}

}  // namespace photo_demo
