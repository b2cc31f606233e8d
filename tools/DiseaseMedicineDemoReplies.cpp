/*
 * Answers the encyclopedia's disease and medicine requests from one data part: full lists, a
 * category tree, details, product pages, searches and drawn pictures. The answer function tries a
 * picture first, then picks a handler by SOAP method; parameters are deciphered through paramsOf.
 * Diseases and medicines are built once into static lists whose order gives them their numbers,
 * and their entries point into the category lists. Products are not stored: productOf computes one
 * from a medicine's place and a maker index, so list, search, detail and picture agree on it.
 */
#include "tools/DiseaseMedicineDemoReplies.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "monitoring/DemoReadings.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoData.h"
#include "tools/EncyclopediaDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace disease_medicine_demo {
namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

constexpr const char* kUpdateTime = "2016-06-01 08:00:00";
// pictureOf builds addresses with this path and picture looks for it in requests, so the two stay
// matched through this constant.
constexpr const char* kPictures = "/demo/baike-pictures/";
constexpr int kPageSize = 20;

// ---- diseases ----

// The diseases and medicines come from the catalogue's part "disease-medicine".
const pf::Value& data() { return demo_data::part("disease-medicine"); }

struct DiseaseCategory {
    std::string number, name;
    std::string departments;  // 科室, "|" between names
    std::vector<std::string> diseases;
    std::vector<std::string> symptoms;  // what its diseases show, a few picked per disease
};

// Built on first use and not changed after. Disease::home points at its elements, so they must
// stay in place once diseases() has run.
const std::vector<DiseaseCategory>& diseaseCategories() {
    static const std::vector<DiseaseCategory> all = [] {
        std::vector<DiseaseCategory> out;
        for (const pf::Value& c : demo_data::list(data(), "diseaseCategories"))
            out.push_back({demo_data::text(c, "number"), demo_data::text(c, "name"), demo_data::text(c, "departments"),
                           demo_data::texts(c, "diseases"), demo_data::texts(c, "symptoms")});
        return out;
    }();
    return all;
}

// The disease in no category: its name, the category it names, its field, departments and symptoms.
std::string strayText(const char* key) { return demo_data::text(demo_data::member(data(), "strayDisease"), key); }

struct Disease {
    std::string number, name;
    std::string category;  // empty: in no category
    // Null for the stray disease, so check it before reading the category's name, departments or
    // symptoms.
    const DiseaseCategory* home = nullptr;
};

// Numbers follow the position: with three diseases in the first category and two in the second
// they get JB1001 to JB1005, and the stray one JB1006. Adding a disease to the data shifts the
// numbers of those that follow it.
const std::vector<Disease>& diseases() {
    static const std::vector<Disease> all = [] {
        std::vector<Disease> out;
        for (const DiseaseCategory& c : diseaseCategories())
            for (const std::string& name : c.diseases)
                out.push_back({"JB" + std::to_string(1001 + out.size()), name, c.number, &c});
        // A disease the service lists under a category it does not send.
        out.push_back({"JB" + std::to_string(1001 + out.size()), strayText("name"), strayText("category"), nullptr});
        return out;
    }();
    return all;
}


// ---- medicines ----

struct MedicineCategory {
    std::string number;  // sub-category
    std::string name;
    std::string top;     // top category
    bool western;
    int products;        // products listed in the sub-category
    std::vector<std::string> bases;
    std::vector<std::string> forms;
};

// The "forms" text of a category is a key into the shared medicineForms table, so categories can
// use the same list of endings. A missing "western" counts as false. Medicine and Product point at
// these elements, which therefore must stay in place.
const std::vector<MedicineCategory>& medicineCategories() {
    static const std::vector<MedicineCategory> all = [] {
        std::vector<MedicineCategory> out;
        const pf::Value& forms = demo_data::member(data(), "medicineForms");
        for (const pf::Value& c : demo_data::list(data(), "medicineCategories")) {
            const pf::Value* western = c.get("western");
            out.push_back({demo_data::text(c, "number"), demo_data::text(c, "name"), demo_data::text(c, "top"),
                           western && western->boolValue(), demo_data::number(c, "products"), demo_data::texts(c, "bases"),
                           demo_data::texts(forms, demo_data::text(c, "forms").c_str())});
        }
        return out;
    }();
    return all;
}

