// The entry screens are titled as the member reads them.
#include "reports/entry/EnteringInfoViewController.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "reports/entry/ExpandTxtReportViewController.h"
#include "tests/reports/entry/EntryTestSupport.h"

using namespace pf::test;
using namespace entrytest;

namespace {

// Adds nothing to EntryTest; it only gives these tests a suite name of their own.
class EntryScreenTitlesTest : public EntryTest {};

TEST_F(EntryScreenTitlesTest, TheTypedEntryBeforeACategoryIsOpened) {
    auto screen = std::make_shared<ExpandTxtReportViewController>();
    screen->setPerson(holder);
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    // The category view is built after the screen is shown, from the template reply queued in
    // SetUp, so the title is looked up once that view exists.
    ASSERT_TRUE(waitFor([&] { return screen->chooseCategoryView() != nullptr; }));
    drain();
    EXPECT_NE(findByText(window(), "录报告"), nullptr);
}

TEST_F(EntryScreenTitlesTest, TheReportsDetailsBeforeItIsSaved) {
    // EntryTest queues no reply for this method, so the test has to do it before the screen opens.
    op.onSoap("GetReportDetial", soapReply("GetReportDetial", statusBlock(0, "成功") + "<modelList></modelList>"));
    auto screen = std::make_shared<EnteringInfoViewController>();
    // One item without unit, bounds or kind is enough here, as only the title is checked.
    screen->setDataSource(EnteredItems::fromDict(
        pf::Dict{{"202", pf::Value(pf::Dict{{"FLBH", "02"}, {"XMBH", "202"}, {"XMMC", "红细胞计数"}, {"JGZ", "3.9"}})}}));
    screen->setPerson(holder);
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    advance(ExpandReportHeadView::kPickerDelay);
    drain();
    EXPECT_NE(findByText(window(), "报告信息"), nullptr);
}

}  // namespace
