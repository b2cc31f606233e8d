/*
 * Answers diet searches by building a repeatable result list from the demo catalogue and cutting
 * pages out of it. A request's enciphered parameters are read into a Search, found turns its words
 * into an ordered list of foods, and the first page adds counts by category while later pages
 * filter the same list. No search result is stored between requests: each page computes the list
 * again, so found and countFor must give the same outcome for the same words. Collected foods take
 * a separate path, from the member's own list straight to the rows.
 */
#include "tools/DemoData.h"
#include "tools/FoodSearchDemoReplies.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DietDemoReplies.h"
#include "tools/DietDetailDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace food_search_demo {

namespace {

namespace ops = operator_replies;
using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;
using diet_demo::DemoFood;

constexpr std::size_t kPage = 10;

// The categories are the diet's: recipes, then materials.
using Category = diet_demo::DemoCategory;
using diet_demo::materialCategories;
using diet_demo::recipeCategories;

std::string esc(const std::string& s) { return SoapEnvelope::escape(s); }

// The search's words and its one word found in full are the reply catalogue's part "food-search".
const pf::Value& searchData() { return demo_data::part("food-search"); }

std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, demo_data::text(searchData(), "listed")) + inner);
}

// A food together with the number of its category, which the counts and the category filter need;
// collected leaves FLBH empty because its rows do not use it.
struct Found {
    DemoFood food;
    std::string FLBH;
};

// Every food of the demo catalogue with its category, recipes first.
const std::vector<Found>& catalogue() {
    // Built on the first call and kept, since found walks it for each search. Its order matters:
    // both the named foods and the places picked by found depend on it.
    static const std::vector<Found> all = [] {
        std::vector<Found> out;
        for (const auto* list : {&recipeCategories(), &materialCategories()})
            for (const Category& c : *list)
                for (int n = 1; n <= 40; ++n) {
                    char number[16];
                    // A food's number is its category number followed by two digits, so the
                    // seventh food of a category ends in 07.
                    std::snprintf(number, sizeof number, "%s%02d", c.FLBH.c_str(), n);
                    // Numbers from 1 to 40 are tried for each category, and those without a food
                    // are skipped, so categories may differ in size.
                    if (auto f = diet_demo::demoFood(number)) out.push_back({*f, c.FLBH});
                }
        return out;
    }();
    return all;
}

// What a search finds: the foods that name the word first, then the catalogue from a
// place the search decides, up to its count.
std::vector<Found> found(const std::vector<std::string>& words, std::size_t count) {
    const auto& all = catalogue();
    std::vector<Found> out;
    auto named = [&](const Found& f) {
        // One matching word is enough, in either the food's MC or its GX.
        return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
            return f.food.MC.find(w) != std::string::npos || f.food.GX.find(w) != std::string::npos;
        });
    };
    // The named foods are not cut to count: if 30 foods match and count is 18, all 30 are returned
    // and the filling loop below adds nothing.
    for (const Found& f : all)
        if (named(f)) out.push_back(f);
    std::size_t seed = 0;
    // Adding up the hashes makes the starting place independent of the order of the words, and the
    // same words start at the same place on each page of a run.
    for (const std::string& w : words) seed += std::hash<std::string>{}(w);
    // Steps through the catalogue seven places at a time, wrapping at its end: with 100 foods and
    // a seed of 5 it looks at 5, 12, 19 and so on. The limit on i ends the loop even if too few
    // new foods turn up, and an empty catalogue is left before the division by its size.
    for (std::size_t i = 0; out.size() < std::min(count, all.size()) && i < all.size(); ++i) {
        const Found& f = all[(seed + i * 7) % all.size()];
        // A food already listed, by name or by an earlier step, is passed over so that it appears
        // and is counted once.
        if (std::none_of(out.begin(), out.end(), [&](const Found& o) { return o.food.SWBH == f.food.SWBH; }))
            out.push_back(f);
    }
    return out;
}

// The words looked for, and whether they came as a single keyword or as a filter list; searchOf
// returns it with at least one word, which countFor relies on when it reads words[0].
struct Search {
    std::vector<std::string> words;
    bool keyword = true;
};

// Gives the number of foods to aim for, from the words alone so that it stays equal across pages.
// Apart from the catalogue's full word, a keyword gets 12 to 20 by its length in bytes: six bytes
// give 18. A filter of three words gives 52 + 12 = 64.
std::size_t countFor(const Search& s) {
    if (s.keyword)
        return s.words.size() == 1 && s.words[0] == demo_data::text(searchData(), "fullWord")
                   ? std::size_t(demo_data::number(searchData(), "fullCount"))
                   : 12 + s.words[0].size() % 9;
    return 52 + 4 * s.words.size();
}

// Takes GJZ first and looks at SearcharFilter just when GJZ is absent or no text. Filter entries
// that are not text are dropped, and a filter with none left counts as no search.
std::optional<Search> searchOf(const pf::Value& params) {
    Search s;
    if (const pf::Value* gjz = params.get("GJZ"); gjz && gjz->string()) {
        s.words = {*gjz->string()};
        return s;
    }
    const pf::Value* filter = params.get("SearcharFilter");
    if (!filter || !filter->array()) return std::nullopt;
    s.keyword = false;
    for (const pf::Value& v : *filter->array())
        if (v.string()) s.words.push_back(*v.string());
    if (s.words.empty()) return std::nullopt;
    return s;
}

std::string row(const Request& r, const Found& f) {
    return demo_data::reply("diet-food", {{"SWBH", f.food.SWBH},
                                          {"MC", esc(f.food.MC)},
                                          {"TBLJ", diet_demo::foodPicture(r, f.food.SWBH)},
                                          {"GX", esc(f.food.GX)},
                                          {"kind", demo_data::reply("diet-food-kind", {{"FLDH", f.food.FLDH}})}});
}

