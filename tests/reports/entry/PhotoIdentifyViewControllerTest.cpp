// The identification of a stored report's pictures and the full-screen album, driven with
// fingers: paging, the segment, the recognised-text panel's save, and the album's pages made
// as they come into view, their zoom and the tap that closes the album.
#include <fstream>

#include "platform/core/AppHome.h"
#include "platform/ui/components/ProgressHUD.h"
#include "reports/entry/PhotoIdentifyViewController.h"
#include "reports/entry/YBAlbumViewController.h"
#include "tests/reports/entry/PhotoReportTestSupport.h"
#include "tests/support/ListDriver.h"

using namespace pf::test;
using namespace phototest;

namespace {

class PhotoIdentifyTest : public PhotoTest {
protected:
    PhotoIdentifyViewController& openIdentify(int pictures) {
        std::vector<ThumbInfo> list;
        for (int i = 0; i < pictures; ++i) list.push_back(stored("id" + std::to_string(i), pf::Color::rgb(60 * i, 90, 200)));
        md5s.clear();
        for (const ThumbInfo& t : list) md5s.push_back(t.imageMD5().value_or(""));
        identify = PhotoIdentifyViewController::initWithPersonReport(report(list));
        nav = showOver(std::make_shared<pf::ViewController>(), identify);
        drain();
        return *identify;
    }
    // A finger flings the pictures one page to the left and they come to rest.
    void nextPage() {
        const pf::Point middle = centreOf(*identify->scrollImageView());
        drag(window(), pf::Point{middle.x + 120, middle.y}, pf::Point{middle.x - 120, middle.y}, 6);
        advance(1.5);
    }
    void chooseIdentify() { chooseSegment(0.75); }
    void choosePictures() { chooseSegment(0.25); }
    // A tap on the segment at the given fraction of its width.
    void chooseSegment(double at) {
        auto* segment = identify->LN_segment();
        const pf::Rect f = segment->bounds();
        tapAt(window(), segment->convertPoint_toView(pf::Point{f.width() * at, f.height() / 2}, nullptr));
        drain();
    }
    std::shared_ptr<PhotoIdentifyViewController> identify;
    std::vector<std::string> md5s;
};

std::string identifyKeyword(const char* word, const char* number, const char* kind, const char* text) {
    return std::string("<GJZModel><GJZ>") + word + "</GJZ><GJZBH>" + number + "</GJZBH><LB>" + kind + "</LB><SBNR>" +
           text + "</SBNR></GJZModel>";
}

TEST_F(PhotoIdentifyTest, TheShownPictureIsIdentifiedAndTheTextSavedAsTyped) {
    PhotoIdentifyViewController& screen = openIdentify(3);
    EXPECT_EQ(screen.showScrollLabel()->text(), "1/3");
    nextPage();
    EXPECT_EQ(screen.offsetX(), 2);
    EXPECT_EQ(screen.showScrollLabel()->text(), "2/3");
    shoot("photo-identify-pictures");

    op.onSoap("GetImageReportResults",
              rows("GetImageReportResults", identifyKeyword("总胆固醇", "501", "XM", "总胆固醇 6.12") +
                                                identifyKeyword("高脂血症", "J0107", "JB", "总胆固醇 6.12")));
    chooseIdentify();
    EXPECT_EQ(op.sent("GetImageReportResults", "XDSM"), "SM");
    EXPECT_EQ(op.sent("GetImageReportResults", "TPMD5"), md5s[1]);
    EXPECT_EQ(op.sent("GetImageReportResults", "HYBH"), entrytest::kAccount);
    PhotoItmesView& panel = *screen.LN_PhotoItmesView();
    EXPECT_EQ(screen.view()->subviews().back().get(), &panel);
    ASSERT_EQ(panel.sourceArray().size(), 2u);
    shoot("photo-identify-panel");

    // Its keywords open nothing, and it has no unedited text to ask for.
    ASSERT_TRUE(selectRow(*panel.itemsTableView(), {0, 1}));
    drain();
    EXPECT_EQ(nav->topViewController().get(), &screen);
    ASSERT_TRUE(tap(*panel.resultView()->serverBtn()));
    EXPECT_EQ(op.requestsFor("GetImageReportResults").size(), 1u);

    // The member's text goes as typed, angle brackets and all.
    ASSERT_TRUE(tap(*panel.resultView()->editBtn()));
    pf::TextView& text = *panel.resultView()->userEditTextView();
    text.setText("");
    ASSERT_TRUE(type(text, "总胆固醇<6.5>"));
    op.onSoap("SetImageReportResults", rows("SetImageReportResults", identifyKeyword("总胆固醇", "501", "XM", "x")));
    ASSERT_TRUE(tap(*panel.resultView()->editBtn()));
    // (escaped in the envelope)
    EXPECT_EQ(op.sent("SetImageReportResults", "TPNR"), "总胆固醇&lt;6.5&gt;");
    EXPECT_EQ(op.sent("SetImageReportResults", "TPMD5"), md5s[1]);
    EXPECT_EQ(panel.sourceArray().size(), 1u);
    EXPECT_EQ(panel.resultView()->editedStr(), "总胆固醇<6.5>");

    // A save without an answer says so and starts the next edit from the server's text.
    op.onSoap("SetImageReportResults", "", 500);
    ASSERT_TRUE(tap(*panel.resultView()->editBtn()));
    ASSERT_TRUE(tap(*panel.resultView()->editBtn()));
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_EQ(panel.resultView()->editedStr(), "总胆固醇 6.12");

    // 上传原图 brings the pictures back over the panel.
    choosePictures();
    EXPECT_EQ(screen.view()->subviews().back().get(), screen.showScrollLabel());
}

TEST_F(PhotoIdentifyTest, AnIdentificationThatDidNotSucceedIsToldAndShowsNoPanel) {
    PhotoIdentifyViewController& screen = openIdentify(1);
    const struct {
        const char* what;
        std::string reply;
        int status;
        const char* told;
    } cases[] = {
        {"refused with words", soapReply("GetImageReportResults", statusBlock(1, "图片无法识别")), 200, "图片无法识别"},
        {"refused without words", soapReply("GetImageReportResults", statusBlock(2, "")), 200, "网络不给力哦"},
        {"no status", soapReply("GetImageReportResults", "<modelList/>"), 200, "网络不给力哦"},
        // Recognised rows without the verdict their reply carries are no answer, with its
        // words or without.
        {"rows without a verdict",
         soapReply("GetImageReportResults",
                   "<modelList>" + identifyKeyword("总胆固醇", "501", "XM", "总胆固醇 6.12") + "</modelList>"),
         200, "网络不给力哦"},
        {"rows with words and no verdict",
         soapReply("GetImageReportResults", "<Status><ReturnMsg>成功</ReturnMsg></Status><modelList>" +
                                                identifyKeyword("总胆固醇", "501", "XM", "总胆固醇 6.12") +
                                                "</modelList>"),
         200, "网络不给力哦"},
        {"no answer", "", 500, "网络不给力哦"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Toast::resetForTesting();
        op.onSoap("GetImageReportResults", c.reply, c.status);
        chooseIdentify();
        EXPECT_EQ(lastToast(), c.told);
        EXPECT_NE(screen.view()->subviews().back().get(), screen.LN_PhotoItmesView());
        choosePictures();  // for the next try
    }
    EXPECT_EQ(op.requestsFor("GetImageReportResults").size(), 6u);
    EXPECT_TRUE(screen.LN_PhotoItmesView()->sourceArray().empty()) << "no recognised row is shown";
}

class AlbumTest : public PhotoTest {
protected:
    std::shared_ptr<YBAlbumViewController> openAlbum(long index) {
        // A picture file under Library/Caches and one on the server.
        const auto jpeg = drawn(pf::Color::rgb(0, 160, 0), 60, 80)->jpegData(1.0).value();
        std::ofstream(pf::AppHome::caches() / "album-page.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
        op.onJson("album/page.jpg", [](const RecordedRequest&) {
            const auto bytes = drawn(pf::Color::rgb(0, 0, 200), 60, 80)->jpegData(1.0).value();
            return OperatorStub::Reply{std::string(bytes.begin(), bytes.end())};
        });
        auto album = std::make_shared<YBAlbumViewController>();
        album->setImgArr({drawn(pf::Color::rgb(200, 0, 0)), std::string("album-page.jpg"), server.url("album/page.jpg"),
                          drawn(pf::Color::rgb(200, 200, 0)), drawn(pf::Color::rgb(0, 200, 200)),
                          std::string("../outside.jpg")});
        album->setCurrentIndex(index);
        nav = showOver(std::make_shared<pf::ViewController>(), album, true);
        drain();
        return album;
    }
    void flingLeft(YBAlbumViewController& album) {
        const pf::Point middle = centreOf(*album.scrollView());
        drag(window(), pf::Point{middle.x + 120, middle.y}, pf::Point{middle.x - 120, middle.y}, 6);
        advance(1.5);
    }
};

TEST_F(AlbumTest, PagesAreMadeAsTheyComeIntoView) {
    auto album = openAlbum(2);
    // The picture shown and its two neighbours.
    EXPECT_EQ(album->builtPages(), 3u);
    EXPECT_TRUE(album->pageAt(1) && album->pageAt(2) && album->pageAt(3));
    EXPECT_EQ(album->sliderLabel()->text(), "3/6");
    // The address page shows its progress until the picture has come.
    PhotoView& address = *album->pageAt(2);
    ASSERT_NE(address.progress(), nullptr);
    ASSERT_TRUE(waitFor([&] {
        advance(0.05);
        return address.imageView()->image() && address.imageView()->image()->size().width == 60;
    }));
    advance(0.5);
    EXPECT_FALSE(isShown(*address.progress()));
    // The file page shows the file from the caches folder once it is read.
    PhotoView& file = *album->pageAt(1);
    ASSERT_TRUE(waitFor([&] {
        drain();
        return file.imageView()->image() && file.imageView()->image()->size().width == 60;
    }));
    shoot("photo-album");

    flingLeft(*album);
    EXPECT_EQ(album->sliderLabel()->text(), "4/6");
    EXPECT_EQ(album->builtPages(), 3u);  // page 4 was made with the first three
    flingLeft(*album);
    EXPECT_EQ(album->sliderLabel()->text(), "5/6");
    EXPECT_EQ(album->builtPages(), 4u);
    flingLeft(*album);
    // A name that would leave the caches folder reads nothing: the page keeps its placeholder.
    ASSERT_NE(album->pageAt(5), nullptr);
    drain();
    auto shown = album->pageAt(5)->imageView()->image();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size().width, pf::Image::imageNamed(PhotoView::kFilePlaceholder)->size().width);
}

TEST_F(AlbumTest, AStartingIndexTheListDoesNotHaveShowsNoPicture) {
    // The pictures whose pages lie in the window now.
    const auto inView = [this](YBAlbumViewController& album) {
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < album.imgArr().size(); ++i)
            if (PhotoView* page = album.pageAt(i); page && page->convertRect_toView(page->bounds(), nullptr).intersects(window().bounds()))
                shown.push_back(i);
        return shown;
    };
    for (long index : {9L, 6L, -1L}) {
        SCOPED_TRACE(index);
        auto album = openAlbum(index);
        EXPECT_EQ(album->sliderLabel()->text(), std::to_string(index + 1) + "/6");
        EXPECT_EQ(album->builtPages(), 0u);
        EXPECT_TRUE(inView(*album).empty());
        // No picture to tap: a tap does not close the album.
        tapAt(window(), centreOf(*album->scrollView()));
        advance(0.5);
        drain();
        EXPECT_EQ(nav->topViewController().get(), album.get());
        // Scrolled, the pictures come as they come into view.
        flingLeft(*album);
        EXPECT_EQ(album->sliderLabel()->text(), "2/6");
        EXPECT_EQ(inView(*album), std::vector<std::size_t>{1});
        EXPECT_EQ(album->builtPages(), 1u);
        album->setPicCurrentIndex(6);
        EXPECT_EQ(inView(*album), std::vector<std::size_t>{1});
    }
}

TEST_F(AlbumTest, APageZoomsWithTwoTapsAndTwoFingersAndOneTapClosesTheAlbum) {
    auto album = openAlbum(0);
    EXPECT_EQ(album->builtPages(), 2u);
    PhotoView& page = *album->pageAt(0);
    ASSERT_TRUE(doubleTap(*page.imageView()));
    advance(0.5);
    EXPECT_NEAR(page.scrollView()->zoomScale(), 2, 1e-9);
    // The single tap waited for the double tap and was not taken: the album is still shown.
    EXPECT_EQ(nav->topViewController().get(), album.get());
    ASSERT_TRUE(twoFingerTap(*page.imageView()));
    advance(0.5);
    EXPECT_NEAR(page.scrollView()->zoomScale(), 1, 1e-9);

    ASSERT_TRUE(tap(*page.imageView()));
    drain();
    EXPECT_EQ(nav->topViewController().get(), album.get());  // a double tap may still come
    advance(0.5);
    drain();
    EXPECT_NE(nav->topViewController().get(), album.get());
}

}  // namespace
