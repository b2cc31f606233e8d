/*
 * Opens the recipe page against a stubbed operator and checks its layout, its collecting, its
 * sharing and the way from an ingredient to the material page. The GetSPXXDetail answer is set
 * before openRecipe, since the page is built from it; the answers for collecting and sharing can
 * be changed afterwards, and the tests do so between taps on one open page. Ingredients, method,
 * taste and nutrition are stacked, each placed from the end of the one before. Outcomes are read
 * from the views, the recorded requests, the toast, the share sheets and the fake sign-in door.
 */
#include "tests/diet/DetailTestSupport.h"

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "tests/support/DoorFakeKit.h"
#include "platform/ui/components/Toast.h"

namespace {

using namespace diettest;

class RecipesDetailViewControllerTest : public DetailTest {};

// Stands between two cooking steps inside CYZF. The text has to match what the page splits on, or
// all steps run together in one.
constexpr const char* kSep = "12463457sdfgerwy";

// One ingredient record for the recipe's list. GX holds a line break on purpose: the row is
// expected to show it as a space.
std::string material(const std::string& SWBH, const std::string& MC) {
    return "<YYCF_SWXX>" + el("SWBH", SWBH) + el("MC", MC) + el("GX", "生津止渴<br>健胃消食") + "</YYCF_SWXX>";
}

// Worked for one record: the ingredients are 60 + 110 = 170 high and run from 260 to 430, the
// method from 440 to 580. Taste stands at 590 and nutrition at 600, both 0 high, and the content
// ends at 675. The two cases without records keep the 110.
TEST_F(RecipesDetailViewControllerTest, SectionsStackTenApartWithTheirHeightsAndGapsKept) {
    const struct {
        const char* what;
        std::string list;
        std::size_t rows;
    } cases[] = {
        {"one record", material("SC0101", "西红柿"), 1},
        {"three records", material("SC0101", "西红柿") + material("SC0501", "鸡蛋") + material("SC0103", "菠菜"), 3},
        {"an empty list", "", 0},
        {"no list", "none", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No tip, taste or nutrition: their sections are 0 high, the gaps around them stay.
        op.onSoap("GetSPXXDetail", recipeReply(el("CYZF", std::string("切块") + kSep + "翻炒"), c.list));
        auto page = openRecipe();
        ASSERT_NE(page->methodView(), nullptr);
        EXPECT_EQ(findAllByClass(*page->materialView(), "MaterialInfomationView").size(), c.rows);
        EXPECT_EQ(page->materialView()->frame().height(), 60.0 * static_cast<double>(c.rows) + 110);
        EXPECT_EQ(page->materialView()->frame().y(), 260);
        // Two short steps count 40 each, which makes the 80; the method section adds 60 around
        // them when there is no tip.
        const double steps = RecipesDetailViewController::countMethodViewHeightWithText(std::string("切块") + kSep + "翻炒");
        EXPECT_EQ(steps, 80);
        EXPECT_EQ(page->methodView()->frame().height(), steps + 60);
        EXPECT_EQ(page->methodView()->frame().y(), page->materialView()->frame().maxY() + 10);
        EXPECT_EQ(page->tasteView()->frame().height(), 0);
        EXPECT_EQ(page->tasteView()->frame().y(), page->methodView()->frame().maxY() + 10);
        EXPECT_EQ(page->nutritionView()->frame().height(), 0);
        EXPECT_EQ(page->nutritionView()->frame().y(), page->tasteView()->frame().maxY() + 10);
        EXPECT_EQ(page->backgroundScrollView()->contentSize().height, page->nutritionView()->frame().maxY() + 75);
        EXPECT_EQ(findByText(*page->view(), "制作提示:", false), nullptr);
    }
}

TEST_F(RecipesDetailViewControllerTest, StepsFollowTheSeparatorAndTheTipTasteAndNutritionAddTheirHeights) {
    // The text ends with a separator, so splitting gives a third, empty step. It is kept and takes
    // its 40 like the others.
    const std::string CYZF = std::string("a") + kSep + "b" + kSep;
    op.onSoap("GetSPXXDetail", recipeReply(el("CYZF", CYZF) + el("ZZTS", "火候适中") + el("KW", "酸甜") +
                                           el("YYJX", "营养均衡") + el("YL", "鸡蛋3个、西红柿2个") + el("FL", "葱、盐、白糖")));
    auto page = openRecipe();
    ASSERT_NE(page->methodView(), nullptr);
    const auto& steps = page->methodView()->stepLabels();
    // Asserted rather than expected, because the lines below index up to steps[2].
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]->text(), "a");
    EXPECT_EQ(steps[1]->text(), "b");
    EXPECT_EQ(steps[2]->text(), "");
    EXPECT_EQ(steps[2]->frame().height(), 40);
    // Each step's block opens 40 below the title, one after the other; the tip takes the band below.
    EXPECT_EQ(steps[0]->frame().y(), 40);
    EXPECT_EQ(steps[2]->frame().y(), 120);
    // Three steps of 40, the 60 around them and 40 more for the tip: 220 in all.
    EXPECT_EQ(page->methodView()->frame().height(), 120 + 60 + 40);
    EXPECT_NE(findByText(*page->methodView(), "制作提示:"), nullptr);
    EXPECT_EQ(page->tasteView()->frame().height(), 100);
    EXPECT_EQ(page->tasteView()->titleLabel()->text(), "味道口感");
    EXPECT_EQ(page->nutritionView()->titleLabel()->text(), "营养分析");
    EXPECT_NE(findByText(*page->view(), "主料:鸡蛋3个、西红柿2个"), nullptr);
    EXPECT_NE(findByText(*page->view(), "配料:葱、盐、白糖"), nullptr);
    EXPECT_EQ(page->navigationView()->frame().height(), 64);
    EXPECT_NE(findByText(*page->navigationView(), "食谱详情"), nullptr);
    shoot("RecipesDetailViewController-steps");
}

