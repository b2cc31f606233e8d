/*
 * Answers the diet service's lists, a day's meals and the share link with XML, and draws the
 * pictures those replies link to. answer tries pictures first, then the detail pages' own answers,
 * then the web methods handled here by name. Foods and categories are read from the catalogue
 * once, on first use, and not changed afterwards, so pointers and references into them stay valid.
 * Meals recorded during the run are fetched from diet_detail_demo and merged into the sample week.
 * The functions after the unnamed namespace offer the same data and request parsing to other code.
 */
#include "tools/DietDemoReplies.h"

#include <algorithm>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "platform/core/Crypto.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Json.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoData.h"
#include "tools/DietDetailDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace diet_demo {

namespace {

namespace ops = operator_replies;
using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

// pictureOf builds links with this path and picture() recognises a request by it, so both follow a
// change here.
constexpr const char* kPictures = "/demo/diet-pictures/";
constexpr std::size_t kPage = 10;

// The recipe and material categories, the foods and the demo member's week of meals are the
// reply catalogue's part "diet".
const pf::Value& data() { return demo_data::part("diet"); }

using Category = DemoCategory;

// Keeps the catalogue's order, which is also the order of the rows in the reply.
std::vector<Category> categoriesOf(const char* key) {
    std::vector<Category> out;
    for (const pf::Value& c : demo_data::list(data(), key))
        out.push_back({demo_data::text(c, "FLBH"), demo_data::text(c, "FLMC"), demo_data::text(c, "JJ")});
    return out;
}

struct Food {
    std::string SWBH, MC, GX, FLDH, FLBH;
};

// Each category's foods, numbered in turn after it (SP0101, SP0102, ...).
const std::vector<Food>& foods() {
    // The list is filled on the first call and then shared. foodNumbered hands out pointers into
    // it, so it must not be changed later.
    static const std::vector<Food> all = [] {
        std::vector<Food> out;
        for (const pf::Value& group : demo_data::list(data(), "foods")) {
            const std::string FLDH = demo_data::text(group, "FLDH"), FLBH = demo_data::text(group, "FLBH");
            // The count starts again at 1 for each group, so the position of a food in the
            // catalogue decides its number; inserting one in the middle renumbers those after it,
            // which the week's meals refer to.
            int n = 1;
            for (const pf::Value& food : demo_data::list(group, "foods")) {
                char number[24];
                std::snprintf(number, sizeof number, "%s%02d", FLBH.c_str(), n++);
                out.push_back({number, demo_data::textAt(food, 0), demo_data::textAt(food, 1), FLDH, FLBH});
            }
        }
        return out;
    }();
    return all;
}

// Null for a number the catalogue does not have; callers test for it and leave the food out or
// fall back to general words.
const Food* foodNumbered(const std::string& SWBH) {
    for (const Food& f : foods())
        if (f.SWBH == SWBH) return &f;
    return nullptr;
}

// The links use the host and port the request itself came to, so they lead back to this server
// whatever port it listens on.
std::string hostOf(const Request& r) { return "http://" + r.header("Host").value_or("127.0.0.1"); }

std::string pictureOf(const Request& r, const std::string& name) { return hostOf(r) + kPictures + name + ".png"; }

std::string esc(const std::string& s) { return SoapEnvelope::escape(s); }


// The status is 0 even when inner holds no rows: an empty list is an ordinary answer here, not a
// refusal.
std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, demo_data::text(demo_data::member(data(), "messages"), "listed")) + inner);
}

// The words of the shares and of the plates' pictures.
std::string shareText(const char* which) { return demo_data::text(demo_data::member(data(), "share"), which); }


// MC and GX are escaped because a character such as & in them would break the XML around it.
std::string foodRecord(const Request& r, const Food& f, bool withKind) {
    return demo_data::reply("diet-food", {{"SWBH", f.SWBH},
                                          {"MC", esc(f.MC)},
                                          {"TBLJ", pictureOf(r, "food-" + f.SWBH)},
                                          {"GX", esc(f.GX)},
                                          {"kind", withKind ? demo_data::reply("diet-food-kind", {{"FLDH", f.FLDH}}) : ""}});
}

