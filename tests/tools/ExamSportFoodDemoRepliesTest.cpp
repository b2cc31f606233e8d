// The demo's exam-item and abnormality encyclopedias: every entry their lists hold has an
// interpretation, asked for as the application asks (an item by its name, an abnormality by
// its number).
#include "tools/ExamSportFoodDemoReplies.h"

#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tools/DemoData.h"

namespace {

// The query is taken by value and moved in, so callers can pass a braced list.
pf::test::RecordedRequest examDemoRequest(const std::string& path, std::vector<std::pair<std::string, std::string>> query) {
    pf::test::RecordedRequest r;
    r.method = "GET";
    r.path = path;
    r.queryItems = std::move(query);
    return r;
}

// The entries of a whole list reply, by number and name.
std::vector<std::pair<std::string, std::string>> examDemoEntries(const std::string& reply) {
    // A reply that does not parse, or has no data array, gives an empty list, which the callers'
    // checks on the size then report. A missing ID or Name becomes an empty string, so the entry
    // still counts.
    std::vector<std::pair<std::string, std::string>> out;
    const auto parsed = pf::Json::parse(reply);
    const pf::Value* data = parsed ? parsed->get("data") : nullptr;
    if (data && data->array())
        for (const pf::Value& e : *data->array()) out.emplace_back(e.text("ID").value_or(""), e.text("Name").value_or(""));
    return out;
}

TEST(ExamSportFoodDemoRepliesTest, EveryListedExamItemIsInterpretedByItsName) {
    // The exact size guards the loop below, which would pass without checking anything on an empty
    // list.
    const auto items = examDemoEntries(exam_sport_food_demo::examItemList(examDemoRequest("/Sick/TJXMList", {})));
    ASSERT_EQ(items.size(), 600u);
    for (const auto& [number, name] : items) {
        auto answer = exam_sport_food_demo::examItemDetail(
            examDemoRequest("/apiGene/Sick/TJXMDetail", {{"YYBH", "85"}, {"XMMC", name}, {"OrganID", "(null)"}}));
        ASSERT_TRUE(answer) << name;
        const auto reply = pf::Json::parse(answer->body);
        ASSERT_TRUE(reply) << name;
        EXPECT_EQ(reply->text("XMMC"), name);
        // The item is asked for by name alone, so getting its listed number back also shows that
        // the name leads to one item. Two items sharing a name under different numbers would fail
        // here.
        EXPECT_EQ(reply->text("XMBH"), number);
        ASSERT_TRUE(reply->get("data") && reply->get("data")->array()) << name;
        EXPECT_EQ(reply->get("data")->array()->size(), 3u) << name;
    }
    // An item the lists do not hold has no sections, and another path is not this reply's.
    auto unknown = exam_sport_food_demo::examItemDetail(examDemoRequest("/apiGene/Sick/TJXMDetail", {{"XMMC", "不存在的项目"}}));
    // An unknown name is still answered, with an empty data array; no answer at all is kept for a
    // path that is not this reply's.
    ASSERT_TRUE(unknown);
    EXPECT_EQ(pf::Json::parse(unknown->body)->get("data")->array()->size(), 0u);
    EXPECT_FALSE(exam_sport_food_demo::examItemDetail(examDemoRequest("/apiGene/Sick/TJXMList", {})));
}

TEST(ExamSportFoodDemoRepliesTest, EveryListedAbnormalityIsInterpretedByItsNumber) {
    const auto entries = examDemoEntries(exam_sport_food_demo::abnormalityList(examDemoRequest("/api/Sick/SickList", {})));
    ASSERT_EQ(entries.size(), 300u);
    for (const auto& [number, name] : entries) {
        // Unlike examItemDetail, sickDetail returns the body itself and not an optional, so it can
        // be parsed directly.
        const auto reply =
            pf::Json::parse(exam_sport_food_demo::sickDetail(examDemoRequest("/api/Sick/SickDetail", {{"YYBH", "85"}, {"JBBH", number}})));
        ASSERT_TRUE(reply) << name;
        // The abnormality's name comes back under XMMC, the same key as an exam item's, although
        // the request gave only JBBH.
        EXPECT_EQ(reply->text("XMMC"), name);
        const pf::Value* sections = reply->get("JBJD");
        ASSERT_TRUE(sections && sections->array() && !sections->array()->empty()) << name;
        // The size counts bytes, not characters. At three bytes for a common Chinese character in
        // UTF-8, six make 18 and fail, and seven make 21 and pass. Trimming first keeps blank
        // padding from counting.
        for (const pf::Value& s : *sections->array())
            EXPECT_GT(pf::Text::trim(s.text("description").value_or("")).size(), 20u) << name;
    }
    const auto unknown = pf::Json::parse(exam_sport_food_demo::sickDetail(examDemoRequest("/api/Sick/SickDetail", {{"JBBH", "1"}})));
    EXPECT_TRUE(unknown->get("JBJD")->array()->empty());
}

// Every keyword the photographed reports name opens an interpretation: an exam item by its
// name, a disease by its number, as the report's keyword page asks for them.
TEST(ExamSportFoodDemoRepliesTest, EveryKeywordOfThePhotographedReportsIsInterpreted) {
    const pf::Array& keywords = demo_data::list(demo_data::part("photo-reports"), "keywords");
    // Without this, a missing or empty keyword list would let the test pass with nothing checked.
    ASSERT_FALSE(keywords.empty());
    for (const pf::Value& k : keywords) {
        const std::string word = demo_data::text(k, "GJZ"), number = demo_data::text(k, "GJZBH"), kind = demo_data::text(k, "LB");
        // Declared outside the branches because sections points into the value it holds; a reply
        // local to a branch would be gone before the checks below read its sections.
        std::optional<pf::Value> reply;
        const pf::Value* sections = nullptr;
        // The kind picks both the request and the key of the sections: XM is asked by word and
        // read from data, JB by number and read from JBJD. Any other kind fails the test.
        if (kind == "XM") {
            auto answer = exam_sport_food_demo::examItemDetail(
                examDemoRequest("/apiGene/Sick/TJXMDetail", {{"YYBH", "85"}, {"XMMC", word}, {"OrganID", "(null)"}}));
            ASSERT_TRUE(answer) << word;
            reply = pf::Json::parse(answer->body);
            if (reply) sections = reply->get("data");
        } else {
            ASSERT_EQ(kind, "JB") << word;
            reply = pf::Json::parse(
                exam_sport_food_demo::sickDetail(examDemoRequest("/api/Sick/SickDetail", {{"YYBH", "85"}, {"JBBH", number}})));
            if (reply) sections = reply->get("JBJD");
        }
        // Checked before sections, which stays null when the reply does not parse, so the failure
        // names the real cause.
        ASSERT_TRUE(reply) << word;
        EXPECT_EQ(reply->text("XMMC"), word);
        ASSERT_TRUE(sections && sections->array() && !sections->array()->empty()) << word;
        for (const pf::Value& s : *sections->array())
            EXPECT_GT(pf::Text::trim(s.text("description").value_or("")).size(), 20u) << word;
    }
}

}  // namespace
