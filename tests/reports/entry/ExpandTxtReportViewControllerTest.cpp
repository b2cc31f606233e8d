/*
 * Drives the typed report entry screen through its real views, against SOAP replies set up in the
 * test fixture. The screen asks for a template, builds one chip for each category, opens a
 * category as a table of item rows, and gathers what is typed into one set of entered items, which
 * it hands to the details screen. The helpers open the screen, a category or a search and let
 * pending work run before returning, so a check after them sees a settled screen. The tests follow
 * values from row to chip mark to entered items, then cover search, leaving, editing a saved
 * report and template failures.
 */
#include "reports/entry/ExpandTxtReportViewController.h"

#include "platform/core/RunLoop.h"
#include "platform/sdk/Analytics.h"
#include "reports/entry/EnteringInfoViewController.h"
#include "doors/ReadingDoors.h"
#include "tests/reports/entry/EntryTestSupport.h"

using namespace pf::test;
using namespace entrytest;

namespace {

// The helpers return whether their taps and typing worked, and the tests wrap them in ASSERT_TRUE,
// so a missed tap ends the test there and not at some later, puzzling check.
class ExpandTxtReportViewControllerTest : public EntryTest {
protected:
    // Shows the screen over a plain root controller, so that there is something to go back to. The
    // category view is built only once the template reply has been handled, hence the wait. The
    // result is a reference: it is valid as long as the navigation stack keeps the screen.
    ExpandTxtReportViewController& open(std::shared_ptr<PersonInfo> person = nullptr) {
        auto screen = std::make_shared<ExpandTxtReportViewController>();
        screen->setPerson(std::move(person));
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        EXPECT_TRUE(waitFor([&] { return screen->chooseCategoryView() != nullptr; }));
        drain();
        return *screen;
    }
    std::string title(ExpandTxtReportViewController& s) { return s.titleLbl()->text(); }
    // Taps the chip of a category.
    bool openCategory(ExpandTxtReportViewController& s, const std::string& name) {
        // chip(i) gives null past the last chip, which ends the loop without a count of categories
        // being needed.
        for (std::size_t i = 0; s.chip(i); ++i) {
            if (findByText(*s.chip(i), name)) {
                bool reached = tap(*s.chip(i));
                drain();
                return reached;
            }
        }
        return false;
    }
    // An empty text skips the typing but still presses return, so that a search for nothing can be
    // tried as well.
    bool search(ExpandTxtReportViewController& s, const std::string& text) {
        if (!tap(*s.searchField())) return false;
        if (!text.empty() && !type(*s.searchField(), text)) return false;
        pressReturn(*s.searchField());
        drain();
        return true;
    }
};

TEST_F(ExpandTxtReportViewControllerTest, ChipsInRowsOfThreeOpenTheirItemsAndTurnRedOnlyForRealChanges) {
    auto& s = open(holder);
    // The template request carries the account as HYBH and the constant 1.1 as BBH.
    EXPECT_EQ(op.sent("GetReportRecdTemplete", "HYBH"), entrytest::kAccount);
    EXPECT_EQ(op.sent("GetReportRecdTemplete", "BBH"), "1.1");
    auto analytics = pf::InProcessAnalytics::installed();
    ASSERT_TRUE(analytics);
    // Four categories: two rows of chips, 2 × 40 + 80 high.
    EXPECT_EQ(s.chooseCategoryView()->frame().height(), 160);
    // The fourth chip starts the second row: 80 points above the chips plus one row of 40 gives
    // 120.
    EXPECT_EQ(s.chip(3)->frame().minY(), 120);
    EXPECT_EQ(s.chip(4), nullptr);
    auto grid = shoot("typed-entry-grid");

    ASSERT_TRUE(openCategory(s, "一般检查"));
    // Opening a category puts its name in the title, hides the chips and lists its own rows: 红细胞计数
    // belongs to 血常规 and must not be found here.
    EXPECT_EQ(title(s), "一般检查");
    EXPECT_TRUE(s.chooseCategoryView()->isHidden());
    EXPECT_NE(row("收缩压"), nullptr);
    EXPECT_EQ(row("红细胞计数"), nullptr);
    // Typing a value and clearing it again counts nothing: the chip is not marked.
    ASSERT_TRUE(enter("收缩压", "150"));
    EXPECT_EQ(row("收缩压")->arrowName(), "ic_up");
    ASSERT_TRUE(enter("收缩压", ""));
    // This button leads from the items back to the chips, where the marks can be checked.
    ASSERT_TRUE(tapButton("填写更多"));
    EXPECT_EQ(title(s), "录报告");
    EXPECT_FALSE(s.chip(0)->isMarked());
    // The cleared value must also be gone from the entered items. An entry left with an empty
    // value would pass the chip check and fail here.
    EXPECT_TRUE(s.inputDataDict().empty());

    ASSERT_TRUE(openCategory(s, "一般检查"));
    // While a row edits, the table ends 246 points above the foot of the screen.
    const double full = s.tableView()->frame().height();
    ASSERT_TRUE(tap(*row("收缩压")->inputTextField()));
    EXPECT_EQ(s.tableView()->frame().height(), full - ExpandTxtReportViewController::kTableLift);
    // Return ends the editing, and the table must then get back the 246 points it gave up.
    pressReturn(*row("收缩压")->inputTextField());
    EXPECT_EQ(s.tableView()->frame().height(), full);
    ASSERT_TRUE(enter("收缩压", "150"));
    auto items = shoot("typed-entry-items");
    // Back from the items returns to the chips, never leaves.
    ASSERT_TRUE(tap(*s.leftBarButton()));
    drain();
    EXPECT_EQ(title(s), "录报告");
    EXPECT_TRUE(s.chip(0)->isMarked());
    EXPECT_FALSE(s.chip(1)->isMarked());
    // The last name in the stack is the screen on top, so the left button has changed what this
    // screen shows without popping it.
    EXPECT_EQ(navigationStackClassNames(window()).back(), "ExpandTxtReportViewController");
}

TEST_F(ExpandTxtReportViewControllerTest, SearchTriesEachCategoryByNameThenByItsItems) {
    auto& s = open();
    // 血脂 and 尿蛋白 open categories of other names, so they are found through the items; 血常规 is found
    // by its own name. The empty text and 肝功能 find nothing and must give the toast.
    struct Case {
        const char* text;
        const char* opens;  // "" when nothing is found
    } cases[] = {{"血脂", "一般检查"}, {"尿蛋白", "尿常规"}, {"血常规", "血常规"}, {"", ""}, {"肝功能", ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(search(s, c.text)) << c.text;
        if (*c.opens) {
            EXPECT_EQ(title(s), c.opens) << c.text;
            // The next search starts from the chips, so a case that opened a category goes back
            // first. A case that found nothing never left them.
            ASSERT_TRUE(tapButton("填写更多"));
        } else {
            EXPECT_EQ(lastToast(), "没有搜索到该项目") << c.text;
            EXPECT_EQ(title(s), "录报告");
        }
    }
    // Opening by search resets the change count of the category typed in before.
    ASSERT_TRUE(openCategory(s, "血常规"));
    ASSERT_TRUE(enter("红细胞计数", "3.9"));
    ASSERT_TRUE(tapButton("填写更多"));
    ASSERT_TRUE(search(s, "总胆固醇"));
    ASSERT_TRUE(tapButton("填写更多"));
    // The value typed in 血常规 keeps its mark although the search has opened another category since.
    // A count carried over would mark that other category too, where nothing was typed.
    EXPECT_TRUE(s.chip(1)->isMarked());
    EXPECT_FALSE(s.chip(3)->isMarked());
}

TEST_F(ExpandTxtReportViewControllerTest, EveryDataKindReportsItsValue) {
    auto& s = open();
    ASSERT_TRUE(openCategory(s, "血常规"));
    ASSERT_TRUE(enter("红细胞计数", "3.9"));
    // A value of 3.9 turns this item's arrow down, as 150 turned the one of 收缩压 up in the first
    // test.
    EXPECT_EQ(row("红细胞计数")->arrowName(), "ic_down");
    // The list kind: its pick list replaces the keyboard 0.3 seconds after the load.
    advance(0.3);
    drain();
    SingleExcelView* blood = row("血型");
    ASSERT_NE(blood, nullptr);
    ASSERT_TRUE(tap(*blood->selectTextField()));
    drain();
    // The pick list sits in the keyboard's view, not in the screen's, and needs a layout pass
    // before its rows can be tapped. Section 0, row 2 is the third choice, AB型.
    window().layoutIfNeeded();
    ASSERT_TRUE(selectRow(*findFirst<pf::TableView>(*window().keyboardView()), {0, 2}));
    drain();
    EXPECT_EQ(blood->selectTextField()->text(), "AB型");
    ASSERT_TRUE(tapButton("填写更多"));
    ASSERT_TRUE(openCategory(s, "尿常规"));
    SingleExcelView* urine = row("尿蛋白");
    ASSERT_NE(urine, nullptr);
    EXPECT_EQ(urine->positiveButton()->titleForState(pf::ControlState::Normal), "阳性");
    ASSERT_TRUE(tap(*urine->positiveButton()));
    EXPECT_TRUE(urine->positiveButton()->isSelected());
    auto choices = shoot("typed-entry-choices");
    ASSERT_TRUE(tap(*urine->positiveButton()));  // a second tap takes the choice back
    EXPECT_FALSE(urine->positiveButton()->isSelected());
    // Item 301 is 尿蛋白. Taking the choice back removes its entry, so find gives null and not an
    // item with an empty value.
    EXPECT_EQ(s.inputDataDict().find("301"), nullptr);
    ASSERT_TRUE(tap(*urine->negativeButton()));
    EXPECT_TRUE(urine->negativeButton()->isSelected());
    ASSERT_TRUE(tapButton("填写更多"));

    // The set spans the categories: 202 and 205 come from 血常规, 301 from 尿常规. A typed, a picked and
    // a tapped value all end up as text in JGZ.
    const EnteredItems& entered = s.inputDataDict();
    ASSERT_EQ(entered.size(), 3u);
    EXPECT_EQ(entered.find("202")->JGZ, "3.9");
    EXPECT_EQ(entered.find("205")->JGZ, "AB型");
    EXPECT_EQ(entered.find("301")->JGZ, "阴性");
    EXPECT_EQ(entered.find("301")->XMMC, "尿蛋白");
}

TEST_F(ExpandTxtReportViewControllerTest, NextNeedsAValueAndBackAsksBeforeDroppingThem) {
    auto& s = open(holder);
    ASSERT_TRUE(openCategory(s, "一般检查"));
    // With nothing entered, the next step is refused with a toast and the screen stays on top.
    ASSERT_TRUE(tapButton("下一步"));
    EXPECT_EQ(lastToast(), "您还没有填入任何信息");
    EXPECT_EQ(navigationStackClassNames(window()).back(), "ExpandTxtReportViewController");
    ASSERT_TRUE(enter("身高", "165"));
    // Two taps are needed: the first goes from the items to the chips, the second tries to leave
    // the screen and brings up the question.
    ASSERT_TRUE(tap(*s.leftBarButton()));
    drain();
    ASSERT_TRUE(tap(*s.leftBarButton()));
    drain();
    EXPECT_EQ(dialogMessage(), "要保存填写的内容吗");
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"继续退出", "保存"}));
    ASSERT_TRUE(tapDialogButton("保存"));
    // Choosing to save leads on to the details screen, which gets the same person object and the
    // entered items; 101 is 身高.
    auto* details = dynamic_cast<EnteringInfoViewController*>(visibleController(window()));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->person(), holder);
    EXPECT_EQ(details->dataSource().find("101")->JGZ, "165");
    // Coming back from the details keeps the entered value, so leaving asks again. This time the
    // values are dropped and just the root remains, a stack of one.
    ASSERT_TRUE(goBack(window()));
    ASSERT_TRUE(tap(*s.leftBarButton()));
    drain();
    ASSERT_TRUE(tapDialogButton("继续退出"));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
}