struct Medicine {
    std::string number, name;
    const MedicineCategory* category;
};

// Each base name is joined with each form of its category: bases A and B with forms x and y give
// Ax, Ay, Bx, By, numbered YP10001 to YP10004 if they come first. The step in productsOfCategory
// counts on the forms of one base lying side by side.
const std::vector<Medicine>& medicines() {
    static const std::vector<Medicine> all = [] {
        std::vector<Medicine> out;
        for (const MedicineCategory& c : medicineCategories())
            for (const std::string& base : c.bases)
                for (const std::string& form : c.forms)
                    out.push_back({"YP" + std::to_string(10001 + out.size()), base + form, &c});
        return out;
    }();
    return all;
}

// Makers of the demo products (invented names).
const std::vector<std::string>& makers() {
    static const std::vector<std::string> all = demo_data::texts(data(), "makers");
    return all;
}
// A pack that suits the form the name ends in (the part's packs: the first whose endings hold
// the name's; one without endings suits every name).
std::string packOf(const std::string& name, unsigned h) {
    // Entries are tried in order, so one without endings belongs last, or it hides those after it.
    for (const pf::Value& p : demo_data::list(data(), "packs")) {
        const std::vector<std::string> endings = demo_data::texts(p, "endings"), packs = demo_data::texts(p, "packs");
        // Compares the tail of the name byte by byte; the length test comes first because the
        // subtraction would wrap for a name shorter than the ending.
        const bool suits = endings.empty() || std::any_of(endings.begin(), endings.end(), [&](const std::string& f) {
                               return name.size() >= f.size() && name.compare(name.size() - f.size(), f.size(), f) == 0;
                           });
        // An odd h takes the first pack and an even h the second; with a single pack the remainder
        // is 0 both ways.
        if (suits && !packs.empty()) return packs[(h % 2 ? 0 : 1) % packs.size()];
    }
    return "";
}

// The number is the medicine's number, a dash and the maker index counted from 1; productNumbered
// takes it apart again. category points into medicineCategories().
struct Product {
    std::string number, name, maker, pack;
    const MedicineCategory* category;
    bool otc, base, western, insured, picture;
};

// Spreads small, close inputs over the bits so that neighbouring products differ. It is plain
// unsigned arithmetic that wraps on overflow: the same input gives the same result in every run,
// and 0 stays 0.
unsigned mix(unsigned v) {
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return v ^ (v >> 15);
}

// The product `index` of a medicine (its n-th maker).
Product productOf(const Medicine& m, std::size_t medicineIndex, int index) {
    // The pack and the flags come from this value, so medicineIndex must be the place in
    // medicines(); with another index the detail would contradict the list.
    const unsigned h = mix(unsigned(medicineIndex * 7 + std::size_t(index) * 131 + 17));
    Product p;
    p.number = m.number + "-" + std::to_string(index + 1);
    p.name = m.name;
    // With ten makers the medicine at place 4 gets makers 4, 7 and 0 for index 0, 1 and 2. The
    // list must not be empty, since its size divides.
    p.maker = makers()[(medicineIndex + std::size_t(index) * 3) % makers().size()];
    p.pack = packOf(m.name, h);
    p.category = m.category;
    // The shifts let flags draw on different bits. Two of three remainders set otc; in a western
    // category eight of nine keep western set, elsewhere one in eleven sets it.
    p.otc = h % 3 != 0;
    p.base = (h >> 3) % 4 == 0;
    p.western = m.category->western ? (h >> 5) % 9 != 0 : (h >> 5) % 11 == 0;
    p.insured = (h >> 7) % 2 == 0;
    p.picture = h % 10 != 7;
    return p;
}

// The products of a sub-category: its medicines in turn, one maker each, then a second
// maker each, until the sub-category's count.
std::vector<Product> productsOfCategory(const std::string& number) {
    std::vector<Product> out;
    const auto& all = medicines();
    for (const MedicineCategory& c : medicineCategories()) {
        if (number != c.number) continue;
        std::vector<std::size_t> own;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].category == &c) own.push_back(i);
        // round is the maker index. With two bases, four forms and a count of 6 there are eight
        // medicines and a step of 2: round 0 takes places 0, 2, 4 and 6, round 1 takes 0 and 2 and
        // stops. The test on own ends the loop for a category with no medicines, where the count
        // would never be reached.
        for (int round = 0; int(out.size()) < c.products && !own.empty(); ++round)
            for (std::size_t k = 0; k < own.size() && int(out.size()) < c.products; k += std::size_t(c.forms.size()) / 2)
                out.push_back(productOf(all[own[k]], own[k], round));
    }
    return out;
}

