/*
 * Drives the report picture screen and the gallery it opens through a window, against stubbed
 * server answers, and checks what is shown as well as which requests were sent. A test registers
 * its answers with `op`, builds a report from stored pictures and hands it to `openScreen`, which
 * leaves the screen on top of `nav`. The gallery tests go one step further: they tap the second
 * cell and take the gallery from the top of the same stack. Answers must be registered before the
 * step that asks for them, and `advance`, `drain` or `waitFor` has to run before delayed results
 * are checked.
 */
#include "drivers/LayoutCheck.h"
#include "platform/core/AppHome.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/components/ProgressRing.h"
#include "reports/entry/FolioPage.h"
#include "reports/entry/FolioViewController.h"
#include "reports/entry/VKNImgReportViewController.h"
#include "reports/entry/VKNInfoHeaderView.h"
#include "tests/reports/entry/PhotoReportTestSupport.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ListDriver.h"

using namespace pf::test;
using namespace phototest;

namespace {

class PhotoScreenTest : public PhotoTest {
protected:
    // The flag is written before the screen exists, so a value left by an earlier test cannot
    // decide what this one loads. Callers get the screen after the first 0.6 seconds, so anything
    // that happens on opening must be prepared beforehand.
    std::shared_ptr<VKNImgReportViewController> openScreen(std::shared_ptr<PersonPhysicalReportInfo> r, bool refresh) {
        // Despite the wording of the key, true makes the screen ask for the list: the first test
        // passes true and finds the request, the second passes false and finds none.
        pf::UserDefaults::standard().setBool(refresh, "D_IMAGE_NO_REFRESH_STRING_FLAG");
        auto screen = VKNImgReportViewController::initWithReport(r);
        screen->setType("体检报告");
        // The empty controller lies underneath so that going back from the screen has somewhere to
        // land.
        nav = showOver(std::make_shared<pf::ViewController>(), screen, true);
        drain();
        advance(0.6);
        return screen;
    }
    // Only r2 receives a real JPEG, so of the three remote pictures it alone can join the local
    // one.
    void thumbnailAnswers() {
        op.onJson("thumb/r2", [](const RecordedRequest&) {
            const auto jpeg = drawn(pf::Color::rgb(0, 0, 200), 40, 60)->jpegData(1.0).value();
            return OperatorStub::Reply{std::string(jpeg.begin(), jpeg.end())};
        });
        // An empty optional in place of a `Reply` makes the fetch fail. Two failures are needed to
        // tell one alert for the whole walk from one alert per picture.
        op.onJson("thumb/r1", [](const RecordedRequest&) { return std::optional<OperatorStub::Reply>(); });
        op.onJson("thumb/r3", [](const RecordedRequest&) { return std::optional<OperatorStub::Reply>(); });
    }
    // The window's wait indicator is up.
    bool waiting() {
        // No indicator at all and an indicator that is not showing both count as not waiting.
        const auto hud = hudState(window());
        return hud && hud->showing;
    }
};

TEST_F(PhotoScreenTest, TheListIsReloadedMergedByMd5AndShownInDisplayOrderWithItsStates) {
    const ThumbInfo local = stored("local-1", pf::Color::rgb(200, 0, 0));
    const std::string md5 = *local.imageMD5();
    // The reply names r2 (position 2) before the local picture (position 0), so keeping the order
    // of arrival would fail the checks on `imageArray` below. With r1 and r3 dropped, the expected
    // order is local, then r2.
    op.onSoap("GetReportImageDetial",
              rows("GetReportImageDetial", pictureRow("r2", "N", 2, server.url("thumb/r2")) + pictureRow(md5, "T", 0) +
                                               pictureRow("r1", "Y", 1, server.url("thumb/r1")) +
                                               pictureRow("r3", "Y", 3, server.url("thumb/r3"))));
    thumbnailAnswers();
    auto screen = openScreen(report({local}), true);
    // The report starts with one picture, so a size of two cannot be met before the server's list
    // has been merged in.
    ASSERT_TRUE(waitFor([&] {
        advance(0.01);
        return screen->imageArray().size() == 2;
    }));
    EXPECT_EQ(op.sent("GetReportImageDetial", "CYBH"), "0");
    // The local picture is not fetched again; the two failed thumbnails are left out, with
    // one alert for both.
    EXPECT_TRUE(op.requestsFor("thumb/r2").size() == 1 && op.requestsFor("thumb/r1").size() == 1);
    EXPECT_EQ(screen->imageArray()[0].imageMD5(), md5);
    // The server's row matched by MD5, and the local name shows that the stored record was kept.
    EXPECT_EQ(screen->imageArray()[0].name(), "local-1");
    EXPECT_EQ(screen->imageArray()[1].imageMD5(), "r2");
    // The display number stays as the server sent it, 2, although the picture now stands at index
    // 1.
    EXPECT_EQ(screen->imageArray()[1].d_reserve1(), "2");
    EXPECT_EQ(dialogMessage(), "网络不给力哦!!!");
    ASSERT_TRUE(tapDialogButton("确定"));
    // Had each failed thumbnail raised its own alert, a message would still be up after the first
    // was closed.
    EXPECT_FALSE(dialogMessage());
    EXPECT_EQ(screen->countLabel()->text(), "2张");
    shoot("photo-report-screen");
    // The flags by display position: "T" shows no strip, "Y" "待上传".
    EXPECT_TRUE(cell(*screen->gridView(), 0)->d_error_label()->isHidden());
    EXPECT_EQ(cell(*screen->gridView(), 1)->d_error_label()->text(), "待上传");
    // Stored once the walk is complete.
    auto kept = PhysicalReportManager::sharedManager().physicalReportWithReportId(std::string("VM2016052101"),
                                                                                 std::string(entrytest::kAccount));
    ASSERT_TRUE(kept && kept->imageReport());
    EXPECT_EQ(kept->imageReport()->thumbList().size(), 2u);

    // An upload answer: "SAV" makes it 待识别, anything else 上传失败.
    screen->ReloadStatusWithImageMD5(md5, "SAV");
    EXPECT_EQ(cell(*screen->gridView(), 0)->d_error_label()->text(), "待识别");
    screen->ReloadStatusWithImageMD5("r2", "NO");
    EXPECT_EQ(cell(*screen->gridView(), 1)->d_error_label()->text(), "上传失败");
}

TEST_F(PhotoScreenTest, WithoutTheFlagOrWiFiNothingIsReloadedOrComputed) {
    auto screen = openScreen(report({stored("local-1", pf::Color::rgb(200, 0, 0))}), false);
    EXPECT_TRUE(op.requestsFor("GetReportImageDetial").empty());
    ASSERT_EQ(screen->imageArray().size(), 1u);
    // The status has to change before `reloadData`, because the cell must be filled again without
    // Wi-Fi. A cell filled earlier would say nothing about this case.
    pf::Reachability::shared().setStatus(pf::NetworkStatus::ReachableViaWWAN);
    screen->gridView()->reloadData();
    auto* strip = cell(*screen->gridView(), 0)->d_error_label();
    EXPECT_TRUE(strip->isHidden());
    EXPECT_EQ(strip->text(), "");
}

TEST_F(PhotoScreenTest, ReportsHandedOverTogetherFillTheGridOnceAndLeaveNoWaitBehind) {
    auto first = report({stored("p1", pf::Color::rgb(200, 0, 0))});
    auto screen = openScreen(first, false);
    // Two saves answered one after the other, before the grid filled.
    screen->setReportInfo(report({stored("p1", pf::Color::rgb(200, 0, 0)), stored("p2", pf::Color::rgb(0, 200, 0))}));
    screen->setReportInfo(report({stored("p1", pf::Color::rgb(200, 0, 0)), stored("p2", pf::Color::rgb(0, 200, 0))}));
    EXPECT_TRUE(waiting()) << "the wait shows until the grid fills";
    // The fill is delayed, so time must pass before the pictures are counted. By then both
    // hand-overs have had their turn, and no wait raised by either may remain.
    advance(1);
    drain();
    EXPECT_EQ(screen->imageArray().size(), 2u);
    EXPECT_EQ(screen->countLabel()->text(), "2张");
    EXPECT_FALSE(waiting());
}

TEST_F(PhotoScreenTest, TheSamplesWaitGoesWithTheScreenAndItsLateFetchesShowNoAlert) {
    // The sample's thumbnails come late, and fail: a walk that finished would raise the alert.
    for (const char* n : {"1", "2", "3", "4", "5", "6"})
        op.onJson(std::string("photo-reports/sample/VM943027407353298120-") + n + "_s.jpg", "", 404, 0.2);
    auto screen = openScreen(report({}, VKNInfoHeaderView::kDemoPhotoReport), false);
    ASSERT_TRUE(waiting()) << "the sample's pictures are on the way";
    // The screen is left while its wait is still up, so nothing but leaving can be what takes the
    // wait down.
    ASSERT_TRUE(goBack(window()));
    advance(1);
    drain();
    EXPECT_FALSE(waiting()) << "the wait went with the screen";
    // Proves that a fetch was really sent; otherwise the missing alert below would also be
    // explained by no request at all.
    ASSERT_TRUE(waitFor([&] { return !op.requestsFor("photo-reports/sample/VM943027407353298120-1_s.jpg").empty(); }));
    // The late failures must have been delivered before the absence of an alert means anything.
    ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    drain();
    EXPECT_FALSE(visibleDialog()) << "no alert over the screen below";
    EXPECT_FALSE(waiting());
}

TEST_F(PhotoScreenTest, TwoQuickTapsOpenOneGalleryAndSharingAsksFirst) {
    auto screen = openScreen(report({stored("p1", pf::Color::rgb(200, 0, 0)), stored("p2", pf::Color::rgb(0, 200, 0))}), false);
    // Two pictures stand in the first two columns of three, not at the two edges.
    const pf::Rect first = cell(*screen->gridView(), 0)->frame(), second = cell(*screen->gridView(), 1)->frame();
    EXPECT_EQ(first.minY(), second.minY());
    // Pushed to the two edges of a three-column row, the cells would have a gap of at least one
    // cell width between them. Half a width therefore separates the two layouts.
    EXPECT_LT(second.minX() - first.maxX(), first.width() / 2);
    ASSERT_TRUE(tap(*cell(*screen->gridView(), 1)));
    // No time passes between the taps, so the second one arrives before the gallery has opened.
    ASSERT_TRUE(tap(*cell(*screen->gridView(), 1)));
    advance(0.05);
    drain();
    int galleries = 0;
    // The whole stack is counted, since looking at the top alone would miss a second gallery lying
    // under the first.
    for (const auto& vc : nav->viewControllers()) galleries += vc->className() == "FolioViewController";
    EXPECT_EQ(galleries, 1);
    ASSERT_TRUE(pf::driver::goBack(window()));

    op.onJson("apiGene/News/ImageLink", R"({"success":true,"URL":"https://s.example/r/1"})");
    ASSERT_TRUE(tap(*screen->shareItem()));
    EXPECT_EQ(dialogTitle(), "报告分享");
    // Declining must leave the server unasked; the link is requested only after the second tap is
    // confirmed.
    ASSERT_TRUE(tapDialogButton("不分享"));
    EXPECT_TRUE(op.requestsFor("apiGene/News/ImageLink").empty());
    ASSERT_TRUE(tap(*screen->shareItem()));
    ASSERT_TRUE(tapDialogButton("分享"));
    ASSERT_TRUE(waitFor([&] {
        drain();
        return !pf::InProcessShareKit::installed()->sheets().empty();
    }));
    EXPECT_EQ(pf::InProcessShareKit::installed()->sheets().back().text, "健康档案拍照管理，悠衡家园为您识别解读 https://s.example/r/1");
}

TEST_F(PhotoScreenTest, AServersPictureIsKeptForTheViewerAsItCame) {
    const auto jpeg = drawn(pf::Color::rgb(0, 120, 200), 60, 40)->jpegData(0.8).value();
    const std::string sent(jpeg.begin(), jpeg.end());
    op.onJson("photo/large-1.jpg", [sent](const RecordedRequest&) { return OperatorStub::Reply{sent}; });
    ThumbInfo picture = stored("srv-1", pf::Color::rgb(0, 120, 200));
    // The address is set before the record is copied into the report; a later change to `picture`
    // would not reach the screen.
    picture.setUrl(server.url("photo/large-1.jpg"));
    auto screen = openScreen(report({picture}), false);
    ASSERT_TRUE(tap(*cell(*screen->gridView(), 0)));
    advance(0.05);
    drain();
    auto* gallery = dynamic_cast<FolioViewController*>(nav->topViewController().get());
    ASSERT_NE(gallery, nullptr);
    // The full picture is fetched after the gallery opens, so the page has no final image to check
    // until this work is done.
    ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    ASSERT_TRUE(gallery->pages()[0]->imageView()->image());
    // The served picture was drawn 60 by 40, which is where this width comes from.
    EXPECT_EQ(gallery->pages()[0]->imageView()->image()->pixelWidth(), 60);
    // The viewer's file holds the bytes that came, not the picture encoded again.
    EXPECT_EQ(pf::AppHome::readFile(VKNCommonUtil::pathFileWithFileName("srv-1_large_image_name")), sent);
}

class GalleryTest : public PhotoScreenTest {
protected:
    // The photo screen of five pictures (the second recognised) with the gallery on picture 2.
    FolioViewController* openGallery() {
        std::vector<ThumbInfo> pictures;
        for (int i = 0; i < 5; ++i) {
            pictures.push_back(stored("g" + std::to_string(i), pf::Color::rgb(40 * i, 100, 100)));
            // Type 4 goes to index 1 alone. The tests rely on it enabling the second segment for
            // picture 2, while 16 leaves that segment disabled on the others.
            pictures.back().setD_upload_type(i == 1 ? 4 : 16);
        }
        screen = openScreen(report(pictures), false);
        EXPECT_TRUE(tap(*cell(*screen->gridView(), 1)));
        advance(0.05);
        drain();
        auto* gallery = dynamic_cast<FolioViewController*>(nav->topViewController().get());
        EXPECT_NE(gallery, nullptr);
        return gallery;
    }
    // Prepares the recognition answer and then taps the second segment to ask for it. A failed
    // ASSERT in here ends only this helper, not the calling test. It has to be called again after
    // each return from a keyword page, because the gallery goes back to its first segment.
    void identify(FolioViewController& gallery) {
        op.onSoap("GetImageReportResults",
                  soapReply("GetImageReportResults",
                            "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg><SBNR>原始文本</SBNR></Status>"
                            "<modelList><GJZModel><GJZ>总胆固醇</GJZ><GJZBH>501</GJZBH><LB>XM</LB><SBNR>识别文本</SBNR>"
                            "</GJZModel><GJZModel><GJZ>高脂血症</GJZ><GJZBH>J01</GJZBH><LB>JB</LB><SBNR>识别文本</SBNR>"
                            "</GJZModel></modelList>"));
        auto* segment = gallery.d_inteface_segment();
        ASSERT_NE(segment, nullptr);
        const pf::Rect f = segment->bounds();
        // Three quarters of the width is the middle of the right half: in a control 200 wide, x =
        // 150. The point is converted first because `tapAt` works in window coordinates.
        pf::test::tapAt(window(), segment->convertPoint_toView(pf::Point{f.width() * 0.75, f.height() / 2}, nullptr));
        drain();
    }
    std::shared_ptr<VKNImgReportViewController> screen;
};

TEST_F(GalleryTest, PagesOfferIdentificationOnlyForARecognisedPicture) {
    auto* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->d_title_label()->text(), "2 / 5");
    EXPECT_TRUE(gallery->d_inteface_segment()->isEnabledForSegmentAtIndex(1));
    // Index 9 is past the five pictures and is held at the last one, index 4, which the title
    // counts from one as "5 / 5".
    gallery->moveToPhotoAtIndex(9, false);
    EXPECT_EQ(gallery->d_title_label()->text(), "5 / 5");
    EXPECT_FALSE(gallery->d_inteface_segment()->isEnabledForSegmentAtIndex(1));
    // Opening and paging the gallery must not switch the reload flag on for the screen below.
    EXPECT_EQ(pf::UserDefaults::standard().boolForKey("D_IMAGE_NO_REFRESH_STRING_FLAG"), false);

}

TEST_F(GalleryTest, ADoubleTapZoomsInAboutTheFingerAndAnotherZoomsOut) {
    auto* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    FolioPageView& page = *gallery->pages()[1];
    // The picture is read from its file on the device: no wait box is left over the page.
    drain();
    EXPECT_TRUE(page.activity()->isHidden());
    EXPECT_FALSE(pf::ProgressRing::isVisible());
    ASSERT_TRUE(doubleTap(page));
    // The zoom is animated, so the scale is compared only once it has come to rest.
    advance(0.5);
    EXPECT_DOUBLE_EQ(page.zoomScale(), FolioPageView::kMaximumZoom);
    // Zoomed about the middle of the page, where the finger was: the top-left corner is out
    // of view.
    EXPECT_GT(page.contentOffset().x, 0);
    EXPECT_GT(page.contentOffset().y, 0);
    ASSERT_TRUE(doubleTap(page));
    advance(0.5);
    EXPECT_DOUBLE_EQ(page.zoomScale(), 1);
}

TEST_F(GalleryTest, AStrokeTurnsThePageAndRefreshesTheIdentification) {
    auto* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->d_inteface_segment()->isEnabledForSegmentAtIndex(1));
    const pf::Point middle = centreOf(*gallery->scroller());
    // A stroke of 200 points to the left brings in the next page, moving the index from 1 to 2 and
    // the title to "3 / 5".
    drag(window(), pf::Point{middle.x + 100, middle.y}, pf::Point{middle.x - 100, middle.y}, 6);
    // The page is settled only after the scroller has slowed down; the extra 0.05 seconds carries
    // the clock past that end.
    advance(pf::ScrollView::kDecelerationDuration + 0.05);
    drain();
    // The sideways stroke must not be taken for a gesture that leaves the gallery.
    EXPECT_EQ(nav->topViewController().get(), gallery);
    EXPECT_EQ(gallery->currentIndex(), 2);
    EXPECT_EQ(gallery->d_title_label()->text(), "3 / 5");
    EXPECT_FALSE(gallery->d_inteface_segment()->isEnabledForSegmentAtIndex(1));
}