TEST_F(ExpandTxtReportViewControllerTest, EditingSendsEverySavedItemAgainButThoseCleared) {
    auto report = std::make_shared<PersonPhysicalReportInfo>();
    report->setReportId(std::string("NL300"));
    report->setPerson(holder);
    report->setReportType(1);
    report->setPhysicalDate(std::string("2026-10-08"));
    // Each saved item is filed under its own XMBH, and its FLMC names the category whose chip has
    // to be marked.
    pf::Dict saved{
        {"202", pf::Value(pf::Dict{{"XMBH", "202"}, {"XMMC", "红细胞计数"}, {"JGZ", "3.9"}, {"FLMC", "血常规"}})},
        {"301", pf::Value(pf::Dict{{"XMBH", "301"}, {"XMMC", "尿蛋白"}, {"JGZ", "阳性"}, {"FLMC", "尿常规"}})}};
    auto screen = std::make_shared<ExpandTxtReportViewController>();
    // The old report and its items are set before the screen is shown, because the chips must be
    // marked as soon as they exist.
    screen->setOldReportInfo(report);
    screen->setOldDataSource(EnteredItems::fromDict(saved));
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    ASSERT_TRUE(waitFor([&] { return screen->chooseCategoryView() != nullptr; }));
    auto& s = *screen;
    // The categories holding saved items are red from the start.
    EXPECT_FALSE(s.chip(0)->isMarked());
    EXPECT_TRUE(s.chip(1)->isMarked());
    EXPECT_TRUE(s.chip(2)->isMarked());
    ASSERT_TRUE(openCategory(s, "血常规"));
    EXPECT_EQ(row("红细胞计数")->inputTextField()->text(), "3.9");
    EXPECT_EQ(row("红细胞计数")->arrowName(), "ic_down");
    ASSERT_TRUE(enter("红细胞计数", ""));
    ASSERT_TRUE(tapButton("下一步"));
    auto* details = dynamic_cast<EnteringInfoViewController*>(visibleController(window()));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->oldReportInfo(), report);
    // Item 301 was never touched here and is still sent, while the cleared 202 is left out.
    // Sending just the changes would lose 301.
    EXPECT_EQ(details->dataSource().keys(), (std::vector<std::string>{"301"}));
    // The old report turns the save into an update under its own number, NL300.
    EXPECT_EQ(details->reportType(), "Update");
    EXPECT_EQ(details->TJPH(), "NL300");
}

