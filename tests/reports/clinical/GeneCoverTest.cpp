// The gene report's cover: its four labels stay with its view, and 查看报告 opens the
// report's pages without a report row.
#include <gtest/gtest.h>

#include "reports/clinical/GeneticPEViewController.h"
#include "reports/clinical/gene/PageViewController.h"
#include "tests/reports/clinical/ClinicalTestSupport.h"

namespace {

using GeneCoverTest = clinicaltest::FinderTest;

TEST_F(GeneCoverTest, TheCoverHidesTheTabBarsAndOpensTheReportWithoutARow) {
    auto cover = std::make_shared<PageViewController>();
    open(cover);
    for (const auto& label : {cover->barCodeLabel(), cover->nameLabel(), cover->sexLabel(), cover->makeTimeLabel()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().empty());
    }
    EXPECT_TRUE(cover->hidesBottomBarWhenPushed() || cover->tabBarController() == nullptr);
    shoot("gene-cover");
    ASSERT_TRUE(tapButton("查看报告"));
    drain();
    auto* report = dynamic_cast<GeneticPEViewController*>(stack->topViewController().get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->reportRow(), GeneReportRow{});

    // The report draws its own bar and hides the stack's; back by its own control, the
    // cover has the stack's bar and its back arrow again.
    EXPECT_TRUE(stack->isNavigationBarHidden());
    ASSERT_TRUE(pf::driver::goBack(window()));
    drain();
    EXPECT_EQ(stack->topViewController().get(), cover.get());
    EXPECT_FALSE(stack->isNavigationBarHidden());
    EXPECT_TRUE(pf::test::isShown(stack->navigationBar()));
    EXPECT_NE(pf::driver::backControl(window()), nullptr);
}

}  // namespace