// The products of a name: one to three makers.
std::vector<Product> productsNamed(const std::string& name) {
    const auto& all = medicines();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name != name) continue;
        std::vector<Product> out;
        // The number of makers hangs on the medicine's place: place 0 gives mix(0) = 0 and so one
        // product. An unknown name never gets here and ends in the empty list below.
        for (int k = 0; k < int(1 + mix(unsigned(i)) % 3); ++k) out.push_back(productOf(all[i], i, k));
        return out;
    }
    return {};
}

// "YP10001-2" splits at the last dash into the medicine YP10001 and maker index 1, and the product
// is computed afresh, equal to the one listed. If stoi throws because no number follows the dash
// or it is too large, the result is empty.
std::optional<Product> productNumbered(const std::string& number) {
    const auto dash = number.rfind('-');
    if (dash == std::string::npos) return std::nullopt;
    const auto& all = medicines();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].number == number.substr(0, dash)) {
            try {
                return productOf(all[i], i, std::stoi(number.substr(dash + 1)) - 1);
            } catch (...) {
                return std::nullopt;
            }
        }
    return std::nullopt;
}

// ---- replies ----

using demo_data::xmlText;

std::string said(const char* group, const char* key) { return demo_data::text(demo_data::member(data(), group), key); }
// A text of the part's group with its marks filled from the record.
std::string said(const char* group, const char* key, const pf::Value& record) {
    return demo_data::filled(said(group, key), record);
}
// The status is 0 whatever inner holds, so a search without hits or an unknown number is a
// successful reply with nothing in it.
std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, said("messages", "listed")) + inner);
}
// Uses the host the client asked for, so that picture addresses lead back to the server it
// reached.
std::string hostOf(const Request& r) { return "http://" + r.header("Host").value_or("127.0.0.1"); }
std::string pictureOf(const Request& r, const std::string& name) { return hostOf(r) + kPictures + name + ".png"; }
std::string flag(bool on) { return on ? "1" : "0"; }

// Numbers are accepted as well as strings, so 5 and "5" both give "5". A missing value or one of
// another kind gives an empty string.
std::string textParam(const pf::Value& params, const char* name) {
    const pf::Value* v = params.get(name);
    if (!v) return "";
    if (const std::string* s = v->string()) return *s;
    return v->isNumber() ? std::to_string(v->intValue()) : "";
}

// Pages count from 1. A missing or unreadable PageIndex throws in stoi and gives 1, and 0 or less
// is raised to 1.
int pageParam(const pf::Value& params) {
    try {
        return std::max(1, std::stoi(textParam(params, "PageIndex")));
    } catch (...) {
        return 1;
    }
}

std::string updateTime() { return demo_data::reply("baike-update-time", {{"GXSJ", xmlText(kUpdateTime)}}); }

std::string diseaseList(const Request& r) {
    // A request that already carries a time gets the update time alone, whatever time it names;
    // the rows are sent when GXSJ is empty or missing.
    if (!textParam(paramsOf(r, "GetJBBKList"), "GXSJ").empty()) return result("GetJBBKList", updateTime());
    std::string rows;
    for (const Disease& d : diseases()) {
        const auto p = encyclopedia_demo::pinyinOf(d.name);
        rows += demo_data::reply("baike-disease-row", {{"JBBH", xmlText(d.number)},
                                                       {"JBMC", xmlText(d.name)},
                                                       {"JP", xmlText(p.JP)},
                                                       {"QP", xmlText(p.QP)},
                                                       {"JBFLBH", xmlText(d.category)}});
    }
    std::string categories;
    for (const DiseaseCategory& c : diseaseCategories())
        categories += demo_data::reply("baike-disease-category", {{"JBFLBH", xmlText(c.number)},
                                                                  {"JBFLMC", xmlText(c.name)},
                                                                  {"TBLJ", xmlText(pictureOf(r, "category-" + c.number))}});
    return result("GetJBBKList", demo_data::reply("baike-disease-list",
                                                  {{"GXSJ", xmlText(kUpdateTime)}, {"rows", rows}, {"categories", categories}}));
}

