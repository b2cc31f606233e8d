#pragma once
// What the demo operator service answers for the diet searches on "YYCF_SWCX.asmx" (the
// efficacy keyword groups and the twelve common keywords are fixed replies of the catalogue,
// yycf_swcx/GetCXLBList.xml and GetCXGJZList.xml): the first page of a keyword or
// efficacy search with its recipe and food-material counts by category (GetFLListByGJZ,
// GetFLList; 山药 finds 35 foods, and the empty 菌藻 counts 0), later pages by kind,
// category and page (GetSWXXListByGJZ, and GetSWXXList when it carries SearcharFilter),
// and the member's collected foods of this run in pages of ten (GetSCSWXXList).
#include <optional>

#include "tests/support/LoopbackServer.h"

namespace food_search_demo {

// The answer to one of those requests; nothing for any other request.
std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);

}  // namespace food_search_demo
