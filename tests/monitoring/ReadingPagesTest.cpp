// The blood-sugar and blood-pressure pages as a person uses them, opened as the report home
// opens them, against real stores and the loopback reading service.
#include <gtest/gtest.h>

#include "monitoring/BloodPressureViewController.h"
#include "monitoring/BloodSugarHistoryDataVC.h"
#include "monitoring/BloodSugarViewController.h"
#include "monitoring/HistoryRecordListVC.h"
#include "monitoring/MonitoringArtwork.h"
#include "platform/sdk/ShareKit.h"
#include "tests/monitoring/ReadingScreenSupport.h"
#include "tests/support/DoorFakeKit.h"

using namespace readingtest;
using namespace pf::test;

namespace {

// day(10) gives 2016-06-10T07:30:00. Readings made from the day alone share the time, so the date
// settles which one is newer.
std::string day(int d, int hour = 7, int minute = 30) {
    return pf::format("2016-06-%02dT%02d:%02d:00", d, hour, minute);
}

// Adds to the base fixture the member whose readings are shown and the two steps the tests are
// made of: opening a page, and tapping a button known by its picture.
class ReadingPagesTest : public ReadingScreenTest {
protected:
    // The base fixture is set up first. The member is made anew for each test, so a change one
    // test makes to it does not reach the next.
    void SetUp() override {
        ReadingScreenTest::SetUp();
        member = std::make_shared<PersonInfo>();
        member->setName(std::string("张三"));
        member->setPersonIconUrl(std::string("1"));
    }
    // Opens the page as the report home does: member, number and relation, then a push.
    template <class Page>
    std::shared_ptr<Page> openPage() {
        // Each call starts from a fresh plain controller, so a test can open several pages in turn
        // and search the window for what the latest one shows.
        show(std::make_shared<pf::ViewController>());
        auto page = std::make_shared<Page>();
        // The values go in before the push, which brings the page on screen; set later, they would
        // miss whatever the page does for its member while opening.
        page->setInfo(member);
        page->setCYBH("CY1");
        page->setGXBH("0");
        nav->pushViewController(page, true);
        // Tests count XT_GetList requests and read toasts straight after openPage, so the work of
        // the opening has to be finished here.
        drain();
        settle();
        return page;
    }
    // Finds the button by its picture, comparing the PNG bytes of its normal background with those
    // of the named image. ASSERT in a helper returns from the helper alone, so after a failed tap
    // the calling test still goes on.
    void tapButtonWithImage(const std::string& name) {
        auto image = pf::Image::imageNamed(name);
        auto* button = dynamic_cast<pf::Button*>(findView(window(), [&](const pf::View& v) {
            auto* b = dynamic_cast<const pf::Button*>(&v);
            // Passes over buttons without a background before pngData is called on it.
            return b && b->backgroundImageForState(pf::ControlState::Normal) &&
                   b->backgroundImageForState(pf::ControlState::Normal)->pngData() == image->pngData();
        }));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(tap(*button)) << name;
        drain();
    }

