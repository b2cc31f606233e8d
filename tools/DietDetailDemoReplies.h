#pragma once
// What the demo operator service answers for the recipe and food-material pages on
// "YYCF_SWCX.asmx": a recipe's detail (GetSPXXDetail: steps, tip, taste, nutrition,
// ingredients and two to four food materials; 番茄炒蛋 in full, 清蒸鲈鱼 without tip and
// taste), a food material's detail (GetSCXXDetail: alias, who it suits and who should
// avoid it, seven texts; 菠菜 names neither group), collecting (OperateSWSC, kept in the
// home's demo state and read back as SFSC) and recording meals (OperateSYJL, kept for the run and
// shown again by the day's record).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace diet_detail_demo {

// The answer to one of those four requests; nothing for any other request.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);
// The meals recorded in this home for a member's day ("yyyy-MM-dd"): meal code and food number.
std::vector<std::pair<int, std::string>> recordedMeals(const std::string& member, const std::string& day);
// Forgets what this run collected and recorded.
void reset();
// Takes the collected foods and recorded meals this home keeps (the demo service's start).
void restoreKept();

}  // namespace diet_detail_demo

namespace diet_detail_demo {
// The food numbers a member collected in this run, in number order.
std::vector<std::string> collectedFoods(const std::string& member);
}  // namespace diet_detail_demo