// Two failures with different words: an answer that reports success but holds no recipe is a data
// error, while no answer at all is put down to the network. In both the header is never built, so
// topView() stays null.
TEST_F(RecipesDetailViewControllerTest, AFailedOrRecipelessReplyLeavesThePageEmptyAndSaysWhy) {
    op.onSoap("GetSPXXDetail", soapReply("GetSPXXDetail", statusBlock(0, "成功")));
    auto page = openRecipe();
    EXPECT_EQ(page->topView(), nullptr);
    EXPECT_EQ(page->recordDietView(), nullptr);
    EXPECT_EQ(lastToast(), "数据错误");
    // Cleared so that the second toast is known to come from the second opening.
    pf::Toast::resetForTesting();
    op.onSoap("GetSPXXDetail", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
    page = openRecipe();
    EXPECT_EQ(page->topView(), nullptr);
    EXPECT_EQ(lastToast(), "网络不给力");
}

// Viewing and sharing work without an account and send (null) as HYBH. Collecting and saving open
// the sign-in instead and must not reach the server.
TEST_F(RecipesDetailViewControllerTest, SignedOutTheDetailAndShareGoOutAndCollectAndSaveAskForSignIn) {
    auto kit = pf::InProcessShareKit::installed();
    op.onSoap("GetSPXXDetail", recipeReply(el("CYZF", "炒")));
    op.onSoap("Share", shareReply(0, "http://127.0.0.1:1/share/SP0101"));
    auto page = openRecipe();
    EXPECT_EQ(pf::Json::write(detailJson(requests("GetSPXXDetail").back(), ConfigKey::kCipherDietSPXXDetail)),
              R"x({"SPBH":"SP0101","HYBH":"(null)"})x");
    ASSERT_TRUE(tapAndSettle(*page->shareButton()));
    ASSERT_EQ(kit->sheets().size(), 1u);
    EXPECT_EQ(elementOf(requests("Share").back(), "HYBH"), "(null)");

    const struct {
        const char* what;
        // The lambdas have different types; std::function lets one table hold them. They capture
        // page by reference, so page has to stay open through the loop.
        std::function<void()> act;
    } actions[] = {
        {"collect", [&] { tap(*page->topView()->collectionBtn()); }},
        {"save", [&] {
             // Picks a meal before saving, so that the missing sign-in is what stops the save.
             tap(*page->recordDietView()->mealButton(1));
             tap(*page->recordDietView()->recordButton());
         }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        // The fake door keeps its calls over both actions, so each one is measured against the
        // count before it.
        const std::size_t asked = door_fakes::callsOf("AccountDoors::openSignIn").size();
        a.act();
        drain();
        EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "AccountDoors::openSignIn");
        ASSERT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), asked + 1);
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").back().arguments.back(), "2");
        // Leaves the sign-in screen, or the next action would find it still on top and its screen
        // check would prove nothing.
        goBack(window());
        drain();
    }
    EXPECT_TRUE(requests("OperateSWSC").empty());
    EXPECT_TRUE(requests("OperateSYJL").empty());
}