// FLDH chooses the list: "1" the recipe categories, with a banner each, "2" the material
// categories without one. Another value, or none, gives a reply with no rows.
std::string categories(const Request& r) {
    const std::string kind = element(r, "FLDH").value_or("");
    // A named constant, so that all three choices below are existing objects of one type and list
    // can refer to the shared vectors without copying them.
    const std::vector<Category> none;
    const auto& list = kind == "1" ? recipeCategories() : kind == "2" ? materialCategories() : none;
    std::string rows;
    for (const Category& c : list) {
        // JLS is counted from the foods themselves, so it agrees with what foodPage can list for
        // the category.
        const auto count = std::count_if(foods().begin(), foods().end(), [&](const Food& f) { return f.FLBH == c.FLBH; });
        const std::string banner =
            kind == "1" ? demo_data::reply("diet-banner", {{"TPLJ", pictureOf(r, "banner-" + c.FLBH)}, {"JJ", c.JJ}}) : "";
        rows += demo_data::reply("diet-category",
                                 {{"FLBH", c.FLBH}, {"FLMC", c.FLMC}, {"JLS", std::to_string(count)}, {"banner", banner}});
    }
    return result("GetFLDetailList", demo_data::reply("diet-categories", {{"rows", rows}}));
}

// The category and page come in an encrypted JSON text. When it is missing, cannot be decrypted or
// is no JSON, the reply is the same as for a category without foods.
std::string foodPage(const Request& r) {
    const auto plain = searchString(r, ConfigKey::kCipherDietSWXXList);
    const auto params = plain ? pf::Json::parse(*plain) : std::nullopt;
    std::string rows;
    if (params) {
        const std::string FLBH = params->text("FLBH").value_or("");
        // Pages count from 1; a missing, zero or negative PageIndex is read as the first page.
        const std::size_t page = static_cast<std::size_t>(std::max<std::int64_t>(
            1, params->get("PageIndex") ? params->get("PageIndex")->intValue() : 1));
        std::vector<const Food*> inCategory;
        for (const Food& f : foods())
            if (f.FLBH == FLBH) inCategory.push_back(&f);
        for (const Food* f : demo_data::pageOf(inCategory, std::int64_t(page), std::int64_t(kPage))) rows += foodRecord(r, *f, true);
    }
    return result("GetSWXXList", demo_data::reply("diet-foods", {{"rows", rows}}));
}

// The demo member's meals of a day: which foods each meal of the day holds.
std::string dayRecords(const Request& r) {
    std::string rows;
    const std::string member = element(r, "HYBH").value_or("");
    // The requested day and today are parsed with the same format, so both stand at the start of a
    // day and their difference is a matter of whole days.
    const auto day = pf::DateFormatter::parseDate(element(r, "Date").value_or(""), "yyyy-MM-dd");
    const std::string today = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd");
    const auto midnight = pf::DateFormatter::parseDate(today, "yyyy-MM-dd");
    // Only the demo account has meals; another member, or a date that cannot be read, gets an
    // empty list.
    if (member == ops::kAccount && day && midnight) {
        // Rounding absorbs a day of 23 or 25 hours where clocks change: 23 / 24 = 0.96 still
        // counts as 1, while cutting off would give 0. Tomorrow gives -1, which the range check
        // below turns away.
        const long daysAgo = std::lround((midnight->timeIntervalSince1970() - day->timeIntervalSince1970()) / 86400.0);
        // By day (0 today ... 6 six days ago): meals as CB and food numbers.
        const pf::Array& week = demo_data::list(data(), "week");
        std::vector<std::pair<int, std::vector<std::string>>> meals;
        // A day outside the sample week starts with no meals, but those recorded during the run
        // are still added below.
        if (daysAgo >= 0 && daysAgo < static_cast<long>(week.size()))
            for (const pf::Value& meal : demo_data::items(week[static_cast<std::size_t>(daysAgo)]))
                meals.emplace_back(static_cast<int>(demo_data::member(meal, "CB").intValue()), demo_data::texts(meal, "foods"));
        // What the member recorded on the detail pages during this run joins its meal.
        for (const auto& [cb, number] : diet_detail_demo::recordedMeals(member, element(r, "Date").value_or(""))) {
            // Copies cb into a variable of the lambda's own, since it is a structured binding and
            // not an ordinary variable.
            auto meal = std::find_if(meals.begin(), meals.end(), [cb = cb](const auto& m) { return m.first == cb; });
            // The first recorded food of a meal the day lacks opens that meal at the end. insert
            // may move the vector's contents, so the iterator it returns replaces the old one.
            if (meal == meals.end()) meal = meals.insert(meals.end(), {cb, {}});
            meal->second.push_back(number);
        }
        for (const auto& [cb, numbers] : meals) {
            std::string meal;
            // A number without a food is skipped; a meal left with none still gets its row.
            for (const std::string& n : numbers)
                if (const Food* f = foodNumbered(n)) meal += foodRecord(r, *f, true);
            rows += demo_data::reply("diet-meal", {{"CB", std::to_string(cb)}, {"rows", meal}});
        }
    }
    return result("GetSYJLList", demo_data::reply("diet-meals", {{"rows", rows}}));
}

