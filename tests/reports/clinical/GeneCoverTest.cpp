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
    ASSERT_TRUE(tapButton(PageViewController::kOpenTitle));
    drain();
    auto* report = dynamic_cast<GeneticPEViewController*>(stack->topViewController().get());
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->infoDict().empty());
}

}  // namespace