std::string joinedSymptoms(const Disease& d, std::size_t index) {
    if (!d.home || d.home->symptoms.empty()) return strayText("symptoms");
    std::string out;
    const auto& s = d.home->symptoms;
    // Takes three symptoms, three places apart and wrapping round. With seven symptoms and index 5
    // they are 5, 8 % 7 = 1 and 11 % 7 = 4.
    for (std::size_t k = 0; k < 3; ++k) out += (k ? "|" : "") + s[(index + k * 3) % s.size()];
    return out;
}

// isCollected must point to a function; it is asked with type "1", which nameOf also uses for
// diseases.
std::string diseaseDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string number = textParam(paramsOf(r, "GetJBXXModel"), "JBXXBH");
    const auto& all = diseases();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Disease& d = all[i];
        if (d.number != number) continue;
        const pf::Value names(pf::Dict{{"name", pf::Value(d.name)},
                                       {"where", pf::Value(d.home ? d.home->name : strayText("field"))}});
        const auto text = [&](const char* key) { return xmlText(said("diseaseTexts", key, names)); };
        const std::string none = xmlText(said("missing", "text"));
        // The place in the list decides which texts are missing, so the same diseases have gaps in
        // every run. Place 13, number JB1014, has 13 % 9 = 4 and 13 % 5 = 3, so BY and BFZ carry
        // the missing text, while ZDJB is filled since 13 % 7 = 6.
        return result("GetJBXXModel",
                      demo_data::reply("baike-disease", {{"JBBH", xmlText(d.number)},
                                                         {"JBMC", xmlText(d.name)},
                                                         {"KS", xmlText(d.home ? d.home->departments : strayText("departments"))},
                                                         {"ZZ", xmlText(joinedSymptoms(d, i))},
                                                         {"GS", text("GS")},
                                                         {"BY", i % 9 == 4 ? none : text("BY")},
                                                         {"ZL", text("ZL")},
                                                         {"JC", text("JC")},
                                                         {"YF", text("YF")},
                                                         {"ZDJB", i % 7 == 2 ? "" : text("ZDJB")},
                                                         {"BFZ", i % 5 == 3 ? none : text("BFZ")},
                                                         {"IsSC", flag(isCollected("1", d.number))}}));
    }
    return result("GetJBXXModel", "");
}

std::string medicineList(const Request& r) {
    // Follows the same rule as the disease list. The rows carry just the sub-category's number;
    // its name comes from medicineCategoryTree.
    if (!textParam(paramsOf(r, "GetYPBKList"), "GXSJ").empty()) return result("GetYPBKList", updateTime());
    std::string rows;
    for (const Medicine& m : medicines()) {
        const auto p = encyclopedia_demo::pinyinOf(m.name);
        rows += demo_data::reply("baike-medicine-row", {{"YPBH", xmlText(m.number)},
                                                        {"YPMC", xmlText(m.name)},
                                                        {"JP", xmlText(p.JP)},
                                                        {"QP", xmlText(p.QP)},
                                                        {"YPXXFLBH", xmlText(m.category->number)}});
    }
    return result("GetYPBKList", demo_data::reply("baike-medicine-list", {{"GXSJ", xmlText(kUpdateTime)}, {"rows", rows}}));
}

std::string medicineCategoryTree() {
    std::string out;
    for (const pf::Value& top : demo_data::list(data(), "medicineTops")) {
        const std::string number = demo_data::text(top, "number"), name = demo_data::text(top, "name");
        std::string subs;
        // Sub-categories keep their data order under the top whose number they name; one that
        // names no listed top is not sent.
        for (const MedicineCategory& c : medicineCategories())
            if (c.top == number)
                subs += demo_data::reply("baike-medicine-sub",
                                         {{"YPXXFLBH", xmlText(c.number)}, {"YPXXFLMC", xmlText(c.name)}, {"YPFLBH", xmlText(number)}});
        out += demo_data::reply("baike-medicine-top",
                                {{"YPFLBH", xmlText(number)},
                                 {"YPFLMC", xmlText(name)},
                                 {"subs", subs.empty() ? "" : demo_data::reply("baike-medicine-subs", {{"rows", subs}})}});
    }
    return result("GetYPXXFLList", demo_data::reply("baike-medicine-tree", {{"rows", out}}));
}