// Every failure of the template is told; a reply that cannot be read (an empty body, an
// empty result, one cut off) leaves the search field alone on the card.
TEST_F(ExpandTxtReportViewControllerTest, TemplateFailuresAreToldAndLeaveAnEmptyScreen) {
    // A complete reply, kept so that one case can send its first half.
    const std::string whole = soapReply("GetReportRecdTemplete", statusBlock(0, "成功"));
    struct Case {
        std::string reply;
        int status;
        std::string toast;
        bool searchOnly = false;
    } cases[] = {
        {"", 500, "网络不给力"},
        {soapReply("GetReportRecdTemplete", statusBlock(-1, "登录已失效")), 200, "登录已失效"},
        {soapReply("GetReportRecdTemplete", statusBlock(2, "模板维护中")), 200, "模板维护中"},
        {"", 200, "网络不给力", true},
        {soapReply("GetReportRecdTemplete", ""), 200, "网络不给力", true},
        {whole.substr(0, whole.size() / 2), 200, "网络不给力", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.substr(0, 60));
        op.onSoap("GetReportRecdTemplete", c.reply, c.status);
        auto screen = std::make_shared<ExpandTxtReportViewController>();
        // Several cases share one toast text, so the last toast alone could be left over from the
        // case before. The count must grow by exactly one.
        const std::size_t toasts = toastTexts().size();
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        // The category view cannot be waited for as in open(), since some cases never build it.
        // The request having gone out and the progress display being gone mark the end of loading.
        ASSERT_TRUE(waitFor([&] {
            auto hud = hudState(*screen->view());
            return !op.requestsFor("GetReportRecdTemplete").empty() && (!hud || !hud->showing);
        }));
        drain();
        EXPECT_EQ(toastTexts().size(), toasts + 1);
        EXPECT_EQ(lastToast(), c.toast);
        // A server error or a refusal builds no category view at all; an unreadable reply builds
        // it without a single chip.
        EXPECT_EQ(screen->chooseCategoryView() != nullptr, c.searchOnly);
        if (c.searchOnly) {
            EXPECT_EQ(screen->chip(0), nullptr);
        }
        // Nothing was entered, so the left button leaves at once, without a question.
        ASSERT_TRUE(tap(*screen->leftBarButton()));
        drain();
        EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
    }
}

}  // namespace
