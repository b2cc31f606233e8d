/*
 * Fills the local report table with five rows and checks which of them the comparison picker
 * offers, how cards are marked and what its button answers. The rows and the account key are
 * stored before a picker is created, and `setBGLX` is called before it is pushed, so that the
 * choice of rows is settled when it appears. Card marks are read from the cells, while
 * `choiceFlags` gives the picker's own record of the same choice.
 */
#include "reports/reading/BGCollectionViewController.h"

#include "platform/ui/CollectionView.h"
#include "records/HandleHRSQL.h"
#include "screens/CAReportCollectionViewCell.h"
#include "tests/reports/reading/ReadingTestSupport.h"

using namespace pf::test;
using namespace readingtest;

namespace {

class BGCollectionViewControllerTest : public ReadingTest {
protected:
    void SetUp() override {
        ReadingTest::SetUp();
        pf::UserDefaults::standard().setObject(pf::Value("HY10086"), "SQL__LOCAL_HYBH");
        // A null kind and an empty one both belong to the "(null)" group, so with this account
        // three rows qualify. The other two differ in one respect each: kind or account.
        const struct { const char* account; const char* number; const char* date; const char* kind; const char* cover; } rows[] = {
            {"HY10086", "TJ2024001", "2024-10-12", nullptr, "(null)"},
            {"HY10086", "TJ2025001", "2025-11-03", "", nullptr},
            {"HY10086", "TJ2026001", "2026-11-20", nullptr, nullptr},
            {"HY10086", "NL2026009", "2026-06-01", "体检报告", nullptr},  // typed in: another kind
            {"HY20000", "TJ2026777", "2026-01-01", nullptr, nullptr},   // another account
        };
        for (const auto& r : rows) {
            HRInfo row;
            row.setHYBH(std::string(r.account));
            row.setYYBH(std::string("1001"));
            row.setBGBH(std::string(r.number));
            row.setTJRQ(std::string(r.date));
            row.setYYMC(std::string("悠衡健康体检中心"));
            row.setXM(std::string("张伟"));
            row.setXB(std::string("男"));
            // Null entries skip the setter, leaving the field unset; building a `std::string` from
            // a null pointer is undefined.
            if (r.kind) row.setYLZD4(std::string(r.kind));
            if (r.cover) row.setFMDZ(std::string(r.cover));
            HandleHRSQL::HRSQLUpateWithHRInfo(row);
        }
    }
    // Reads the marks as displayed, one per item. An item without a cell counts as unmarked, so
    // the cards under test must be on screen.
    std::vector<bool> marks(pf::CollectionView& cv) {
        std::vector<bool> out;
        for (int i = 0; i < cv.numberOfItemsInSection(0); ++i) {
            auto cell = std::dynamic_pointer_cast<CAReportCollectionViewCell>(cv.cellForItemAtIndexPath(pf::IndexPath{0, i}));
            out.push_back(cell && !cell->barImageView()->isHidden());
        }
        return out;
    }
};

TEST_F(BGCollectionViewControllerTest, TheMemberChoosesAtLeastTwoExamReportsByTappingCards) {
    auto picker = std::make_shared<BGCollectionViewController>();
    picker->setBGLX("(null)");
    push(picker);
    auto& cv = *findFirst<pf::CollectionView>(window());
    ASSERT_EQ(cv.numberOfItemsInSection(0), 3);
    EXPECT_EQ(picker->reports()[0].BGBH(), "TJ2026001");  // newest first
    EXPECT_EQ(marks(cv), (std::vector<bool>{false, false, false}));
    EXPECT_NE(findByText(window(), "报告编号：TJ2026001"), nullptr);
    EXPECT_NE(findByText(window(), "体检日期：2024-10-12"), nullptr);

    ASSERT_TRUE(selectItem(cv, pf::IndexPath{0, 0}));
    // The button's text carries the count, so finding it also checks that one card is chosen. One
    // is too few, and a toast answers instead of a comparison.
    ASSERT_TRUE(tap(*findByText(window(), "对比分析（已选1份）")));
    EXPECT_EQ(visibleToastTexts(), (std::vector<std::string>{"请至少选择两份报告进行对比分析"}));
    ASSERT_TRUE(selectItem(cv, pf::IndexPath{0, 2}));
    EXPECT_EQ(marks(cv), (std::vector<bool>{true, false, true}));
    // These flags run opposite to the marks: false stands for a chosen report, so choosing items 0
    // and 2 gives false, true, false.
    EXPECT_EQ(picker->choiceFlags(), (std::vector<bool>{false, true, false}));
    advance(3);
    shoot("comparison-picker");
    ASSERT_TRUE(selectItem(cv, pf::IndexPath{0, 0}));  // taken back
    EXPECT_EQ(marks(cv), (std::vector<bool>{false, false, true}));
    ASSERT_TRUE(selectItem(cv, pf::IndexPath{0, 1}));
    ASSERT_TRUE(tap(*findByText(window(), "对比分析（已选2份）")));
    // Item 2 was chosen before item 1, yet 2025-11-03 comes first: the dates follow the order of
    // the grid, not of the taps.
    EXPECT_EQ(visibleToastTexts().back(), "已选择2份报告（2025-11-03、2024-10-12）");
}

TEST_F(BGCollectionViewControllerTest, AnotherKindOrNoAccountShowsItsOwnReports) {
    auto typed = std::make_shared<BGCollectionViewController>();
    typed->setBGLX("体检报告");
    push(typed);
    EXPECT_EQ(findFirst<pf::CollectionView>(window())->numberOfItemsInSection(0), 1);
    // The account is removed before the second picker is created, so it has nobody's reports to
    // list and shows the empty message.
    pf::UserDefaults::standard().removeObjectForKey("SQL__LOCAL_HYBH");
    auto none = std::make_shared<BGCollectionViewController>();
    none->setBGLX("(null)");
    push(none);
    EXPECT_NE(findByText(window(), "还没有可以对比的报告"), nullptr);
}

}  // namespace