TEST_F(GalleryTest, TheRecognisedTextIsShownCorrectedAndItsKeywordsOpened) {
    auto* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    identify(*gallery);
    EXPECT_EQ(op.sent("GetImageReportResults", "XDSM"), "XD");
    EXPECT_EQ(op.sent("GetImageReportResults", "HYBH"), entrytest::kAccount);
    auto* panel = gallery->d_interface_view();
    EXPECT_TRUE(gallery->photoArea()->isHidden());
    ASSERT_EQ(panel->sourceArray().size(), 2u);
    auto* text = panel->resultView()->userEditTextView();
    shoot("photo-report-identification");
    // The reply carries a different text in its Status part; the one shown comes from the keyword
    // rows.
    EXPECT_EQ(text->text(), "识别文本");

    // Row 1 has LB "JB" and opens the disease page; row 0, with "XM", leads to the item page
    // further down. The row's GJZBH, J01, becomes JBBH in the address.
    ASSERT_TRUE(selectRow(*panel->itemsTableView(), {0, 1}));
    drain();
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "encyclopedia_doors::openAbnormality");
    // The disease's page is titled with its name and asks for its number.
    const auto disease = door_fakes::callsOf("encyclopedia_doors::openAbnormality");
    ASSERT_EQ(disease.size(), 1u);
    ASSERT_EQ(disease[0].arguments.size(), 3u);
    EXPECT_NE(disease[0].arguments[1].find("api/Sick/SickDetail?YYBH=85&JBBH=J01"), std::string::npos);
    EXPECT_EQ(disease[0].arguments[2], "高脂血症");
    ASSERT_TRUE(pf::driver::goBack(window()));
    // Back from a keyword page the gallery shows the picture again.
    EXPECT_EQ(gallery->d_inteface_segment()->selectedSegmentIndex(), 0);
    EXPECT_FALSE(gallery->bottomView()->isHidden());
    identify(*gallery);
    ASSERT_TRUE(selectRow(*panel->itemsTableView(), {0, 0}));
    drain();
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "reading_doors::openRecognisedItem");
    EXPECT_EQ(door_fakes::callsOf("reading_doors::openRecognisedItem").size(), 1u);
    ASSERT_TRUE(pf::driver::goBack(window()));
    identify(*gallery);
    // 原文 asks "SM" once; 编辑 starts again from the member's last text.
    ASSERT_TRUE(tap(*panel->resultView()->serverBtn()));
    EXPECT_EQ(op.sent("GetImageReportResults", "XDSM"), "SM");
    EXPECT_EQ(text->text(), "识别文本");  // the last row's SBNR of the stub reply
    ASSERT_TRUE(tap(*panel->resultView()->editBtn()));
    EXPECT_EQ(panel->resultView()->editedLabel()->text(), "保存");
    EXPECT_TRUE(text->isEditable());
    // Angle brackets would read as markup inside the request, so each is sent as a space, while
    // the member's own text keeps them on screen and in `editedStr`.
    text->setText("a<b>c");
    op.onSoap("SetImageReportResults", rows("SetImageReportResults", ""));
    // The same button now saves, so this tap sends the text instead of starting another edit.
    // Afterwards the two keywords listed before are gone.
    ASSERT_TRUE(tap(*panel->resultView()->editBtn()));
    EXPECT_EQ(op.sent("SetImageReportResults", "TPNR"), "a b c");
    EXPECT_EQ(text->text(), "a<b>c");
    EXPECT_EQ(panel->resultView()->editedStr(), "a<b>c");
    EXPECT_TRUE(panel->sourceArray().empty());
}

