// A hospital report's conclusion links and buttons open the other features' real screens:
// the encyclopedia's abnormality interpretation, the diet home and the doctors list.
#include "consultation/ExpertAListVC.h"
#include "diet/HomeViewController.h"
#include "encyclopedia/JiBingViewController.h"
#include "platform/ui/WebView.h"
#include "tests/reports/reading/ReadingFixtures.h"
#include "tests/reports/reading/ReadingScreensFixture.h"

using namespace pf::test;
using namespace readingtest;

namespace {

// Opens a stored hospital report and leaves it three ways, by a link in its web view and by two
// buttons. Each screen is checked for what the report handed over, and going back puts the report
// on top again for the next tap.
class ReportConclusionLinksTest : public HospitalReportTest {};

TEST_F(ReportConclusionLinksTest, TheLinksAndButtonsOpenTheEncyclopediasDietsAndDoctorsScreens) {
    // Stored under the row's own three numbers, and before open(), so the page has its detail when
    // it appears.
    HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(kHospitalReport, row.YYBH(), row.BGBH(), row.HYBH());
    open();
    drain();
    auto* web = findFirst<pf::WebView>(window());
    ASSERT_NE(web, nullptr);
    // False means the web view does not follow the link itself; the page opens a screen with the
    // full address instead.
    EXPECT_FALSE(web->simulateLinkTap("http://api.example/api/Sick/SickDetail?YYBH=85&JBBH=7055"));
    drain();
    auto* abnormality = dynamic_cast<JiBingViewController*>(visibleController(window()));
    ASSERT_NE(abnormality, nullptr);
    EXPECT_EQ(abnormality->currentTitle(), "体检异常解读");
    EXPECT_EQ(abnormality->jibingRequest().url, "http://api.example/api/Sick/SickDetail?YYBH=85&JBBH=7055");
    EXPECT_EQ(abnormality->getDoctorArray(), (std::vector<std::string>{"全科", ""}));
    ASSERT_TRUE(goBack(window()));

    ASSERT_TRUE(tapSummaryButton("从饮食开始改善"));
    auto* diet = dynamic_cast<HomeViewController*>(visibleController(window()));
    ASSERT_NE(diet, nullptr);
    EXPECT_EQ(diet->contentOffsetX(), 0);
    ASSERT_TRUE(goBack(window()));
    ASSERT_TRUE(tap(*findByText(window(), "找医生")));
    drain();
    auto* doctors = dynamic_cast<ExpertAListVC*>(visibleController(window()));
    ASSERT_NE(doctors, nullptr);
    EXPECT_EQ(doctors->BHType(), 6);
    // Here the second entry is a name, where the link above left it empty.
    EXPECT_EQ(doctors->reportDetailArray(), (std::vector<std::string>{"全科", "李明"}));
    EXPECT_EQ(doctors->YYBH(), "1001");
}

}  // namespace
