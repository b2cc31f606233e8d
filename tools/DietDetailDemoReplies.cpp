/*
 * Answers four SOAP requests of the diet service: a recipe's detail, a food material's detail, a
 * change to a member's collected foods and a recorded meal. The detail handlers decipher the food
 * number and member, look the food up in the diet_demo catalogue and merge its texts from the
 * reply catalogue. The two that change something write to one RunState behind a mutex and save it
 * before unlocking. restoreKept loads the saved state back, while reset clears just the memory.
 */
#include "tools/DietDetailDemoReplies.h"

#include <map>
#include <mutex>
#include <set>

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "platform/core/TestResets.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoData.h"
#include "tools/DemoState.h"
#include "tools/DietDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace diet_detail_demo {

namespace {

namespace ops = operator_replies;
using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

constexpr const char* kStep = "12463457sdfgerwy";

// Both containers are guarded by mutex, so lock it before touching either. The mutex is not
// recursive: code that already holds it must not call isCollected, recordedMeals, collectedFoods,
// reset or restoreKept, which lock it themselves.
struct RunState {
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> collected;  // member, food number
    // The values are meal code and food number in the order recorded; the same pair may appear
    // more than once.
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<int, std::string>>> meals;  // member, day
};

RunState& state() {
    static RunState s;
    return s;
}

// Each test starts from a demo member who has collected and recorded nothing.
[[maybe_unused]] const bool kDemoReset = pf::TestResets::add([] { reset(); });

std::string esc(const std::string& s) { return SoapEnvelope::escape(s); }

using diet_demo::element;
using diet_demo::xml;


bool isCollected(const std::string& member, const std::string& SWBH) {
    std::lock_guard lock(state().mutex);
    return state().collected.count({member, SWBH}) > 0;
}

// The number and member of a detail request, read from its enciphered parameter text.
std::pair<std::string, std::string> detailParams(const Request& r, const char* keySetting, const char* numberKey) {
    // A missing parameter text or invalid JSON gives two empty strings, and a missing key gives
    // one in its place, so callers have just the food lookup to check.
    const auto plain = diet_demo::searchString(r, keySetting);
    const auto params = plain ? pf::Json::parse(*plain) : std::nullopt;
    if (!params) return {};
    return {params->text(numberKey).value_or(""), params->text("HYBH").value_or("")};
}

// The kind is written as a fixed "2", so pass food materials alone. The inner reply goes in
// without esc because it is markup already.
std::string materialRecord(const Request& r, const diet_demo::DemoFood& f) {
    return demo_data::reply("diet-food", {{"SWBH", esc(f.SWBH)},
                                          {"MC", esc(f.MC)},
                                          {"TBLJ", diet_demo::foodPicture(r, f.SWBH)},
                                          {"GX", esc(f.GX)},
                                          {"kind", demo_data::reply("diet-food-kind", pf::Value(), {{"FLDH", "2"}})}});
}

std::optional<diet_demo::DemoFood> materialNamed(const std::string& MC) {
    for (const auto& m : diet_demo::demoMaterials())
        if (m.MC == MC) return m;
    return std::nullopt;
}

// The recipes' and materials' texts are the reply catalogue's part "diet-detail": a text
// for any food, written with its name "{MC}" and its use "{GX}", and the texts of the foods
// known in full.
const pf::Value& texts() { return demo_data::part("diet-detail"); }
// The words of the replies, by what they tell.
std::string said(const char* which) { return demo_data::text(demo_data::member(texts(), "messages"), which); }

// A food's texts: those of `base`, then the food's own over them (a null one taken away),
// each with the food's name and use written in; a recipe's steps (CYZF, a list) are joined
// by the step mark.
pf::Dict foodTexts(const pf::Value& base, const pf::Value* own, const diet_demo::DemoFood& food) {
    pf::Dict out = base.dict() ? *base.dict() : pf::Dict{};
    if (own && own->dict())
        for (const auto& [key, value] : *own->dict()) {
            // A null among the food's own texts removes the base text, which is how a recipe can
            // go without a tip that the base has.
            if (value.isNull())
                out.erase(key);
            else
                out.set(key, value);
        }
    for (auto& [key, value] : out) {
        if (value.string())
            value = pf::Value(demo_data::filled(demo_data::filled(*value.string(), "{MC}", food.MC), "{GX}", food.GX));
        // Lists under other keys stay lists, because names reads them later. In the steps just
        // "{MC}" is filled. Three steps a, b and c become a, mark, b, mark, c.
        if (value.array() && key == "CYZF") {
            std::string joined;
            for (const pf::Value& step : *value.array())
                joined += (joined.empty() ? "" : kStep) + demo_data::filled(step.description(), "{MC}", food.MC);
            value = pf::Value(joined);
        }
    }
    return out;
}

std::vector<std::string> names(const pf::Dict& texts, const char* key) {
    std::vector<std::string> out;
    if (const pf::Value* list = texts.find(key))
        for (const pf::Value& name : demo_data::items(*list)) out.push_back(name.description());
    return out;
}

std::string text(const pf::Dict& texts, const char* key) {
    const pf::Value* v = texts.find(key);
    return v ? v->description() : std::string();
}

// ---- recipes ----

std::string recipeDetail(const Request& r) {
    const auto [SPBH, member] = detailParams(r, ConfigKey::kCipherDietSPXXDetail, "SPBH");
    const auto food = diet_demo::demoFood(SPBH);
    if (!food || food->FLDH != "1")
        return ops::soap("GetSPXXDetail", ops::status(1, said("recipeMissing")));
    const pf::Value* own = demo_data::member(texts(), "recipes").get(food->MC);
    const pf::Dict t = foodTexts(demo_data::member(texts(), "recipe"), own, *food);
    // A recipe known in full names all its materials; any other names the first or none, and
    // the rest are drawn.
    std::vector<std::string> materials = names(t, "materials");
    // Even an empty "materials" list counts as known, and then nothing is drawn.
    if (!t.contains("materials")) {
        materials = names(t, "firstMaterials");
        // Two to four materials of the catalogue, the same for a recipe every time.
        const auto all = diet_demo::demoMaterials();
        std::size_t seed = 0;
        for (unsigned char c : food->SWBH) seed = seed * 31 + c;
        const std::size_t count = 2 + seed % 3;
        // Names from firstMaterials count towards the total. Without them, 18 materials and seed
        // 10 give a count of 2 + 10 % 3 = 3 and the places 10, 17 and 24 % 18 = 6. Steps of 7 do
        // not repeat a place within 18, as the two share no factor. The limit on i also keeps an
        // empty catalogue from reaching the division.
        for (std::size_t i = 0; materials.size() < count && i < all.size(); ++i)
            materials.push_back(all[(seed + i * 7) % all.size()].MC);
    }
    std::string records;
    // A name the catalogue does not hold is left out of the rows without an error.
    for (const std::string& name : materials)
        if (auto m = materialNamed(name)) records += materialRecord(r, *m);
    std::string more;
    // These two elements are written just when the recipe has the text, so a removed one is absent
    // from the reply and not merely empty.
    for (const char* optional : {"ZZTS", "KW"})
        if (t.contains(optional)) more += demo_data::xmlElements(pf::Value(pf::Dict{{optional, pf::Value(text(t, optional))}}));
    return ops::soap("GetSPXXDetail", ops::status(0, said("listed")) +
                                          demo_data::reply("diet-recipe", {{"SWBH", esc(food->SWBH)},
                                                                           {"MC", esc(food->MC)},
                                                                           {"LB", esc(text(t, "LB"))},
                                                                           {"GX", esc(food->GX)},
                                                                           {"TX", diet_demo::foodPicture(r, food->SWBH)},
                                                                           {"SFSC", isCollected(member, food->SWBH) ? "true" : "false"},
                                                                           {"CYZF", esc(text(t, "CYZF"))},
                                                                           {"YYJX", esc(text(t, "YYJX"))},
                                                                           {"YL", esc(text(t, "YL"))},
                                                                           {"FL", esc(text(t, "FL"))},
                                                                           {"more", more},
                                                                           {"rows", records}}));
}

// ---- food materials ----

std::string materialDetail(const Request& r) {
    const auto [SCBH, member] = detailParams(r, ConfigKey::kCipherDietSCXXDetail, "SCBH");
    const auto food = diet_demo::demoFood(SCBH);
    if (!food || food->FLDH != "2") return ops::soap("GetSCXXDetail", ops::status(1, said("materialMissing")));
    // A known material's texts replace those for any material whole.
    const pf::Value* known = demo_data::member(texts(), "materials").get(food->MC);
    // For a known material an empty value stands as the base, so foodTexts starts from nothing and
    // no general text shows through.
    const pf::Dict t = foodTexts(known ? pf::Value() : demo_data::member(texts(), "material"), known, *food);
    return ops::soap("GetSCXXDetail", ops::status(0, said("listed")) +
                                          demo_data::reply("diet-material", {{"SWBH", esc(food->SWBH)},
                                                                             {"MC", esc(food->MC)},
                                                                             {"TP", diet_demo::foodPicture(r, food->SWBH)},
                                                                             {"SFSC", isCollected(member, food->SWBH) ? "true" : "false"},
                                                                             {"texts", demo_data::xmlElements(pf::Value(t))}}));
}

// ---- collecting and meals ----

// The collected foods are kept in the home's demo state as [member, food number] pairs.
constexpr const char* kFoodCollectionsState = "foodCollections";
// Call with the mutex held: it walks the set without locking. The whole set is written each time,
// and restoreKept reads the two places by position.
void keepFoodCollections() {
    pf::Array pairs;
    for (const auto& [member, SWBH] : state().collected) pairs.push_back(pf::Value(pf::Array{pf::Value(member), pf::Value(SWBH)}));
    demo_state::save(kFoodCollectionsState, pf::Value(std::move(pairs)));
}

// The recorded meals are kept as [member, day, meal code, food number] records.
constexpr const char* kMealsState = "meals";
// Needs the mutex held, too. The map is flattened: a day with meals (1, A) and (3, B) gives two
// records that repeat the member and day. The order of the four fields must match the positions
// restoreKept reads.
void keepMeals() {
    pf::Array records;
    for (const auto& [key, meals] : state().meals)
        for (const auto& [CB, SWBH] : meals)
            records.push_back(pf::Value(pf::Array{pf::Value(key.first), pf::Value(key.second), pf::Value(CB), pf::Value(SWBH)}));
    demo_state::save(kMealsState, pf::Value(std::move(records)));
}

std::string collect(const Request& r) {
    const std::string member = element(r, "HYBH").value_or("");
    const std::string SWBH = element(r, "SWBH").value_or("");
    // "true" takes the food out; a missing element or another text puts it in.
    const bool remove = element(r, "SFSC") == "true";
    {
        // Saving under the same lock as the change keeps the stored set in step with memory when
        // requests come in together.
        std::lock_guard lock(state().mutex);
        if (remove)
            state().collected.erase({member, SWBH});
        else
            state().collected.insert({member, SWBH});
        keepFoodCollections();
    }
    return ops::soap("OperateSWSC", ops::status(0, said(remove ? "uncollected" : "collected")));
}

std::string recordMeal(const Request& r) {
    const std::string member = element(r, "HYBH").value_or("");
    const std::string day = element(r, "SYRQ").value_or("");
    const int CB = std::atoi(element(r, "CB").value_or("0").c_str());
    const std::string SWBH = element(r, "SWBH").value_or("");
    // Meal codes run from 1 to 4, and text that is not a number has become 0 above. The checks
    // come before the lock and the save, so a refused meal leaves no trace.
    if (CB < 1 || CB > 4 || !diet_demo::demoFood(SWBH)) return ops::soap("OperateSYJL", ops::status(1, said("mealRefused")));
    {
        std::lock_guard lock(state().mutex);
        state().meals[{member, day}].emplace_back(CB, SWBH);
        keepMeals();
    }
    return ops::soap("OperateSYJL", ops::status(0, said("mealSaved")));
}

}  // namespace

