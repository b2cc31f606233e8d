/*
 * Drives the sheet at the foot of the food detail pages, in which a member records a meal. A meal
 * button raises it, the date line opens a day wheel, and the record button sends one OperateSYJL
 * request with the meal, the day and the food. The tests that go through a page sign in and
 * register the detail reply before opening it, then read the sheet's position, labels and sent
 * fields. The last test uses a sheet without a page, to separate what the sheet does alone from
 * what its owner does for it.
 */
#include "tests/diet/DetailTestSupport.h"

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Window.h"

namespace {

using namespace diettest;

class RecordDietViewTest : public DetailTest {
protected:
    // Uses the same pattern as the date line and the SYRQ field, so the strings can be compared
    // directly.
    static std::string today() { return pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd"); }
    // The top edge tells the two states apart: 40 above the bottom of the screen when lowered, 200
    // when raised.
    double sheetTop(FoodDetailPage& page) { return page.recordDietView()->frame().y(); }
    // Opens the day wheel from the date line.
    pf::DatePicker& openWheel(RecordDietView& sheet) {
        // An ASSERT cannot stand here, because it returns nothing and this function returns a
        // value. The reference belongs to the sheet, and the wheel test goes on using it after
        // later openings.
        EXPECT_TRUE(tap(*sheet.dateField()));
        drain();
        return *sheet.picker();
    }
};

TEST_F(RecordDietViewTest, MealButtonsRaiseTheSheetAndTheLastChosenMealIsSavedForTheDayShown) {
    signIn();
    op.onSoap("GetSPXXDetail", recipeReply(""));
    op.onSoap("OperateSYJL", statusReply("OperateSYJL", 0));
    auto page = openRecipe();
    auto& sheet = *page->recordDietView();
    EXPECT_EQ(sheetTop(*page), screenHeight() - 40);
    EXPECT_EQ(sheet.nameLabel()->text(), "食物：番茄炒蛋");
    EXPECT_EQ(sheet.dateLabel()->text(), "日期：" + today());
    const pf::Color grey = pf::Color::rgb(239, 239, 239);
    // The text is found on the title label, while the tap and the tag belong to the button around
    // it, hence the superview.
    ASSERT_TRUE(tap(*findByText(sheet, "早餐")->superview()));
    EXPECT_EQ(sheetTop(*page), screenHeight() - 200);
    ASSERT_TRUE(tap(*findByText(sheet, "加餐")->superview()));
    // Position, tag and code run in step: the button at index 3 has tag 204 and sends meal 4.
    EXPECT_EQ(page->recondWhichMeal(), 4);
    EXPECT_EQ(sheet.mealButton(3)->tag(), 204);
    EXPECT_EQ(sheet.mealButton(3)->backgroundColor(), grey);
    EXPECT_EQ(sheet.mealButton(0)->backgroundColor(), pf::Color::whiteColor());
    shoot("RecordDietView-raised");
    // Cancel lowers the sheet and keeps the meal.
    ASSERT_TRUE(tap(*sheet.cancelButton()));
    EXPECT_EQ(sheetTop(*page), screenHeight() - 40);
    EXPECT_EQ(sheet.mealButton(3)->backgroundColor(), grey);
    // Two more choices follow the cancel, and only the second, 加餐, may reach the request.
    ASSERT_TRUE(tap(*findByText(sheet, "晚餐")->superview()));
    ASSERT_TRUE(tap(*findByText(sheet, "加餐")->superview()));
    ASSERT_TRUE(tapAndSettle(*sheet.recordButton()));
    const auto sent = requests("OperateSYJL").back();
    EXPECT_EQ(elementOf(sent, "CB"), "4");
    EXPECT_EQ(elementOf(sent, "SYRQ"), today());
    EXPECT_EQ(elementOf(sent, "FLDH"), "1");
    EXPECT_EQ(elementOf(sent, "SWBH"), "SP0101");
    EXPECT_EQ(elementOf(sent, "HYBH"), "HY1");
    EXPECT_EQ(lastToast(), "保存成功");
    // A successful save lowers the sheet as cancel does, but it also clears the choice, so all
    // four buttons are white again.
    EXPECT_EQ(sheetTop(*page), screenHeight() - 40);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sheet.mealButton(i)->backgroundColor(), pf::Color::whiteColor()) << i;
}

// Opened from a material page, where FLDH is 2 and not the 1 of a recipe. The meal is tapped anew
// in each round, because a save clears it.
TEST_F(RecordDietViewTest, EachMealButtonSendsItsCode) {
    signIn();
    op.onSoap("GetSCXXDetail", materialReply(""));
    op.onSoap("OperateSYJL", statusReply("OperateSYJL", 0));
    auto page = openMaterial();
    auto& sheet = *page->recordDietView();
    const struct {
        const char* meal;
        int tag;
        const char* CB;
    } cases[] = {{"早餐", 201, "1"}, {"午餐", 202, "2"}, {"晚餐", 203, "3"}, {"加餐", 204, "4"}};
    for (const auto& c : cases) {
        auto* title = findByText(sheet, c.meal);
        ASSERT_NE(title, nullptr) << c.meal;
        EXPECT_EQ(title->superview()->tag(), c.tag);
        ASSERT_TRUE(tap(*title->superview()));
        ASSERT_TRUE(tapAndSettle(*sheet.recordButton()));
        EXPECT_EQ(elementOf(requests("OperateSYJL").back(), "CB"), c.CB) << c.meal;
        EXPECT_EQ(elementOf(requests("OperateSYJL").back(), "FLDH"), "2") << c.meal;
    }
}

TEST_F(RecordDietViewTest, OnlyAnExplicitSuccessSaysSaved) {
    signIn();
    op.onSoap("GetSPXXDetail", recipeReply(""));
    auto page = openRecipe();
    auto& sheet = *page->recordDietView();
    // An empty reply stands for a server that never answers. A missing status gives the same
    // message as that silence, and a refusal shows a text of its own.
    const struct {
        const char* what;
        std::optional<std::string> reply;
        const char* toast;
    } cases[] = {
        {"saved", statusReply("OperateSYJL", 0), "保存成功"},
        {"no status", statusReply("OperateSYJL", std::nullopt), "网络不给力"},
        {"refused", statusReply("OperateSYJL", 1), "结果"},
        {"no answer", std::nullopt, "网络不给力"},
    };
    for (const auto& c : cases) {
        pf::Toast::resetForTesting();
        if (c.reply)
            op.onSoap("OperateSYJL", *c.reply);
        else
            op.onSoap("OperateSYJL", [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> { return std::nullopt; });
        ASSERT_TRUE(tap(*findByText(sheet, "午餐")->superview()));
        ASSERT_TRUE(tapAndSettle(*sheet.recordButton()));
        EXPECT_EQ(lastToast(), c.toast) << c.what;
    }
}

TEST_F(RecordDietViewTest, TheDayWheelRunsFrom1900ToTodayCancelKeepsTheDayAndDoneTakesIt) {
    signIn();
    op.onSoap("GetSPXXDetail", recipeReply(""));
    op.onSoap("OperateSYJL", statusReply("OperateSYJL", 0));
    auto page = openRecipe();
    auto& sheet = *page->recordDietView();
    ASSERT_TRUE(tap(*findByText(sheet, "早餐")->superview()));
    auto& picker = openWheel(sheet);
    EXPECT_EQ(picker.datePickerMode(), pf::DatePickerMode::Date);
    EXPECT_EQ(pf::DateFormatter::formatDate(*picker.minimumDate(), "yyyy-MM-dd"), "1900-01-01");
    EXPECT_EQ(pf::DateFormatter::formatDate(*picker.maximumDate(), "yyyy-MM-dd"), today());
    ASSERT_NE(window().keyboardView(), nullptr);
    shoot("RecordDietView-day-wheel");

    ASSERT_TRUE(turnWheelTo(picker.wheels(), 0, "2015年"));
    ASSERT_TRUE(tapButton("取消"));
    // Turning the wheel alone changes nothing on the sheet. Its day and its label move only with
    // 完成.
    EXPECT_EQ(sheet.dateStr(), today());
    EXPECT_EQ(sheet.dateLabel()->text(), "日期：" + today());
    EXPECT_FALSE(sheet.dateField()->isFirstResponder());

    openWheel(sheet);
    ASSERT_TRUE(turnWheelTo(picker.wheels(), 0, "2015年"));
    // Only the year is set by the test. The rest of the day is read from the picker, since it
    // depends on the current date.
    const std::string chosen = pf::DateFormatter::formatDate(picker.date(), "yyyy-MM-dd");
    EXPECT_EQ(chosen.substr(0, 4), "2015");
    ASSERT_TRUE(tapButton("完成"));
    EXPECT_EQ(sheet.dateStr(), chosen);
    EXPECT_EQ(sheet.dateLabel()->text(), "日期：" + chosen);
    // Past today the wheel turns back: no later day can be chosen.
    openWheel(sheet);
    // Holds as long as today() lies before 2017, because today is the wheel's upper limit.
    EXPECT_FALSE(turnWheelTo(picker.wheels(), 0, "2017年"));
    ASSERT_TRUE(tapButton("完成"));

    ASSERT_TRUE(tapAndSettle(*sheet.recordButton()));
    // Compared with the sheet's own day, whatever the wheel settled on. The meal chosen before the
    // wheel was opened must still be there as 1.
    EXPECT_EQ(elementOf(requests("OperateSYJL").back(), "SYRQ"), sheet.dateStr());
    EXPECT_EQ(elementOf(requests("OperateSYJL").back(), "CB"), "1");
}

TEST_F(RecordDietViewTest, ASheetWithoutOwnerReportsNothing) {
    auto sheet = std::make_shared<RecordDietView>();
    sheet->setFrame(pf::Rect(0, 0, 320, 200));
    auto root = std::make_shared<pf::ViewController>();
    showAsRoot(root, true);
    root->view()->addSubview(sheet);
    // Builds the labels and buttons, so it has to come before the lookups below.
    sheet->createViewWithName("番茄炒蛋");
    EXPECT_TRUE(tap(*findByText(*sheet, "早餐")->superview()));
    EXPECT_TRUE(tap(*sheet->recordButton()));
    EXPECT_TRUE(tap(*sheet->cancelButton()));
    // The sheet does not move by itself. Raising and lowering it is left to the owner, and without
    // one the taps must do no harm.
    EXPECT_EQ(sheet->frame().y(), 0);
}

}  // namespace