    std::shared_ptr<PersonInfo> member;
};

TEST_F(ReadingPagesTest, TheChartShowsTheNineNewestValidReadingsOldestFirst) {
    // None, one, exactly nine and far more than nine: the last count needs the cut to the newest,
    // the others must come through whole.
    for (int count : {0, 1, 9, 40}) {
        // The rounds share one store; without this the readings of one round would count in the
        // next.
        sugarStore().deleteAllData();
        // Two readings a day, at 6 and 12 o'clock, with i as the minute and 4.0 + i / 10 as the
        // value, so label and value both tell which i is shown. For i = 39 that is day 1 + 19 =
        // 20, 12:39 and 7.9.
        for (int i = 0; i < count; ++i) {
            sugarStore().addItemWithModel(sugar(pf::format("2016-05-%02dT%02d:%02d:00", 1 + i / 2, 6 + (i % 2) * 6, i),
                                                pf::format("%.1f", 4.0 + i * 0.1)));
        }
        // Dated after the others, so it would take the last place on the chart if void readings
        // counted.
        sugarStore().addItemWithModel(sugar("2016-06-01T08:00:00", "9.9", "0", "0", "N"));  // void: never charted
        auto page = openPage<BloodSugarViewController>();
        const auto labels = page->KUVChart_xLableArray(*page->bloodLineChartView());
        const auto series = page->KUVChart_yValueArray(*page->bloodLineChartView());
        const std::size_t shown = std::size_t(std::min(count, 9));
        ASSERT_EQ(labels.size(), shown) << count;
        ASSERT_EQ(series.size(), 2u);
        EXPECT_EQ(series[0].size(), shown);
        // Sugar fills the first of the two series and leaves the second empty; the pressure page
        // uses both.
        EXPECT_TRUE(series[1].empty());
        // Looks at the chart itself: the labels must have reached it, not merely be there for the
        // asking.
        EXPECT_EQ(page->bloodLineChartView()->lineChart()->xLabels().size(), shown) << count;
        if (count == 40) {
            // The nine newest: readings 31 to 39, oldest at the left.
            EXPECT_EQ(labels.front(), "05/16\n12:31");
            EXPECT_EQ(labels.back(), "05/20\n12:39");
            EXPECT_EQ(*series[0].back().string(), "7.9");
        }
        if (count == 1) {
            EXPECT_EQ(labels, (std::vector<std::string>{"05/01\n06:00"}));
        }
    }
}

TEST_F(ReadingPagesTest, TheHistoryOpensOnlyWithAValidReading) {
    // The store is not empty but holds a void reading, so the page has to judge by validity and
    // not by the number of rows.
    sugarStore().addItemWithModel(sugar(day(10), "5.5", "0", "0", "N"));
    auto page = openPage<BloodSugarViewController>();
    EXPECT_EQ(page->topView()->stateLabel().text(), "未测量");
    tapButtonWithImage("bloodpressure_history");
    // The toast comes in place of the push, so the page is still on top.
    EXPECT_EQ(toastTexts().back(), "还未有历史数据");
    EXPECT_EQ(navigationStackClassNames(window()).back(), "BloodSugarViewController");

    sugarStore().addItemWithModel(sugar(day(12), "6.6", "2"));
    // Opened anew, so that the reading added since is taken in.
    page = openPage<BloodSugarViewController>();
    EXPECT_EQ(page->topView()->numLabel().text(), "6.6");
    tapButtonWithImage("bloodpressure_history");
    EXPECT_EQ(navigationStackClassNames(window()).back(), "BloodSugarHistoryDataVC");
}

// Fakes stand in for the doors to the consultation and the devices. Each puts up a screen under
// the door's name and records the call, and the test looks at both.
TEST_F(ReadingPagesTest, TheBottomButtonsOpenTheConsultationMenuAndTheDeviceCatalogue) {
    openPage<BloodPressureViewController>();
    tapButtonWithImage("consult_doctor_button");
    settle();
    // The consultation's menu, told that it comes from the readings.
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "consultation_doors::openConsultMenu");
    const auto menus = door_fakes::callsOf("consultation_doors::openConsultMenu");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].arguments, (std::vector<std::string>{"?", "true"}));

    openPage<BloodSugarViewController>();
    tapButtonWithImage("connect_equipment_button");
    settle();
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "devices_doors::openDeviceCatalogue");
    EXPECT_EQ(door_fakes::callsOf("devices_doors::openDeviceCatalogue").size(), 1u);
}

// Follows one typed value all the way: picker, store, redrawn page, upload, and the id from the
// service's answer written back to the store.
TEST_F(ReadingPagesTest, ATypedReadingRedrawsThePageAndGoesUpWithItsServerId) {
    auto page = openPage<BloodSugarViewController>();
    EXPECT_EQ(requestsFor("XT_GetList").size(), 1u);  // one synchronisation per opening
    tapButtonWithImage("handWriting-new_button");
    ASSERT_EQ(navigationStackClassNames(window()).back(), "BloodSugarHandWritingViewController");
    // The cast is not checked at run time; the assertion on the class name above is what makes it
    // hold.
    auto& entry = static_cast<BloodSugarHandWritingViewController&>(*visibleController(window()));
    entry.showBloodPicker();
    entry.picker().bloodSugarPicker()->spinToRow(6, 0);  // 7.0
    entry.rightButtonClick();
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "BloodSugarViewController");
    EXPECT_EQ(page->topView()->numLabel().text(), "7.0");
    EXPECT_EQ(page->lastNineArray().size(), 1u);
    // The upload may go out after the page is back, so the test waits for it, then settles until
    // the answer is taken in. Read earlier, the store might not have the id 700 yet.
    ASSERT_TRUE(waitFor([&] { return requestsFor("XT_AddOrUpdate").size() == 1; }));
    settle();
    const auto sent = sentRecords(requestsFor("XT_AddOrUpdate")[0]);
    ASSERT_EQ(sent.size(), 1u);
    // The page shows one decimal and the upload carries two: 7.0 against 7.00.
    EXPECT_EQ(sent[0].text("XTZ"), "7.00");
    EXPECT_EQ(sugarStore().selectLastItemWithCYBH(std::string("CY1")).keyID(), "700");
    EXPECT_EQ(requestsFor("XT_GetList").size(), 1u);  // coming back does not synchronise again
}