std::string rows(const Request& r, const std::vector<Found>& foods, std::size_t page) {
    std::string out;
    for (const Found& f : demo_data::pageOf(foods, std::int64_t(page), std::int64_t(kPage))) out += row(r, f);
    return out;
}

// Counts over the whole result, not the page shown, so the totals tell how many foods the later
// pages hold. A category without a match stays in the list with a count of 0.
std::string groups(const std::vector<Found>& foods) {
    std::string out;
    for (const char* kind : {"1", "2"}) {
        const auto& categories = std::string(kind) == "1" ? recipeCategories() : materialCategories();
        std::string cats;
        std::size_t total = 0;
        for (const Category& c : categories) {
            const auto n = std::count_if(foods.begin(), foods.end(), [&](const Found& f) { return f.FLBH == c.FLBH; });
            total += static_cast<std::size_t>(n);
            cats += demo_data::reply("diet-category", {{"FLBH", c.FLBH}, {"FLMC", c.FLMC}, {"JLS", std::to_string(n)}});
        }
        out += demo_data::reply("food-search-group", {{"FLMC", demo_data::text(demo_data::member(searchData(), "kinds"), kind)},
                                                      {"JLS", std::to_string(total)},
                                                      {"rows", cats}});
    }
    return out;
}

// Gives nothing both when the search string cannot be read with this setting's key and when the
// text is not JSON; callers treat the two alike.
std::optional<pf::Value> paramsOf(const Request& r, const char* keySetting) {
    const auto plain = diet_demo::searchString(r, keySetting);
    return plain ? pf::Json::parse(*plain) : std::nullopt;
}

// Returns a value on each path, with an empty result when there is no search, which is why answer
// may dereference it unchecked.
std::optional<std::string> firstPage(const Request& r, const std::string& method, const char* keySetting) {
    const auto params = paramsOf(r, keySetting);
    const auto search = params ? searchOf(*params) : std::nullopt;
    if (!search) return result(method, "");
    const auto foods = found(search->words, countFor(*search));
    return result(method, demo_data::reply("food-search-first", {{"rows", rows(r, foods, 1)}, {"groups", groups(foods)}}));
}

// Rebuilds the list the first page was cut from, then narrows it. Giving nothing means the request
// carries no search, and the caller decides what that stands for.
std::optional<std::string> laterPage(const Request& r, const std::string& method, const char* keySetting) {
    const auto params = paramsOf(r, keySetting);
    const auto search = params ? searchOf(*params) : std::nullopt;
    if (!search) return std::nullopt;  // the catalogue's own pages
    // A kind of 0, or a missing one, keeps both kinds; likewise an empty FLBH keeps all
    // categories.
    const std::int64_t kind = params->get("FLDH") ? params->get("FLDH")->intValue() : 0;
    const std::string FLBH = params->text("FLBH").value_or("");
    const auto page = static_cast<std::size_t>(
        std::max<std::int64_t>(1, params->get("PageIndex") ? params->get("PageIndex")->intValue() : 1));
    std::vector<Found> foods;
    // Filtering comes before paging, so page 2 of a category holds the 11th to 20th food of that
    // category, not those among foods 11 to 20 of the whole search.
    for (const Found& f : found(search->words, countFor(*search))) {
        if (kind != 0 && f.food.FLDH != std::to_string(kind)) continue;
        if (!FLBH.empty() && f.FLBH != FLBH) continue;
        foods.push_back(f);
    }
    return result(method, demo_data::reply("diet-foods", {{"rows", rows(r, foods, page)}}));
}

std::string collected(const Request& r) {
    const auto params = paramsOf(r, ConfigKey::kCipherDietSCSWXXList);
    const std::string member = params ? params->text("HYBH").value_or("") : "";
    const auto page = static_cast<std::size_t>(std::max<std::int64_t>(
        1, params && params->get("PageIndex") ? params->get("PageIndex")->intValue() : 1));
    std::vector<Found> foods;
    // Numbers that no longer lead to a demo food are left out, so they take no place on a page.
    for (const std::string& SWBH : diet_detail_demo::collectedFoods(member))
        if (auto f = diet_demo::demoFood(SWBH)) foods.push_back({*f, ""});
    const std::string list = rows(r, foods, page);
    // Past the last page the service sends no list at all.
    return result("GetSCSWXXList", list.empty() ? "" : demo_data::reply("diet-foods", {{"rows", list}}));
}

Answer xml(std::string body) { return diet_demo::xml(std::move(body)); }

}  // namespace

std::optional<Answer> answer(const Request& r) {
    if (!r.header("SOAPAction") || r.path.find("YYCF_SWCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    if (method == "GetFLListByGJZ") return xml(*firstPage(r, method, ConfigKey::kCipherDietFLListByGJZ));
    if (method == "GetFLList") return xml(*firstPage(r, method, ConfigKey::kCipherDietFLList));
    if (method == "GetSWXXListByGJZ") {
        if (auto page = laterPage(r, method, ConfigKey::kCipherDietSWXXListByGJZ)) return xml(*page);
        return xml(result(method, ""));
    }
    // Unlike the keyword method above, this one also serves plain catalogue pages, so a request
    // without a search is left to the caller instead of being answered with an empty result.
    if (method == "GetSWXXList") {
        if (auto page = laterPage(r, method, ConfigKey::kCipherDietSWXXList)) return xml(*page);
        return std::nullopt;
    }
    if (method == "GetSCSWXXList") return xml(collected(r));
    return std::nullopt;
}

}  // namespace food_search_demo
