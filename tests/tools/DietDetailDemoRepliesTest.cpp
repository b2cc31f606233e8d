/*
 * Sends the demo's diet replies SOAP requests built the way the application builds them and looks
 * for fragments of XML in the bodies that come back. Recipe and material lookups carry JSON passed
 * through NetworkService::searchString under the key setting of their own method, while collecting
 * and recording send plain model elements. The collection and meal tests change the demo's state
 * with one request and read it back with another, so the order of their calls matters.
 */
#include "tools/DietDetailDemoReplies.h"

#include <gtest/gtest.h>

#include "foundation/Configuration.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "services/NetworkService.h"
#include "tests/support/AppTest.h"
#include "tests/support/SoapReplies.h"
#include "tools/DietDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace {

pf::test::RecordedRequest dietRequest(const std::string& method, const std::string& inner) {
    pf::test::RecordedRequest r = pf::test::soapRequest("YYCF_SWCX.asmx", method, inner);
    r.headers.push_back({"Host", "127.0.0.1:8080"});
    return r;
}

// The key setting has to belong to the method asked for. A missing answer becomes an empty body,
// so a check for expected text fails instead of reading an empty optional.
std::string dietDetail(const char* method, const char* keySetting, const std::string& json) {
    auto answer = diet_demo::answer(dietRequest(
        method, "<param><SearchString>" + NetworkService::searchString(json, keySetting) + "</SearchString></param>"));
    return answer ? answer->body : "";
}

// The number is spliced into the JSON without escaping, so it must hold no quotes or backslashes.
// The account goes along because the reply's SFSC depends on what that member has collected.
std::string dietRecipe(const std::string& SPBH) {
    return dietDetail("GetSPXXDetail", ConfigKey::kCipherDietSPXXDetail,
                  R"x({"SPBH":")x" + SPBH + R"x(","HYBH":")x" + operator_replies::kAccount + R"x("})x");
}

std::string dietModel(const std::string& fields) { return "<model>" + fields + "</model>"; }

// A fresh home: recorded meals are kept in the home's demo state.
class DietDetailDemoRepliesTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        pf::test::AppTest::SetUp();
        // Runs after the base has set up the home, since the state being cleared is kept there;
        // the reset in TearDown comes before the base's for the same reason.
        diet_detail_demo::reset();
    }
    void TearDown() override {
        diet_detail_demo::reset();
        pf::test::AppTest::TearDown();
    }
};

TEST_F(DietDetailDemoRepliesTest, RecipesComeWithStepsMaterialsAndTheRunsCollection) {
    const std::string tomato = dietRecipe("SP0101");
    EXPECT_TRUE(pf::Text::contains(tomato, "<MC>番茄炒蛋</MC>"));
    EXPECT_TRUE(pf::Text::contains(tomato, "12463457sdfgerwy"));
    EXPECT_TRUE(pf::Text::contains(tomato, "<YL>鸡蛋3个、西红柿2个</YL>"));
    EXPECT_TRUE(pf::Text::contains(tomato, "<ZZTS>"));
    EXPECT_TRUE(pf::Text::contains(tomato, "<SFSC>false</SFSC>"));
    EXPECT_TRUE(pf::Text::contains(tomato, "<MC>西红柿</MC>"));
    const std::string fish = dietRecipe("SP0102");
    // A recipe without tips or taste leaves those elements out.
    EXPECT_FALSE(pf::Text::contains(fish, "<ZZTS>"));
    EXPECT_FALSE(pf::Text::contains(fish, "<KW>"));

    const std::string member = std::string("<HYBH>") + operator_replies::kAccount + "</HYBH>";
    // SFSC carries the state before the change, not the wanted one: sending false collects SP0101,
    // so the recipe then says true, and sending true takes it back to false.
    diet_demo::answer(dietRequest("OperateSWSC", dietModel("<FLDH>1</FLDH>" + member + "<SWBH>SP0101</SWBH><SFSC>false</SFSC>")));
    EXPECT_TRUE(pf::Text::contains(dietRecipe("SP0101"), "<SFSC>true</SFSC>"));
    diet_demo::answer(dietRequest("OperateSWSC", dietModel("<FLDH>1</FLDH>" + member + "<SWBH>SP0101</SWBH><SFSC>true</SFSC>")));
    EXPECT_TRUE(pf::Text::contains(dietRecipe("SP0101"), "<SFSC>false</SFSC>"));
}

TEST_F(DietDetailDemoRepliesTest, MaterialsNameWhoTheySuitOnlyWhereTheyKnow) {
    const auto material = [](const char* SCBH) {
        return dietDetail("GetSCXXDetail", ConfigKey::kCipherDietSCXXDetail,
                      std::string(R"x({"SCBH":")x") + SCBH + R"x(","HYBH":"(null)"})x");
    };
    const std::string tomato = material("SC0101");
    EXPECT_TRUE(pf::Text::contains(tomato, "<BM>番茄</BM>"));
    EXPECT_TRUE(pf::Text::contains(tomato, "<SYRQ2>"));
    // The line break is escaped inside the XML, so a parser hands it over as text and does not see
    // a child element.
    EXPECT_TRUE(pf::Text::contains(tomato, "&lt;br&gt; "));
    const std::string spinach = material("SC0103");
    EXPECT_TRUE(pf::Text::contains(spinach, "<MC>菠菜</MC>"));
    EXPECT_FALSE(pf::Text::contains(spinach, "<SYRQ2>"));
    EXPECT_FALSE(pf::Text::contains(spinach, "<JJRQ>"));
}

TEST_F(DietDetailDemoRepliesTest, ARecordedMealShowsInItsDay) {
    // Taken once and used for both saving and listing, so the two requests name the same day even
    // if midnight passes between them.
    const std::string today = pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd");
    const std::string member = std::string("<HYBH>") + operator_replies::kAccount + "</HYBH>";
    auto saved = diet_demo::answer(dietRequest(
        "OperateSYJL", dietModel(member + "<FLDH>2</FLDH><SWBH>SC0103</SWBH><CB>3</CB><SYRQ>" + today + "</SYRQ>")));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(pf::Text::contains(saved->body, "<ReturnSuccess>0</ReturnSuccess>"));
    auto day = diet_demo::answer(dietRequest("GetSYJLList", dietModel("<Date>" + today + "</Date>" + member)));
    ASSERT_TRUE(day);
    // Each search starts from the supper entry's position, and the name must come before the next
    // closing record tag. This ties the spinach to meal 3, where a plain search of the body would
    // accept it under another meal.
    const auto supper = day->body.find("<CB>3</CB>");
    ASSERT_NE(supper, std::string::npos);
    const auto spinach = day->body.find("<MC>菠菜</MC>", supper);
    ASSERT_NE(spinach, std::string::npos);
    EXPECT_LT(spinach, day->body.find("</YYCF_SYJL>", supper));
}

}  // namespace