TEST_F(ReadingPagesTest, TheDeviceBannerComesOnceWithoutAnyDeviceReading) {
    auto page = openPage<BloodSugarViewController>();
    auto* banner = findByText(window(), "您还没有绑定血糖设备,点击进入绑定界面");
    ASSERT_NE(banner, nullptr);
    // The banner slides in; after a second it has to rest at the top.
    advance(1);
    EXPECT_EQ(page->connectView()->frame().y(), 0);
    page->closeConnectView();
    EXPECT_EQ(findByText(window(), "您还没有绑定血糖设备,点击进入绑定界面"), nullptr);
    page->judgeConnectEquipment();  // a later check of the same page
    EXPECT_EQ(findByText(window(), "您还没有绑定血糖设备,点击进入绑定界面"), nullptr);

    // A void reading from a device counts: no banner.
    openPage<BloodPressureViewController>();
    EXPECT_NE(findByText(window(), "您还没有绑定血压设备,点击进入绑定界面"), nullptr);
    // N makes the reading void and SN7 names a device. The device is what counts for the banner,
    // whatever the validity.
    pressureStore().addValueWithModel(pressure(day(3), "120", "80", "70", "9", "N", "3", "SN7"));
    openPage<BloodPressureViewController>();
    EXPECT_EQ(findByText(window(), "您还没有绑定血压设备,点击进入绑定界面"), nullptr);

    // With the service down the device check never runs.
    service.upload = ReadingService::Upload::Broken;
    // No sugar reading was added in this test, so the banner would be due as it was at the start;
    // the failing requests are what hold it back.
    server.setFallback([](const RecordedRequest&) {
        LoopbackAnswer a;
        a.status = 500;
        return a;
    });
    openPage<BloodSugarViewController>();
    EXPECT_EQ(findByText(window(), "您还没有绑定血糖设备,点击进入绑定界面"), nullptr);
    EXPECT_EQ(toastTexts().back(), "网络不给力");
}

TEST_F(ReadingPagesTest, NarrowScreensScrollAndWiderOnesFitExactly) {
    // On the two wider screens the content is the screen height less 114 (667 - 553 and 736 - 622)
    // and does not exceed the view. On the narrow one the content of 490 is higher than the view.
    const struct { double w, h, rect, content; bool scrolls; } cases[] = {
        {320, 568, 200, 490, true}, {375, 667, 235.5, 553, false}, {414, 736, 285, 622, false}};
    for (const auto& c : cases) {
        // Set before the page is opened, because the page's measures follow the screen.
        useScreen(c.w, c.h);
        auto page = openPage<BloodSugarViewController>();
        EXPECT_DOUBLE_EQ(page->rectHeight(), c.rect);
        EXPECT_DOUBLE_EQ(page->scrollView().contentSize().height, c.content);
        EXPECT_EQ(page->scrollView().contentSize().height > page->scrollView().bounds().height(), c.scrolls);
    }
}