// Gives no element for a product without a picture. The name "product-" plus number leads picture
// back to the same product.
std::string productPicture(const Request& r, const Product& p) {
    return p.picture ? demo_data::reply("baike-picture", {{"TPLJ", xmlText(pictureOf(r, "product-" + p.number))}}) : "";
}

std::string productRow(const Request& r, const Product& p) {
    return demo_data::reply("baike-product-row", {{"YPBH", xmlText(p.number)},
                                                  {"YPMC", xmlText(p.name)},
                                                  {"GSMC", xmlText(p.maker)},
                                                  {"picture", productPicture(r, p)},
                                                  {"OTC", flag(p.otc)},
                                                  {"SFJY", flag(p.base)},
                                                  {"XY", flag(p.western)},
                                                  {"YB", flag(p.insured)}});
}

std::string productPage(const Request& r, const std::string& method, const std::vector<Product>& all, int page) {
    std::string rows;
    for (const Product& p : demo_data::pageOf(all, page, kPageSize)) rows += productRow(r, p);
    // When the page holds no rows the list element is left out altogether, not sent empty.
    return result(method, rows.empty() ? "" : demo_data::reply("baike-product-list", {{"rows", rows}}));
}

std::string productDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string number = textParam(paramsOf(r, "GetYPXXModel"), "YPXXBH");
    const auto found = productNumbered(number);
    if (!found) return result("GetYPXXModel", "");
    const Product& p = *found;
    // A second hash, taken from the product number and separate from the one in productOf.
    // std::hash gives the same value within a run, so a product's page stays the same, but another
    // standard library may give other gaps and figures.
    const unsigned h = mix(unsigned(std::hash<std::string>{}(number)));
    // The marks of the texts: the product's name, use and pack, and the look, taste and
    // licence letter of its kind.
    pf::Dict marks = demo_data::member(demo_data::member(data(), "productKinds"), p.western ? "western" : "chinese").dict()
                         ? *demo_data::member(demo_data::member(data(), "productKinds"), p.western ? "western" : "chinese").dict()
                         : pf::Dict{};
    // Set after the kind's own marks, so these win over marks of the same name in the data.
    marks.set("name", pf::Value(p.name));
    marks.set("use", pf::Value(p.category->name));
    marks.set("pack", pf::Value(p.pack));
    // Gives 24 or 36: an odd h adds 12.
    marks.set("months", pf::Value(std::to_string(24 + int(h % 2) * 12)));
    marks.set("number", pf::Value(std::to_string(20040000 + h % 90000)));
    const pf::Value record(std::move(marks));
    const auto text = [&](const char* key) { return xmlText(said("productTexts", key, record)); };
    const std::string none = xmlText(said("missing", "text"));
    // Remainders of h choose the gaps, which can be a fixed text, an empty text or an absent
    // element. For h = 13, 13 % 6 = 1 puts the missing text in CF and 13 % 4 = 1 drops shelfLife,
    // while 13 % 3 = 1 keeps overdose.
    return result(
        "GetYPXXModel",
        demo_data::reply(
            "baike-product",
            {{"YPBH", xmlText(p.number)},
             {"YPMC", xmlText(p.name)},
             {"GC", xmlText(p.pack)},
             {"OTC", flag(p.otc)},
             {"SFJY", flag(p.base)},
             {"XY", flag(p.western)},
             {"YB", flag(p.insured)},
             {"picture", productPicture(r, p)},
             {"CF", h % 6 == 1 ? none : text("CF")},
             {"ZS", text("ZS")},
             {"YL", text("YL")},
             {"BLFY", text("BLFY")},
             {"JYSM", text("JYSM")},
             {"JJ", text("JJ")},
             {"YFYY", text("YFYY")},
             {"LNYY", h % 4 == 2 ? "" : text("LNYY")},
             {"XHZY", text("XHZY")},
             {"overdose", h % 3 != 0 ? demo_data::reply("baike-product-overdose", {{"YWGL", text("YWGL")}}) : ""},
             {"DLYJ", h % 5 == 0 ? xmlText(said("missing", "marked")) : text("DLYJ")},
             {"MS", text("MS")},
             {"ZCFS", text("ZCFS")},
             {"BZ", text("BZ")},
             {"shelfLife", h % 4 != 1 ? demo_data::reply("baike-product-shelf-life", {{"YXQ", text("YXQ")}}) : ""},
             {"GYZZ", h % 7 == 3 ? none : text("GYZZ")},
             {"GSMC", xmlText(p.maker)},
             {"IsSC", flag(isCollected("2", p.number))}}));
}