TEST_F(RecipesDetailViewControllerTest, OnlyTheExactWordTrueCountsAsCollected) {
    signIn();
    const struct {
        const char* what;
        std::string field;
        bool collected;
    } cases[] = {
        {"true", el("SFSC", "true"), true},  {"True", el("SFSC", "True"), false},
        {"1", el("SFSC", "1"), false},       {"missing", "", false},
    };
    // Refused on purpose, since the tap is only there to show which state goes out.
    op.onSoap("OperateSWSC", statusReply("OperateSWSC", 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        op.onSoap("GetSPXXDetail", recipeReply(c.field));
        auto page = openRecipe();
        auto& button = *page->topView()->collectionBtn();
        EXPECT_TRUE(shows(button.backgroundImageForState(pf::ControlState::Normal),
                          c.collected ? "allreadyCollectRecipes" : "recipes_collect"));
        ASSERT_TRUE(tapAndSettle(button));
        EXPECT_EQ(elementOf(requests("OperateSWSC").back(), "SFSC"), c.collected ? "true" : "false");
        // Recipes are sent with FLDH 1, where the material page sends 2 through the same call.
        EXPECT_EQ(elementOf(requests("OperateSWSC").back(), "FLDH"), "1");
    }
}

TEST_F(RecipesDetailViewControllerTest, TheFlagAndTheListChangeOnlyWhenTheServerSaysTheCollectWentThrough) {
    signIn();
    CollectedList list;
    op.onSoap("GetSPXXDetail", recipeReply(el("SFSC", "false")));
    // All cases run on one page, so the single success must stay last: each failure before it has
    // to leave the flag false, and SFSC is expected to be false every time. A refusal shows the
    // server's words when it has some and the network message when they are empty.
    const struct {
        const char* what;
        std::optional<std::string> reply;  // none: no answer at all
        bool changed;
        const char* toast;
    } cases[] = {
        {"refused", statusReply("OperateSWSC", 1), false, "结果"},
        {"refused without words", soapReply("OperateSWSC", statusBlock(1, "")), false, "网络不给力"},
        {"sign-in lost without words", soapReply("OperateSWSC", statusBlock(-1, "")), false, "网络不给力"},
        {"no status", statusReply("OperateSWSC", std::nullopt), false, "网络不给力"},
        {"an empty body", std::string(), false, "网络不给力"},
        {"no answer", std::nullopt, false, "网络不给力"},
        {"collected", statusReply("OperateSWSC", 0), true, "收藏成功"},
    };
    auto page = openRecipe(&list);
    auto& header = *page->topView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Toast::resetForTesting();
        // Tests whether there is a reply, not whether it is empty: the empty body holds an empty
        // string and is sent, while only nullopt takes the branch without an answer.
        if (c.reply)
            op.onSoap("OperateSWSC", *c.reply);
        else
            op.onSoap("OperateSWSC", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
        ASSERT_TRUE(tapAndSettle(*header.collectionBtn()));
        EXPECT_EQ(elementOf(requests("OperateSWSC").back(), "SFSC"), "false");
        EXPECT_EQ(header.isCollectedOrNot(), c.changed);
        // Works as a running total because only the last case changes anything; a failure that
        // told the list would show at once.
        EXPECT_EQ(list.told, c.changed ? 1 : 0);
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_TRUE(shows(header.collectionBtn()->backgroundImageForState(pf::ControlState::Normal),
                          c.changed ? "allreadyCollectRecipes" : "recipes_collect"));
    }
    // Uncollecting: the next tap asks to remove it.
    op.onSoap("OperateSWSC", statusReply("OperateSWSC", 0));
    ASSERT_TRUE(tapAndSettle(*header.collectionBtn()));
    EXPECT_EQ(elementOf(requests("OperateSWSC").back(), "SFSC"), "true");
    EXPECT_EQ(lastToast(), "取消收藏成功");
    EXPECT_FALSE(header.isCollectedOrNot());
    // Removing tells the list as well: once for collecting, once for uncollecting.
    EXPECT_EQ(list.told, 2);
}

TEST_F(RecipesDetailViewControllerTest, ACollectTapWhileTheRequestIsOutIsIgnored) {
    signIn();
    op.onSoap("GetSPXXDetail", recipeReply(""));
    pf::test::ReplyGate gate;
    // The answer is kept back until release(), so the second tap meets a request that is still
    // out.
    op.onSoap("OperateSWSC", gate.hold({statusReply("OperateSWSC", 0)}));
    auto page = openRecipe();
    ASSERT_TRUE(tap(*page->topView()->collectionBtn()));
    ASSERT_TRUE(tap(*page->topView()->collectionBtn()));
    gate.release();
    settle();
    // The result is not checked here because the flag is asserted below. The count is read only
    // after the answer has been handled, when a second request would have shown up.
    waitFor([&] { return page->topView()->isCollectedOrNot(); });
    settle();
    EXPECT_EQ(requests("OperateSWSC").size(), 1u);
    EXPECT_TRUE(page->topView()->isCollectedOrNot());
    // Once the answer is in, taps count again: the third tap sends the second request, now with
    // SFSC true.
    ASSERT_TRUE(tapAndSettle(*page->topView()->collectionBtn()));
    waitFor([&] { return requests("OperateSWSC").size() == 2; });
    EXPECT_EQ(elementOf(requests("OperateSWSC").back(), "SFSC"), "true");
}

// Follows an ingredient to its own page. The second of two rows is tapped, so a page that took the
// first record regardless would be caught by the number SC0501.
TEST_F(RecipesDetailViewControllerTest, AnIngredientRowOpensItsFoodMaterial) {
    op.onSoap("GetSPXXDetail", recipeReply("", material("SC0101", "西红柿") + material("SC0501", "鸡蛋")));
    op.onSoap("GetSCXXDetail", materialReply(""));
    auto page = openRecipe();
    auto* name = findByText(*page->materialView(), "鸡蛋");
    ASSERT_NE(name, nullptr);
    // The text found is a label inside the row; its parent is what takes the tap.
    ASSERT_TRUE(tap(*name->superview()));
    drain();
    auto* opened = dynamic_cast<MaterialDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->identifier(), "SC0501");
    EXPECT_EQ(opened->nameStr(), "鸡蛋");
    // A material reached through a recipe has no collected list behind it, so there is nobody to
    // tell when it is collected.
    EXPECT_EQ(opened->collectDelegate(), nullptr);
    // The row shows the food's efficacy on one paragraph.
    EXPECT_NE(findByText(*page->materialView(), "生津止渴 健胃消食", false), nullptr);
}

