#pragma once
// What the demo operator service answers for the diet home on "YYCF_SWCX.asmx": the
// recipe and food-material categories (GetFLDetailList "1" and "2", the recipe ones with
// a banner and an introduction), the foods of a category in pages of ten (GetSWXXList,
// its SearchString read with the configured key name: 家常菜 holds 26 recipes, 蔬菜 18
// food materials, 菌藻 none), the demo member's meals of the past seven days
// (GetSYJLList: two to four meals a day, three days ago nothing), the day's share link
// (Share), and the pictures these name: a tinted plate with the dish's name, drawn when
// asked for.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "tests/support/LoopbackServer.h"

namespace diet_demo {

// The answer to a diet request or a diet picture; nothing for any other request.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);
// The SearchString of a diet request deciphered with the key name configured under
// keyNameSetting; nothing when the request has none or it does not decipher.
std::optional<std::string> searchString(const pf::test::RecordedRequest& request, const std::string& keyNameSetting);
// The first element of that name in a request's body, unescaped enough for the demo.
std::optional<std::string> element(const pf::test::RecordedRequest& request, const std::string& name);
// An XML answer with that body.
pf::test::LoopbackAnswer xml(std::string body);
// A food of the demo catalogue by its number: name, efficacy text and kind; and the
// address of its picture as the demo serves it.
struct DemoFood {
    std::string SWBH, MC, GX, FLDH;
};
std::optional<DemoFood> demoFood(const std::string& SWBH);
std::string foodPicture(const pf::test::RecordedRequest& request, const std::string& SWBH);
// The food materials (kind "2") of the demo catalogue, in catalogue order.
std::vector<DemoFood> demoMaterials();

// The recipe categories (with their introductions) and the material categories, in order.
struct DemoCategory {
    std::string FLBH, FLMC, JJ;
};
const std::vector<DemoCategory>& recipeCategories();
const std::vector<DemoCategory>& materialCategories();

}  // namespace diet_demo