// The result is empty unless the request has a SOAPAction header, the service's path and one of
// the method names below. A missing food still gets an answer, with status 1.
std::optional<Answer> answer(const Request& r) {
    if (!r.header("SOAPAction") || r.path.find("YYCF_SWCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    if (method == "GetSPXXDetail") return xml(recipeDetail(r));
    if (method == "GetSCXXDetail") return xml(materialDetail(r));
    if (method == "OperateSWSC") return xml(collect(r));
    if (method == "OperateSYJL") return xml(recordMeal(r));
    return std::nullopt;
}

// Returns a copy, so the caller can read it after the lock is gone. It uses find and not the index
// operator, which would add an empty entry for a day without meals.
std::vector<std::pair<int, std::string>> recordedMeals(const std::string& member, const std::string& day) {
    std::lock_guard lock(state().mutex);
    const auto found = state().meals.find({member, day});
    return found == state().meals.end() ? std::vector<std::pair<int, std::string>>{} : found->second;
}

// Clears memory without saving, so what demo_state holds stays and restoreKept can bring it back.
void reset() {
    std::lock_guard lock(state().mutex);
    state().collected.clear();
    state().meals.clear();
}

void restoreKept() {
    std::lock_guard lock(state().mutex);
    // Emptied first, since meals are appended: restoring twice would otherwise double them.
    state().collected.clear();
    state().meals.clear();
    const pf::Value collected = demo_state::load(kFoodCollectionsState), meals = demo_state::load(kMealsState);
    for (const pf::Value& pair : demo_data::items(collected))
        state().collected.insert({demo_data::textAt(pair, 0), demo_data::textAt(pair, 1)});
    for (const pf::Value& meal : demo_data::items(meals)) {
        // A record without a meal code is taken with code 0, outside the 1 to 4 that recordMeal
        // accepts.
        const pf::Value* CB = meal.at(2);
        state().meals[{demo_data::textAt(meal, 0), demo_data::textAt(meal, 1)}].emplace_back(
            CB ? static_cast<int>(CB->intValue()) : 0, demo_data::textAt(meal, 3));
    }
}

}  // namespace diet_detail_demo

namespace diet_detail_demo {
std::vector<std::string> collectedFoods(const std::string& member) {
    std::lock_guard lock(state().mutex);
    std::vector<std::string> out;
    // The set is ordered by member, then number, so the numbers come out sorted as text: "10"
    // before "9".
    for (const auto& [who, SWBH] : state().collected)
        if (who == member) out.push_back(SWBH);
    return out;
}
}  // namespace diet_detail_demo