TEST_F(RecipesDetailViewControllerTest, SharingOpensTheSheetOnlyForASuccessWithALink) {
    auto kit = pf::InProcessShareKit::installed();
    op.onSoap("GetSPXXDetail", recipeReply(""));
    auto page = openRecipe();
    op.onSoap("Share", shareReply(0, "http://127.0.0.1:1/share/SP0101"));
    ASSERT_TRUE(tapAndSettle(*page->shareButton()));
    ASSERT_EQ(kit->sheets().size(), 1u);
    const auto sheet = kit->sheets().back();
    // The link is joined to the share words with a comma, while the recipe's name goes separately
    // as the title.
    EXPECT_EQ(sheet.text, "推荐一道菜,http://127.0.0.1:1/share/SP0101");
    EXPECT_EQ(sheet.defaults.title, "番茄炒蛋");
    EXPECT_EQ(sheet.targets, dietShareTargets());
    const auto sent = requests("Share").back();
    EXPECT_EQ(elementOf(sent, "type"), "SPShare");
    EXPECT_EQ(elementOf(sent, "SWBH"), "SP0101");
    EXPECT_EQ(elementOf(sent, "Date"), "");

    // Each reply lacks one of the two conditions: the first has a link but a refusing status, the
    // second succeeds with an empty link. The count stays at the one sheet opened before, and the
    // button must take taps again or sharing could not be retried.
    for (const std::string& reply : {shareReply(1, "http://127.0.0.1:1/x"), shareReply(0, "")}) {
        op.onSoap("Share", reply);
        ASSERT_TRUE(tapAndSettle(*page->shareButton()));
        EXPECT_EQ(kit->sheets().size(), 1u);
        EXPECT_TRUE(page->shareButton()->isUserInteractionEnabled());
    }
    // With no answer the user gets the network message, and here too the button has to be usable
    // again.
    op.onSoap("Share", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
    ASSERT_TRUE(tapAndSettle(*page->shareButton()));
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_TRUE(page->shareButton()->isUserInteractionEnabled());
}

}  // namespace