// Type "JLShare" shares a day; otherwise a known SWBH shares that food, and an unknown one keeps
// the general words and the day's picture.
std::string shareLink(const Request& r) {
    const std::string type = element(r, "type").value_or("");
    const std::string date = element(r, "Date").value_or("");
    std::string title = shareText("title"), text = shareText("text"), picture = "share-day";
    if (type == "JLShare") {
        title = shareText("dayTitle");
        text = demo_data::filled(shareText("dayText"), "{date}", date);
    } else if (const Food* f = foodNumbered(element(r, "SWBH").value_or(""))) {
        title = f->MC;
        text = demo_data::filled(shareText("foodText"), "{MC}", f->MC);
        picture = "food-" + f->SWBH;
    }
    // The date decides the end of the link whatever the type: a share without a date ends in
    // "food".
    const std::string url = hostOf(r) + "/demo/diet-share/" + (date.empty() ? "food" : date);
    return ops::soap("Share", demo_data::reply("diet-share", {{"BT", esc(title)},
                                                              {"NR", esc(text)},
                                                              {"url", esc(url)},
                                                              {"TPLJ", pictureOf(r, picture)}}));
}

// A tinted plate with the dish's name (a banner: a tinted band with the category's name).
std::optional<Answer> picture(const Request& r) {
    const auto at = r.path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    // For "food-SP0101.png" the name becomes "food-SP0101" and the number looked up is "SP0101".
    // An unknown name is still drawn, as a plate with the general label.
    std::string name = r.path.substr(at + std::string(kPictures).size());
    if (name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
    std::string label = shareText("plate"), intro;
    bool banner = false;
    if (name.starts_with("food-")) {
        if (const Food* f = foodNumbered(name.substr(5))) label = f->MC;
    } else if (name.starts_with("banner-")) {
        banner = true;
        // Only recipe categories are searched, as categories() links banners for those alone.
        for (const Category& c : recipeCategories())
            if (name.substr(7) == c.FLBH) label = c.FLMC, intro = c.JJ;
    } else if (name == "share-day") {
        label = shareText("dayTitle");
    }
    // Holds everything the drawing depends on: the kind, the label and the introduction. Anything
    // new that changes the picture has to join this text, or two different pictures would share
    // one key.
    const std::string drawing = std::string(banner ? "diet banner" : "diet plate") + "\n" + label + "\n" + intro;
    const auto png = demo_data::drawnOnce(drawing, [&]() -> std::optional<pf::Bytes> {
        const auto digest = pf::Crypto::md5(label);
        // Banners take one of a few strong colours, plates a soft tint of their own.
        static const pf::Color kBannerColours[] = {pf::Color::rgb(59, 165, 92), pf::Color::rgb(244, 132, 95),
                                                   pf::Color::rgb(36, 150, 216), pf::Color::rgb(126, 87, 194)};
        // Taken from the label's digest, so a name has the same colour in every run. A first byte
        // of 200 gives a plate red of 150 + 200 % 90 = 170 and a banner colour 200 % 4 = 0. Plates
        // stay between 150 and 239 in red and green and between 120 and 209 in blue, which keeps
        // them light.
        const pf::Color tint = banner ? kBannerColours[digest[0] % 4]
                                      : pf::Color::rgb(150 + digest[0] % 90, 150 + digest[1] % 90, 120 + digest[2] % 90);
        const pf::Size size = banner ? pf::Size{320, 128} : pf::Size{100, 100};
        pf::ImageContext image(size, true, 2);
        auto& ctx = image.context();
        if (banner) {
            ctx.setFillColor(tint);
            ctx.fillRect(pf::Rect(0, 0, size.width, size.height));
            ctx.setFillColor(pf::Color::rgb(255, 255, 255, 0.35));
            // The disc begins at x = 210 and the texts end at 16 + 186 = 202, so they do not
            // overlap.
            ctx.fillEllipse(pf::Rect(210, 14, 100, 100));
            // The name, then the introduction wrapped beside the disc.
            ctx.drawText(label, pf::Rect(16, 28, 186, 24), pf::Font::boldSystemFont(17), pf::Color::whiteColor());
            ctx.drawText(intro, pf::Rect(16, 58, 186, 54), pf::Font::systemFont(13), pf::Color::whiteColor());
        } else {
            ctx.setFillColor(tint);
            ctx.fillRect(pf::Rect(0, 0, size.width, size.height));
            ctx.setFillColor(pf::Color::whiteColor());
            // Both circles and the label share the centre of the 100 point square: 10 + 80 / 2, 22
            // + 56 / 2 and 14 + 72 / 2 are all 50.
            ctx.fillEllipse(pf::Rect(10, 10, 80, 80));
            ctx.setFillColor(pf::Color::rgb(245, 240, 230));
            ctx.fillEllipse(pf::Rect(22, 22, 56, 56));
            // size() counts bytes, and a Chinese character usually takes three in UTF-8: three
            // characters are 9 bytes and keep size 14, four are 12 and drop to 11.
            ctx.drawText(label, pf::Rect(14, 40, 72, 20), pf::Font::boldSystemFont(label.size() > 9 ? 11 : 14),
                         pf::Color::rgb(90, 70, 50), pf::TextAlignment::Center);
        }
        return image.image()->pngData();
    });
    if (!png) return std::nullopt;
    return Answer{200, "image/png", std::string(png->begin(), png->end()), {}, 0};
}

}  // namespace