TEST_F(GalleryTest, SharingAPictureIsConfirmedFirst) {
    auto* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    op.onJson("apiGene/News/ImageLink", R"({"success":false})");
    ASSERT_TRUE(tap(*gallery->shareItem()));
    ASSERT_TRUE(tapDialogButton("不分享"));
    EXPECT_TRUE(op.requestsFor("apiGene/News/ImageLink").empty());
    ASSERT_TRUE(tap(*gallery->shareItem()));
    ASSERT_TRUE(tapDialogButton("分享"));
    // The refusal arrives later, so the queue is drained on each try until the toast appears. Only
    // then does an empty list of sheets show that nothing was shared.
    ASSERT_TRUE(waitFor([&] {
        drain();
        return lastToast() == "网络不给力";
    }));
    EXPECT_TRUE(pf::InProcessShareKit::installed()->sheets().empty());
}

TEST_F(GalleryTest, BackFromTheGalleryTheScreensOwnBarIsInFrontAgain) {
    // The gallery shows the stack's bar; the report screen below draws its own and hides it.
    auto* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    ASSERT_TRUE(goBack(window()));
    drain();
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    // Layout is forced first, since the check reads frames that may still date from the gallery.
    window().layoutIfNeeded();
    // Only controls that cannot be reached fail the test; other kinds of finding are let through.
    for (const auto& finding : pf::driver::checkLayout(window()))
        EXPECT_NE(finding.kind, pf::driver::LayoutFinding::Kind::OutOfReach) << pf::driver::describeFinding(finding);
    // Tapping the screen's own button shows that its bar really receives touches, which the hidden
    // flag alone would not prove.
    ASSERT_TRUE(tapText("编辑"));
    drain();
    EXPECT_EQ(nav->topViewController()->className(), "VKNImgEditReportViewController");
}

}  // namespace
