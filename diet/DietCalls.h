#pragma once
// The diet screens' calls of the diet service, each with one typed callback: the service's
// result element judged and walked (DietReply) and read into the diet records
// (DietRecords.h) here, so that no screen reads a reply's keys.
//
// The lists (categories, keyword lists, food pages, the collected foods, a day's meals)
// carry no verdict: a result of the method is the list, whatever status it carries, and a
// list element that is empty or absent means nothing found; only no answer or a reply
// without the method's result is a failure. The recipe's page and the operations (record a
// meal, collect, share) are a value only for a "Status" of ReturnSuccess 0.
//
// The two keyword lists keep the records of a reply (user defaults, as the reply gave them);
// a failure then hands over those kept, as a value, and is a failure only when none are kept
// (a kept list without records among them).
#include <string>
#include <vector>

#include "diet/DietRecords.h"
#include "services/NetworkService.h"
#include "services/ServiceResult.h"

namespace diet {

using ::Accepted;

// The first load of a search: the first foods and the kinds' shares of the hits.
struct SearchStart {
    Foods SWXXList;
    Held<KindShare, "YYCF_FLLB"> FLLBList;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("SWXXList", SWXXList), fill("FLLBList", FLLBList);
    }
};

// A recipe's page: the recipe (absent when the reply has no SPXXModel) and its food materials.
struct RecipeDetail {
    std::optional<Recipe> SPXXModel;
    Foods SCXXList;
};

namespace calls {

using Text = NetworkService::Text;

// GetFLDetailList: a kind's categories.
void categories(const std::string& FLDH, ServiceCallback<std::vector<FoodCategory>> done);
// GetSWXXList, or GetSWXXListByGJZ for a keyword search: a page of foods.
void foods(const std::string& params, bool byKeyword, ServiceCallback<std::vector<Food>> done);
// GetFLList, or GetFLListByGJZ for a keyword search: the first load of a search.
void searchStart(const std::string& params, bool byKeyword, ServiceCallback<SearchStart> done);
// GetSCSWXXList: a page of the member's collected foods.
void collectedFoods(const std::string& params, ServiceCallback<std::vector<Food>> done);
// GetSYJLList: the meals of a member's day.
void meals(const std::string& day, const Text& HYBH, ServiceCallback<std::vector<Meal>> done);
// GetSPXXDetail and GetSCXXDetail: a recipe's and a food material's page. A material reply
// without its SCXX record (or one that is no record) is a refusal without a verdict.
void recipe(const std::string& params, ServiceCallback<RecipeDetail> done);
void material(const std::string& params, ServiceCallback<Material> done);

// GetCXGJZList: the common search keywords, kept under storeKey when a reply brings some;
// a reply without any keeps its empty list only where keepEmpty (the screen has shown none
// yet: it keeps what it shows).
void searchKeywords(const std::string& storeKey, bool keepEmpty, ServiceCallback<std::vector<Keyword>> done);
// GetCXLBList: the efficacy keyword groups, kept under storeKey when a reply brings some.
void efficacyGroups(const std::string& storeKey, ServiceCallback<std::vector<KeywordGroup>> done);

// OperateSYJL: records a food as a meal (CB) of a day (SYRQ).
void recordMeal(const std::string& FLDH, const Text& HYBH, const std::string& SWBH, const std::string& CB,
                const std::string& SYRQ, ServiceCallback<Accepted> done);
// OperateSWSC: collects a food (SFSC "false") or uncollects it ("true").
void collect(const std::string& FLDH, const Text& HYBH, const std::string& SWBH, const std::string& SFSC,
             ServiceCallback<Accepted> done);
// Share: the share link of a day (Date, no food) or of a food (SWBH, no date).
void shareLink(const Text& Date, const Text& SWBH, const Text& HYBH, const std::string& type,
               ServiceCallback<ShareLink> done);

}  // namespace calls
}  // namespace diet