// A drawn picture: a product's box carrying its name and maker, or a category's sign.
std::optional<Answer> picture(const Request& r) {
    const auto at = r.path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    std::string name = r.path.substr(at + std::string(kPictures).size());
    if (name.size() < 5 || name.substr(name.size() - 4) != ".png") return std::nullopt;
    name.resize(name.size() - 4);
    std::string title, maker;
    // The 8 and 9 below are the lengths of the two prefixes. A sign has no maker, and the drawing
    // then writes the data's pictureMark in its place.
    if (name.starts_with("product-")) {
        const auto p = productNumbered(name.substr(8));
        if (!p) return std::nullopt;
        title = p->name;
        maker = p->maker;
    } else if (name.starts_with("category-")) {
        for (const DiseaseCategory& c : diseaseCategories())
            if (name.substr(9) == c.number) title = c.name;
        if (title.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The key is made of title and maker, which are what varies in the drawing, so products alike
    // in both share one key.
    const auto png = demo_data::drawnOnce("product\n" + title + "\n" + maker, [&]() -> std::optional<pf::Bytes> {
        const auto digest = pf::Crypto::md5(title);
        // Red falls in 60 to 179, green in 120 to 219 and blue in 160 to 249. The colour hangs on
        // the title alone, so one medicine keeps its colour across makers.
        const pf::Color tint = pf::Color::rgb(60 + digest[0] % 120, 120 + digest[1] % 100, 160 + digest[2] % 90);
        pf::ImageContext image(pf::Size{120, 120}, true, 2);
        auto& ctx = image.context();
        ctx.setFillColor(pf::Color::rgb(250, 250, 250));
        ctx.fillRect(pf::Rect(0, 0, 120, 120));
        // The box: a white front with a coloured band, the name on the band.
        ctx.setFillColor(pf::Color::rgb(225, 228, 232));
        // The grey box lies 6 to the right of and below the white one and must be drawn first, so
        // that just its edge shows, like a shadow.
        ctx.fillRect(pf::Rect(18, 26, 90, 74));
        ctx.setFillColor(pf::Color::whiteColor());
        ctx.fillRect(pf::Rect(12, 20, 90, 74));
        ctx.setFillColor(tint);
        ctx.fillRect(pf::Rect(12, 36, 90, 30));
        // size() counts bytes: six Chinese characters in UTF-8 make 18, so longer names get the
        // smaller font.
        ctx.drawText(title, pf::Rect(14, 38, 86, 26), pf::Font::boldSystemFont(title.size() > 18 ? 9 : 11),
                     pf::Color::whiteColor(), pf::TextAlignment::Center);
        ctx.drawText(maker.empty() ? demo_data::text(data(), "pictureMark") : maker, pf::Rect(14, 72, 86, 16), pf::Font::systemFont(7),
                     pf::Color::rgb(110, 110, 110), pf::TextAlignment::Center);
        return image.image()->pngData();
    });
    if (!png) return std::nullopt;
    return Answer{200, "image/png", std::string(png->begin(), png->end()), {}, 0};
}

// A server search: the categories whose names hold the keyword or that hold an entry whose
// name does (kind 1), then those entries (kind 2; a medicine as its first maker's product),
// 20 to a page.
std::string serverSearch(const Request& r, const std::string& method) {
    const pf::Value params = paramsOf(r, method);
    const std::string keyword = textParam(params, "Keyword");
    const bool diseasesAsked = method == "GetJBJGList";
    std::vector<std::array<std::string, 3>> hits;
    // An empty keyword would be found in every name, so it is ruled out first and gives no hits.
    const auto holds = [&](const std::string& name) { return !keyword.empty() && name.find(keyword) != std::string::npos; };
    if (diseasesAsked) {
        for (const DiseaseCategory& c : diseaseCategories()) {
            bool any = holds(c.name);
            // The stray disease has no home, so it cannot bring in a category, though it can be a
            // hit itself in the next loop.
            for (const Disease& d : diseases()) any = any || (d.home == &c && holds(d.name));
            if (any) hits.push_back({"1", c.number, c.name});
        }
        for (const Disease& d : diseases())
            if (holds(d.name)) hits.push_back({"2", d.number, d.name});
    } else {
        const auto& all = medicines();
        for (const MedicineCategory& c : medicineCategories()) {
            bool any = holds(c.name);
            for (const Medicine& m : all) any = any || (m.category == &c && holds(m.name));
            if (any) hits.push_back({"1", c.number, c.name});
        }
        // The number sent is that of the first maker's product, such as YP10001-1, because
        // GetYPXXModel looks up products and not medicines.
        for (std::size_t i = 0; i < all.size(); ++i)
            if (holds(all[i].name)) hits.push_back({"2", productOf(all[i], i, 0).number, all[i].name});
    }
    const int page = pageParam(params);
    const std::string kind = diseasesAsked ? "baike-disease-hit" : "baike-medicine-hit";
    std::string rows;
    // Pages cut across both kinds. With 3 categories and 25 entries page 1 holds the categories
    // and 17 entries, and page 2 the other 8.
    for (const auto& hit : demo_data::pageOf(hits, page, kPageSize))
        rows += demo_data::reply(kind, {{"LB", xmlText(hit[0])}, {"BH", xmlText(hit[1])}, {"MC", xmlText(hit[2])}});
    return result(method, rows.empty() ? "" : demo_data::reply(kind + "s", {{"rows", rows}}));
}

}  // namespace

// Deciphers a request's parameters: base64, then AES, then JSON. When the field is missing or one
// of these steps yields nothing, the result is an empty dictionary, so callers look up names
// directly and find them missing.
pf::Value paramsOf(const Request& r, const std::string& method) {
    const std::string sealed = DemoReadings::requestField(r.bodyText(), "SearchString");
    if (sealed.empty()) return pf::Value(pf::Dict{});
    const auto bytes = pf::Crypto::base64Decode(sealed);
    const std::string setting = BaiKeNetworkService::cipherKeySetting(method);
    const Configuration& config = Configuration::shared();
    // The key is derived with MD5 from the configured value, or from the method name itself when
    // the configuration lacks the setting.
    const auto plain = bytes ? NSData_Encryption::AES256DecryptWithKey(
                                   *bytes, MyMD5::md5(config.has(setting) ? config.string(setting) : method))
                             : std::nullopt;
    auto parsed = plain ? pf::Json::parse(std::string(plain->begin(), plain->end())) : std::nullopt;
    return parsed ? *parsed : pf::Value(pf::Dict{});
}

std::optional<Answer> answer(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    // Comes first since a picture request is told by its path and need not carry a SOAPAction
    // header.
    if (auto p = picture(r)) return p;
    if (!r.header("SOAPAction") || r.path.find("BK_XXCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    std::string body;
    if (method == "GetJBBKList") body = diseaseList(r);
    else if (method == "GetJBXXModel") body = diseaseDetail(r, isCollected);
    else if (method == "GetYPBKList") body = medicineList(r);
    else if (method == "GetYPXXFLList") body = medicineCategoryTree();
    else if (method == "GetYPXXModel") body = productDetail(r, isCollected);
    else if (method == "GetYPXXList") {
        const pf::Value params = paramsOf(r, method);
        body = productPage(r, method, productsOfCategory(textParam(params, "YPXXFLBH")), pageParam(params));
    } else if (method == "GetYPXXListByYPMC") {
        const pf::Value params = paramsOf(r, method);
        body = productPage(r, method, productsNamed(textParam(params, "YPMC")), pageParam(params));
    } else if (method == "GetJBJGList" || method == "GetYPJGList") {
        body = serverSearch(r, method);
    } else {
        return std::nullopt;
    }
    return Answer{200, "text/xml; charset=utf-8", std::move(body), {}, 0};
}

// Type "1" means a disease and "2" a product, as in the isCollected calls. An unknown type or
// number gives nothing.
std::optional<std::string> nameOf(const std::string& type, const std::string& number) {
    if (type == "1")
        for (const Disease& d : diseases())
            if (d.number == number) return d.name;
    if (type == "2")
        if (auto p = productNumbered(number)) return p->name;
    return std::nullopt;
}

}  // namespace disease_medicine_demo
