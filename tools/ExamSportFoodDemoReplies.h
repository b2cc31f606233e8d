#pragma once
// What the demo operator service answers for the exam-item and abnormality encyclopedias of
// the API host. An abnormality's interpretation ("api/Sick/SickDetail", by its number): 血压偏高
// (7055) and 血脂异常 (3012) in five sections (概述, 病因, 临床表现, 饮食建议, 就医建议; 血脂异常 as
// one marked body, with a link back to the demo's own host), every other listed entry in three
// (概述, 常见原因, 健康建议); a number the lists do not hold has no sections. Written in plain
// words from general health knowledge. The categories, entries, fixed numbers and texts are the
// reply catalogue's part "exam-abnormalities" (the sections' shapes its parts
// "abnormality-sections" and "exam-item-sections"), the sports its part "sports".
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace exam_sport_food_demo {

std::string sickDetail(const pf::test::RecordedRequest& request);
// The full A-Z lists: exam items ("Sick/TJXMList") and abnormalities ("api/Sick/SickList"),
// with their pinyin and the server total.
std::string examItemList(const pf::test::RecordedRequest& request);
std::string abnormalityList(const pf::test::RecordedRequest& request);
// The categories ("api/Sick/TJXMCategory": five groups and 48 sub-categories;
// "api/Sick/SickCategory": five groups and 38), the entries of a category (the lists with
// Category) and the change lists (one entry renamed, one deleted).
std::string examCategories(const pf::test::RecordedRequest& request);
std::string abnormalityCategories(const pf::test::RecordedRequest& request);
std::string examChanges(const pf::test::RecordedRequest& request);
std::string abnormalityChanges(const pf::test::RecordedRequest& request);
// The sport encyclopedia of "BK_XXCX.asmx": six categories (45 sports in 有氧运动), the sports
// of a category and the keyword search (categories then sports whose names hold it, 20 to a
// page), a sport's record (calories per 30 minutes, advice, IsSC from the run's collections
// of kind "4"), and the drawn sport pictures.
std::optional<pf::test::LoopbackAnswer> sportAnswer(const pf::test::RecordedRequest& request,
                                                    bool (*isCollected)(const std::string& type, const std::string& number));
// "apiGene/Sick/TJXMDetail" for an exam item of the encyclopedia's lists, asked for by its name
// (XMMC; else its number, XMBH): an introduction, what a result out of range means and advice;
// an item the lists do not hold has no sections.
std::optional<pf::test::LoopbackAnswer> examItemDetail(const pf::test::RecordedRequest& request);
// The name of a sport by its number.
std::optional<std::string> sportName(const std::string& number);

}  // namespace exam_sport_food_demo
