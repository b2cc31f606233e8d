// What the member changes in the demo stays in the home it serves: the family members added,
// edited and deleted on 成员管理 and the collections are there again when the demo starts
// again in that home, and gone when the home is emptied (--fresh).
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Text.h"
#include "tests/support/AppTest.h"
#include "tests/support/SoapReplies.h"
#include "tools/DemoOperatorService.h"
#include "tools/DietDetailDemoReplies.h"
#include "tools/EncyclopediaDemoReplies.h"
#include "tools/OperatorReplies.h"
#include "tools/Runner.h"

namespace {

namespace ops = operator_replies;

// Plays the demo's stops and starts within one home. A test changes something through a request,
// calls startDemo again and reads the state back, so what it finds must have outlived the service
// object.
class FamilyDemoRepliesTest : public pf::test::AppTest {
protected:
    // The demo starting (again) in this home.
    void startDemo() {
        // The old service is destroyed before the new one is built. Assigning alone would
        // construct the second while the first still existed, which is not a restart.
        demo_.reset();
        demo_ = std::make_unique<DemoOperatorService>();
    }
    // The answer function is static and needs no object, but tests call startDemo first so that
    // the reply reflects a started demo.
    std::string members() {
        auto answer = DemoOperatorService::answer(pf::test::soapRequest(
            "YHJK_BGLR.asmx", "GetMemberList", std::string("<param><HYBH>") + ops::kAccount + "</HYBH></param>"));
        return answer ? answer->body : "";
    }
    // The type is Add, Update or Delete and stands beside the model, not in it. Add leaves the
    // number empty, and the reply gives the new one. The relation, sex and order are fixed, so
    // only number, name and birthday vary between calls.
    std::string operate(const std::string& type, const std::string& number, const std::string& name, const std::string& birth) {
        const std::string model = "<model><CYBH>" + number + "</CYBH><CYMC>" + name + "</CYMC><CYTX>(null)</CYTX><HYBH>" +
                                  ops::kAccount + "</HYBH><CYXH>3</CYXH><GX>母亲</GX><GXBH>4</GXBH><CSNY>" + birth +
                                  "</CSNY><XB>女</XB></model>";
        auto answer = DemoOperatorService::answer(
            pf::test::soapRequest("YHJK_BGLR.asmx", "OperateMember", "<param>" + model + "<type>" + type + "</type></param>"));
        return answer ? answer->body : "";
    }
    // Reads the first member number in a reply; the 6 is the length of the opening tag. For
    // "<CYBH>1004</CYBH>" the tags are found at 0 and 10, so four characters are taken from
    // position 6. Without both tags the result is empty.
    static std::string numberIn(const std::string& reply) {
        const auto a = reply.find("<CYBH>"), b = reply.find("</CYBH>");
        return a == std::string::npos || b == std::string::npos ? "" : reply.substr(a + 6, b - a - 6);
    }
    std::unique_ptr<DemoOperatorService> demo_;
};

TEST_F(FamilyDemoRepliesTest, MembersAddedEditedAndDeletedStayAcrossRestartsOfTheHome) {
    startDemo();
    ASSERT_TRUE(pf::Text::contains(members(), "<CYMC>张小明</CYMC>"));
    const std::string added = operate("Add", "", "王秀英", "19550302");
    ASSERT_TRUE(pf::Text::contains(added, "<ReturnSuccess>0</ReturnSuccess>")) << added;
    const std::string number = numberIn(added);
    // The next number after 1003, the highest of the family the demo starts with.
    EXPECT_EQ(number, "1004");
    // Listed as the family's own members are, without a picture ("(null)" as sent).
    EXPECT_TRUE(pf::Text::contains(members(), std::string("<CYBH>1004</CYBH><CYMC>王秀英</CYMC><XB>女</XB><CSNY>19550302</CSNY>") +
                                                   "<GX>母亲</GX><GXBH>4</GXBH><HYBH>" + ops::kAccount +
                                                   "</HYBH><BGSL>0</BGSL><CYXH>3</CYXH><CYTX>0</CYTX>"))
        << members();

    startDemo();
    EXPECT_TRUE(pf::Text::contains(members(), "<CYMC>王秀英</CYMC>")) << "the added member is there after a restart";
    // The edit reuses the number given on adding, so the later list must show 1004 with the new
    // name and birthday, and the old name nowhere.
    EXPECT_TRUE(pf::Text::contains(operate("Update", number, "王秀兰", "19550303"), "<ReturnSuccess>0</ReturnSuccess>"));
    EXPECT_TRUE(pf::Text::contains(operate("Delete", "1003", "张小明", "20100603"), "<ReturnSuccess>0</ReturnSuccess>"));

    startDemo();
    std::string list = members();
    EXPECT_TRUE(pf::Text::contains(list, "<CYBH>1004</CYBH><CYMC>王秀兰</CYMC><XB>女</XB><CSNY>19550303</CSNY>")) << list;
    EXPECT_FALSE(pf::Text::contains(list, "王秀英"));
    EXPECT_FALSE(pf::Text::contains(list, "张小明"));
    EXPECT_TRUE(pf::Text::contains(list, "<CYMC>刘芳</CYMC>"));
    // A member added after a deletion never takes a number given before.
    EXPECT_EQ(numberIn(operate("Add", "", "张小红", "20120101")), "1005");
    // A member the family does not hold is neither edited nor deleted.
    EXPECT_TRUE(pf::Text::contains(operate("Delete", "1003", "张小明", "20100603"), "<ReturnSuccess>-1</ReturnSuccess>"));
    // A number that was never given out is refused in the same way as one already deleted.
    EXPECT_TRUE(pf::Text::contains(operate("Update", "9999", "某人", "20000101"), "<ReturnSuccess>-1</ReturnSuccess>"));

    // An emptied home (--fresh) starts over with the family of three.
    demo_.reset();
    std::string error;
    // The service has been released by now, so no running demo holds the old state while the home
    // is emptied. A failure stops the test here, since the checks below would only read the
    // earlier family.
    ASSERT_TRUE(Runner::emptyApplicationHome(error)) << error;
    startDemo();
    list = members();
    EXPECT_TRUE(pf::Text::contains(list, "<CYMC>张小明</CYMC>"));
    EXPECT_FALSE(pf::Text::contains(list, "王秀兰"));
    EXPECT_FALSE(pf::Text::contains(list, "张小红"));
}

TEST_F(FamilyDemoRepliesTest, CollectionsStayAcrossRestartsOfTheHome) {
    startDemo();
    pf::test::RecordedRequest collect;
    collect.method = "GET";
    collect.path = "/apiGene/News/InforCollect";
    // SFSC is the state before the request here too: "0" collects the entry and "1", sent further
    // down, undoes it.
    collect.queryItems = {{"XXLB", "4"}, {"XXBH", "YD01"}, {"SFSC", "0"}};
    ASSERT_TRUE(pf::Text::contains(encyclopedia_demo::collect(collect), "true"));
    const std::string food = std::string("<model><FLDH>1</FLDH><HYBH>") + ops::kAccount +
                             "</HYBH><SWBH>SP0101</SWBH><SFSC>false</SFSC></model>";
    // The food collection goes through the service's general SOAP answer and the article through
    // its own function, so both kinds are covered by the same restart.
    const auto foodAnswer = DemoOperatorService::answer(pf::test::soapRequest("YYCF_SWCX.asmx", "OperateSWSC", food));
    ASSERT_TRUE(foodAnswer && pf::Text::contains(foodAnswer->body, "收藏成功")) << (foodAnswer ? foodAnswer->body : "");

    startDemo();
    EXPECT_TRUE(encyclopedia_demo::isCollected("4", "YD01"));
    // Compares the whole list, so a food stored twice or a stray one would fail as well as a lost
    // one.
    EXPECT_EQ(diet_detail_demo::collectedFoods(ops::kAccount), std::vector<std::string>{"SP0101"});
    collect.queryItems = {{"XXLB", "4"}, {"XXBH", "YD01"}, {"SFSC", "1"}};
    encyclopedia_demo::collect(collect);

    startDemo();
    // The undoing has to be stored like the collecting; otherwise the restart would bring the
    // entry back.
    EXPECT_FALSE(encyclopedia_demo::isCollected("4", "YD01")) << "an undone collection stays undone";
    demo_.reset();
    std::string error;
    ASSERT_TRUE(Runner::emptyApplicationHome(error)) << error;
    startDemo();
    // The food was never undone, so only emptying the home can have removed it.
    EXPECT_TRUE(diet_detail_demo::collectedFoods(ops::kAccount).empty());
}

}  // namespace