TEST_F(ReadingPagesTest, SharingSendsAPictureOfTheWholeBodyWhereverItIsScrolled) {
    sugarStore().addItemWithModel(sugar(day(14), "5.6"));
    auto page = openPage<BloodSugarViewController>();
    // Closed first, so that the banner cannot cover the corner whose colour is checked at the end.
    page->closeConnectView();
    // Scrolled by 90, so that a picture of just the visible part would start lower than one of the
    // whole body.
    dragScroll(page->scrollView(), {0, -90});
    tapButtonWithImage("blood_share_button");
    auto kit = pf::InProcessShareKit::installed();
    const auto sheets = kit->sheets();
    ASSERT_EQ(sheets.size(), 1u);
    const auto& sheet = sheets[0];
    // The text is fixed up to the start of the link; the rest of the link is left open.
    EXPECT_TRUE(pf::Text::hasPrefix(sheet.text, "我正在使用悠衡家园管理我的血糖数据，你也试一下吧：http"));
    EXPECT_EQ(sheet.targets.size(), 9u);
    EXPECT_EQ(sheet.targets.front(), pf::share_target::WechatSession);
    EXPECT_EQ(sheet.defaults.title, "悠衡家园");
    // Taking the picture must leave the page scrolled where it was.
    EXPECT_EQ(page->scrollView().contentOffset().y, 90);
    ASSERT_TRUE(sheet.image);
    // 490 is the content height the 320 wide screen has in the test above, so the picture holds
    // the body in full.
    EXPECT_DOUBLE_EQ(sheet.image->size().height, 490);
    // The picture starts with the gauge's light background, not with the bar.
    EXPECT_TRUE(pf::test::regionShows(*sheet.image, pf::test::around(5, 5), theme::hex(0xF7F7F7)));
}

TEST_F(ReadingPagesTest, BothPagesLookFinishedWithAMonthOfReadings) {
    useScreen(375, 667);
    const char* sugars[][3] = {{"5.2", "0", "07:10"}, {"7.4", "2", "09:40"}, {"6.0", "0", "07:05"},
                               {"8.6", "2", "13:20"}, {"4.8", "0", "06:55"}, {"6.9", "2", "19:45"},
                               {"5.5", "0", "07:20"}, {"3.6", "0", "07:00"}, {"7.1", "2", "12:50"}};
    // The days run from 4 to 12 with the rows, so the last row is the newest and its 7.1 stands at
    // the top of the page. Rows 0, 3 and 6 name the device SN1, which keeps the banner away.
    for (int i = 0; i < 9; ++i) {
        const std::string time = sugars[i][2];
        sugarStore().addItemWithModel(sugar(pf::format("2016-06-%02dT%s:00", 4 + i, time.c_str()), sugars[i][0],
                                            sugars[i][1], std::to_string(300 + i), "Y", i % 3 ? "0" : "SN1"));
    }
    auto page = openPage<BloodSugarViewController>();
    auto image = render("page-bloodsugar");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(20, 30), pf::Color::rgb(36, 157, 216)));  // the bar
    EXPECT_EQ(findByText(window(), "您还没有绑定血糖设备,点击进入绑定界面"), nullptr);
    EXPECT_EQ(page->topView()->numLabel().text(), "7.1");

    const char* pressures[][4] = {{"118", "76", "70", "08:00"}, {"126", "84", "74", "20:10"}, {"135", "88", "77", "07:50"},
                                  {"142", "92", "80", "21:00"}, {"121", "79", "72", "08:10"}, {"150", "95", "84", "22:30"},
                                  {"128", "82", "73", "07:40"}, {"116", "74", "69", "08:20"}, {"132", "86", "75", "21:15"}};
    // No device is named here, unlike in the sugar loop, so the pressure page brings up its
    // banner, which is checked by colour below.
    for (int i = 0; i < 9; ++i) {
        const std::string time = pressures[i][3];
        pressureStore().addValueWithModel(pressure(pf::format("2016-06-%02dT%s:00", 4 + i, time.c_str()),
                                                   pressures[i][0], pressures[i][1], pressures[i][2],
                                                   std::to_string(500 + i)));
    }
    auto pressurePage = openPage<BloodPressureViewController>();
    advance(1.5);  // the device banner has slid in
    image = render("page-bloodpressure");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(30, 64 + 15), theme::hex(0xFFF5BD)));  // the banner
    // The series take the first and second columns of the table. Their last points, 132 and 86,
    // belong to the row of 12 June, the newest.
    const auto series = pressurePage->KUVChart_yValueArray(*pressurePage->bloodLineChartView());
    EXPECT_EQ(*series[0].back().string(), "132");
    EXPECT_EQ(*series[1].back().string(), "86");
}

}  // namespace
