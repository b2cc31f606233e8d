// A walk through both reading pages against the demonstration reading service (a month of
// readings): open each page, type a reading, open each history; a picture of every stop.
#include <gtest/gtest.h>

#include "monitoring/BloodPressureViewController.h"
#include "monitoring/BloodSugarViewController.h"
#include "monitoring/DemoReadings.h"
#include "monitoring/HistoryRecordListVC.h"
#include "monitoring/BloodSugarHistoryDataVC.h"
#include "tests/monitoring/ReadingScreenSupport.h"

using namespace readingtest;
using namespace pf::test;

namespace {

// Fixture that answers the pages' requests from DemoReadings over the loopback server, so that
// pages, stores and uploads run together without a real service.
class ReadingDemoTest : public ReadingScreenTest {
protected:
    void SetUp() override {
        ReadingScreenTest::SetUp();
        useScreen(375, 667);
        // An empty optional means DemoReadings has no reply for that method, so the fallback
        // leaves the request unanswered here.
        server.setFallback([](const RecordedRequest& r) -> std::optional<LoopbackAnswer> {
            auto reply = DemoReadings::answer(methodOf(r), r.bodyText());
            if (!reply) return std::nullopt;
            return xmlAnswer(*reply);
        });
        member = std::make_shared<PersonInfo>();
        member->setName(std::string("王芳"));
        member->setPersonIconUrl(std::string("2"));
        show(std::make_shared<pf::ViewController>());
    }
    // Pushes a page for the shared member and returns it once its nine latest readings have
    // loaded. It uses EXPECT because gtest's ASSERT macros need a function returning void, so a
    // page that failed to load is still returned.
    template <class Page>
    std::shared_ptr<Page> openPage() {
        auto page = std::make_shared<Page>();
        page->setInfo(member);
        page->setCYBH("1002");
        page->setGXBH("2");
        nav->pushViewController(page, true);
        drain();
        EXPECT_TRUE(waitFor([&] { return page->lastNineArray().size() == 9; }));
        settle();
        // Moves the clock on by 1.5 seconds before the caller looks at or draws the page.
        advance(1.5);
        return page;
    }
    std::shared_ptr<PersonInfo> member;
};

// The steps build on each other: the pressure page is pushed over the sugar page left open by the
// first half, and each picture shows the state the step before it left.
TEST_F(ReadingDemoTest, AMonthOfReadingsOnBothPagesATypedReadingAndBothHistories) {
    auto sugarPage = openPage<BloodSugarViewController>();
    EXPECT_EQ(sugarStore().selectAllDataWithCYBH(std::string("1002")).size(), 59u);  // none later today
    render("demo-1-bloodsugar-page");

    sugarPage->handWritng();
    drain();
    // The cast is unchecked, so the drain above must already have brought the entry screen to the
    // front.
    auto& entry = static_cast<BloodSugarHandWritingViewController&>(*visibleController(window()));
    entry.showBloodPicker();
    // The whole-number wheel starts at 1, so row 5 is 6; row 8 of the tenths wheel is 8, which
    // gives the 6.8 expected on the page below.
    entry.picker().bloodSugarPicker()->spinToRow(5, 0);
    entry.picker().bloodSugarPicker()->spinToRow(8, 1);
    render("demo-2-bloodsugar-entry");
    entry.rightButtonClick();
    drain();
    ASSERT_TRUE(waitFor([&] { return requestsFor("XT_AddOrUpdate").size() == 1; }));
    settle();
    EXPECT_EQ(sugarPage->topView()->numLabel().text(), "6.8");
    // A reading typed in is stored with key "0"; another key shows that the service's answer to
    // the upload reached the store.
    EXPECT_NE(sugarStore().selectLastItemWithCYBH(std::string("1002")).keyID(), "0");
    render("demo-3-bloodsugar-after-entry");

    sugarPage->rightButtonClick();
    drain();
    auto& sugarHistory = static_cast<BloodSugarHistoryDataVC&>(*visibleController(window()));
    ASSERT_TRUE(waitFor([&] { return sugarHistory.tableView() != nullptr; }));
    drain();
    render("demo-4-bloodsugar-history");
    ASSERT_TRUE(tap(*sugarHistory.rightBarButton()));
    drain();
    render("demo-5-bloodsugar-trends");
    // Two steps back, from the trends to the history and from there to the sugar page.
    goBack(window());
    goBack(window());

    auto pressurePage = openPage<BloodPressureViewController>();
    EXPECT_NE(findByText(window(), "血压"), nullptr);
    render("demo-6-bloodpressure-page");
    pressurePage->handWritng();
    drain();
    auto& pressureEntry = static_cast<BloodPressureHandwritingViewController&>(*visibleController(window()));
    // Opening each picker fills its row with a starting value, which is enough for the save; no
    // wheel has to be turned.
    pressureEntry.showBloodPicker();
    pressureEntry.showHeartRatePicker();
    pressureEntry.rightButtonClick();
    drain();
    ASSERT_TRUE(waitFor([&] { return requestsFor("XY_AddOrUpdate").size() == 1; }));
    settle();
    pressurePage->rightButtonClick();
    drain();
    auto& pressureHistory = static_cast<HistoryRecordListVC&>(*visibleController(window()));
    ASSERT_TRUE(waitFor([&] { return pressureHistory.tableView() != nullptr; }));
    drain();
    render("demo-7-bloodpressure-history");
    ASSERT_TRUE(tap(*pressureHistory.rightBarButton()));
    drain();
    render("demo-8-bloodpressure-trends");
}

}  // namespace