const std::vector<DemoCategory>& recipeCategories() {
    static const std::vector<DemoCategory> all = categoriesOf("recipeCategories");
    return all;
}

const std::vector<DemoCategory>& materialCategories() {
    static const std::vector<DemoCategory> all = categoriesOf("materialCategories");
    return all;
}

// Finds the first plain <name>...</name> and returns what lies between as it stands, entities
// included. An empty element gives an empty string, a missing or unclosed one nothing, and a tag
// with attributes or a prefix does not match. The 2 skips the angle brackets: <Date> is 4 + 2
// characters long.
std::optional<std::string> element(const Request& r, const std::string& name) {
    const std::string body = r.bodyText();
    const auto open = body.find("<" + name + ">");
    if (open == std::string::npos) return std::nullopt;
    const auto start = open + name.size() + 2;
    const auto close = body.find("</" + name + ">", start);
    if (close == std::string::npos) return std::nullopt;
    return body.substr(start, close - start);
}

Answer xml(std::string body) { return Answer{200, "text/xml; charset=utf-8", std::move(body), {}, 0}; }

// Undoes the request's packing in order: Base64, then AES-256 under the MD5 of the configured
// text. keyNameSetting names the setting and is not the key itself. A step that fails gives
// nothing.
std::optional<std::string> searchString(const Request& r, const std::string& keyNameSetting) {
    const auto text = element(r, "SearchString");
    if (!text) return std::nullopt;
    const auto bytes = pf::Crypto::base64Decode(*text);
    if (!bytes) return std::nullopt;
    const auto plain =
        NSData_Encryption::AES256DecryptWithKey(*bytes, MyMD5::md5(Configuration::shared().string(keyNameSetting)));
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::optional<DemoFood> demoFood(const std::string& SWBH) {
    if (const Food* f = foodNumbered(SWBH)) return DemoFood{f->SWBH, f->MC, f->GX, f->FLDH};
    return std::nullopt;
}

std::string foodPicture(const Request& r, const std::string& SWBH) { return pictureOf(r, "food-" + SWBH); }

// "2" is the same FLDH under which categories() lists the materials.
std::vector<DemoFood> demoMaterials() {
    std::vector<DemoFood> out;
    for (const Food& f : foods())
        if (f.FLDH == "2") out.push_back({f.SWBH, f.MC, f.GX, f.FLDH});
    return out;
}

// Pictures go first because they are recognised by path alone and need no SOAPAction, which the
// web methods below require. diet_detail_demo comes before those methods, so a request it answers
// does not reach them. Nothing is returned for a request none of them knows.
std::optional<Answer> answer(const Request& r) {
    if (auto p = picture(r)) return p;
    if (auto detail = diet_detail_demo::answer(r)) return detail;
    const auto action = r.header("SOAPAction");
    if (!action || r.path.find("YYCF_SWCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    auto is = [&](const char* name) { return method == name; };
    if (is("GetFLDetailList")) return xml(categories(r));
    if (is("GetSWXXList")) return xml(foodPage(r));
    if (is("GetSYJLList")) return xml(dayRecords(r));
    if (is("Share")) return xml(shareLink(r));
    return std::nullopt;
}

}  // namespace diet_demo
