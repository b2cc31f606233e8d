#pragma once
// What the demo operator service answers for the abnormality interpretation of the API host
// ("api/Sick/SickDetail"): 血压偏高 (7055) and 血脂异常 (3012) in five sections (概述, 病因,
// 临床表现, 饮食建议, 就医建议; 血脂异常 as one marked body, with a link back to the demo's own
// host); any other number has no sections. Written in plain words from general health
// knowledge.
#include <string>

#include "tests/support/LoopbackServer.h"

namespace exam_sport_food_demo {

std::string sickDetail(const pf::test::RecordedRequest& request);
// The full A-Z lists: exam items ("Sick/TJXMList") and abnormalities ("api/Sick/SickList"),
// with their pinyin and the server total.
std::string examItemList(const pf::test::RecordedRequest& request);
std::string abnormalityList(const pf::test::RecordedRequest& request);

}  // namespace exam_sport_food_demo
