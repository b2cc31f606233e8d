/*
 * Checks cutting, rounding and blurring of pictures, loading them by file name with a download to
 * fall back on, and a viewer that opens a thumbnail over the screen with pinch and pan. Pictures
 * are drawn in memory, then passed on directly, saved in the app's picture folder or answered by a
 * loopback server whose request count shows whether a download took place. Reading and decoding
 * run away from the main thread, so the tests wait for a view's image to change before they look
 * at it. The viewer keeps its state behind statics and is reset after each test.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "foundation/ui/QRBImageAvatarBrowser.h"
#include "foundation/ui/UIImageView_Util.h"
#include "foundation/ui/UIImage_Crop.h"
#include "foundation/ui/UIView_Effects.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/AppHome.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "tests/foundation/ui/GallerySupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiDriver.h"

namespace {

// A plain colour with a white ellipse over the middle half, so a pixel near a corner and one in
// the centre tell which part of the picture is seen. The context has scale 1, which makes the
// given size the size in pixels too.
std::shared_ptr<pf::Image> picture(double w, double h, pf::Color color = pf::Color::rgb(36, 157, 216)) {
    pf::GraphicsContext ctx({w, h}, false, 1);
    ctx.setFillColor(color);
    ctx.fillRect(pf::Rect(0, 0, w, h));
    ctx.setFillColor(pf::Color::whiteColor());
    ctx.fillEllipse(pf::Rect(w / 4, h / 4, w / 2, h / 2));
    return ctx.makeImage();
}

class ImageHelpersTest : public pf::test::UiTest {
protected:
    void TearDown() override {
        QRBImageAvatarBrowser::resetForTesting();
        UiTest::TearDown();
    }
    // The length of the transform's first axis, sqrt(a * a + b * b), which is the scale even if
    // the view is also turned.
    double scaleOf(const pf::View& v) { return std::sqrt(v.transform().a * v.transform().a + v.transform().b * v.transform().b); }
    // Two fingers on a level line, the same distance either side of the centre, moved in four
    // equal steps. The scale asked for is to / from: from 30 to 300 the distance goes 97.5, 165,
    // 232.5, 300, which asks for ten times.
    void pinch(pf::Point centre, double from, double to) {
        window().sendTouch({centre.x - from / 2, centre.y}, pf::TouchPhase::Began, 0);
        window().sendTouch({centre.x + from / 2, centre.y}, pf::TouchPhase::Began, 1);
        advance(0.05);
        for (int i = 1; i <= 4; ++i) {
            const double d = from + (to - from) * i / 4;
            window().sendTouch({centre.x - d / 2, centre.y}, pf::TouchPhase::Moved, 0);
            window().sendTouch({centre.x + d / 2, centre.y}, pf::TouchPhase::Moved, 1);
            advance(0.02);
        }
        window().sendTouch({centre.x - to / 2, centre.y}, pf::TouchPhase::Ended, 0);
        window().sendTouch({centre.x + to / 2, centre.y}, pf::TouchPhase::Ended, 1);
    }
};

TEST_F(ImageHelpersTest, CutToFillTakesTheCentreAndNeverEnlarges) {
    auto view = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 40, 20));
    // The target is twice the view's size: 40 x 20 asks for 80 x 40, which a picture of 100 x 100
    // can give. The view below asks for 200 x 200, more than its 10 x 10 picture has, so the size
    // stays.
    auto cut = UIImageView_Util::imageModiyFromImage(*view, picture(100, 100));
    EXPECT_EQ(cut->size(), (pf::Size{80, 40}));
    auto big = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 100, 100));
    EXPECT_EQ(UIImageView_Util::imageModiyFromImage(*big, picture(10, 10))->size(), (pf::Size{10, 10}));
}

TEST_F(ImageHelpersTest, ResizeRoundAndBlur) {
    auto dir = home() / "res";
    std::filesystem::create_directories(dir);
    // The resource folder is pointed at the test's own directory, so that the file written next is
    // the one found by name.
    pf::AppHome::setResources(dir);
    auto png = picture(20, 10)->pngData();
    FILE* f = std::fopen((dir / "cap.png").c_str(), "wb");
    std::fwrite(png->data(), 1, png->size(), f);
    std::fclose(f);
    // The insets are half the height and half the width, 10 / 2 = 5 and 20 / 2 = 10, so the
    // stretch happens at the middle of the picture.
    EXPECT_EQ(UIImage_ResizeImage::resizeImage("cap.png")->capInsets(), (pf::EdgeInsets{5, 10, 5, 10}));

    // Zero as the last argument does not mean square corners; a radius of 8 is used. Pixel (0, 0)
    // lies outside the arc, while row 8 is already below it and so is kept right up to the edge.
    auto rounded = UIImage_Crop::createRoundedRectImage(picture(40, 40), {40, 40}, 0);
    EXPECT_EQ(rounded->pixelAt(0, 0).a, 0) << "corner cut with radius 8";
    EXPECT_EQ(rounded->pixelAt(3, 8).a, 1);

    auto view = std::make_shared<pf::View>(pf::Rect(0, 0, 100, 100));
    UIView_Effects::unBlur(*view);  // never blurred: nothing happens
    UIView_Effects::blur(*view);
    // The blur consists of tagged subviews, and unBlur() has to take both away, leaving the view
    // as empty as it began.
    EXPECT_TRUE(view->viewWithTag(-1) && view->viewWithTag(-2));
    UIView_Effects::unBlur(*view);
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(ImageHelpersTest, ALocalCopyIsShownWithoutDownloadingAgain) {
    pf::test::LoopbackServer server;
    auto jpeg = picture(60, 60)->jpegData(0.9);
    server.answer("/avatar.jpg", 200, "image/jpeg", std::string(jpeg->begin(), jpeg->end()));
    auto view = std::make_shared<pf::ImageView>(pf::Rect(10, 10, 30, 30));
    window().addSubview(view);
    // A name that climbs out of the folder yields no local file, and with an empty address there
    // is nothing to download either.
    UIImageView_Util::setImageWithFileName(*view, "../avatar.jpg", "", nullptr);
    EXPECT_EQ(view->image(), nullptr) << "no file, no address: the placeholder only";

    UIImageView_Util::setImageWithFileName(*view, "avatar.jpg", server.url("/avatar.jpg"), nullptr);
    EXPECT_TRUE(view->viewWithTag(UIImageView_Util::kSpinnerTag));
    ASSERT_TRUE(waitFor([&] { return view->image() != nullptr; }));
    // Lets work queued behind the new image run before the spinner is looked for.
    drain();
    EXPECT_FALSE(view->viewWithTag(UIImageView_Util::kSpinnerTag));
    EXPECT_TRUE(VKNCommonUtil::imageWithFileName("avatar.jpg"));
    // The count after the first download is the baseline. The image is then cleared, so that the
    // wait below sees a new one arrive, and the count must not have moved.
    const auto requests = server.requestCount();
    view->setImage(nullptr);
    UIImageView_Util::setImageWithFileName(*view, "avatar.jpg", server.url("/avatar.jpg"), nullptr);
    ASSERT_TRUE(waitFor([&] { return view->image() != nullptr; }));
    EXPECT_FALSE(view->viewWithTag(UIImageView_Util::kSpinnerTag));
    EXPECT_EQ(server.requestCount(), requests);
}

TEST_F(ImageHelpersTest, ALocalPictureIsDecodedAwayAndKeptForTheViewsSize) {
    // Saves under one fixed name, so a second call replaces the first picture.
    auto save = [](pf::Color color) {
        VKNCommonUtil::NewSaveImageData(picture(120, 80, color)->pngData(), "local.png");
    };
    save(pf::Color::red());
    auto placeholder = picture(2, 2);
    auto view = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 30, 30));
    UIImageView_Util::setImageWithFileName(*view, "local.png", "", placeholder);
    EXPECT_EQ(view->image(), placeholder) << "read and decoded away from the main thread";
    ASSERT_TRUE(waitFor([&] { return view->image() != placeholder; }));
    // The view of 30 x 30 asks for 60 x 60. The source of 120 x 80 shrinks to 90 x 60 and loses 15
    // points at either side, which puts the white ellipse between 7.5 and 52.5 across; pixel (2,
    // 2) is therefore still the plain colour.
    EXPECT_EQ(view->image()->size(), (pf::Size{60, 60})) << "cut to twice the view's size";
    EXPECT_EQ(view->image()->pixelAt(2, 2), pf::Color::red());

    // Another view of that size: at once, from the cache.
    auto same = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 30, 30));
    UIImageView_Util::setImageWithFileName(*same, "local.png", "", placeholder);
    // The same image object, there without waiting, so nothing was decoded a second time.
    EXPECT_EQ(same->image(), view->image());
    EXPECT_TRUE(VKNCommonUtil::hasImageWithFileName("local.png"));

    // The file written again is read again; a file that is no picture is downloaded.
    save(pf::Color{0, 0, 1, 1});
    // Two writes close together could leave the same file time, so it is moved five seconds ahead
    // to make the change visible to the cache.
    std::filesystem::last_write_time(VKNCommonUtil::pathFileWithFileName("local.png"),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    UIImageView_Util::setImageWithFileName(*same, "local.png", "", placeholder);
    ASSERT_TRUE(waitFor([&] { return same->image() != placeholder; }));
    EXPECT_EQ(same->image()->pixelAt(2, 2), (pf::Color{0, 0, 1, 1}));

    pf::test::LoopbackServer server;
    auto jpeg = picture(60, 60)->jpegData(0.9);
    server.answer("/other.jpg", 200, "image/jpeg", std::string(jpeg->begin(), jpeg->end()));
    // The file exists but its three bytes do not decode, so it counts as no image and the load
    // goes on to the server.
    VKNCommonUtil::NewSaveImageData(pf::Bytes{'n', 'o', 't'}, "other.jpg");
    EXPECT_FALSE(VKNCommonUtil::hasImageWithFileName("other.jpg"));
    auto fetched = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 30, 30));
    UIImageView_Util::setImageWithFileName(*fetched, "other.jpg", server.url("/other.jpg"), placeholder);
    // Both conditions matter: the request shows that the unreadable file was passed over, the
    // changed image that the answer was shown.
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 1 && fetched->image() != placeholder; }));
    EXPECT_EQ(fetched->image()->size(), (pf::Size{60, 60}));
}

// A downloaded picture is decoded at the size of the thumbnail that shows it; opened over the
// screen it is shown at the screen's width, not the thumbnail's pixels enlarged.
TEST_F(ImageHelpersTest, TheViewerShowsADownloadedPictureAtItsOwnSize) {
    pf::test::LoopbackServer server;
    const auto photo = picture(640, 480)->jpegData(0.9);
    ASSERT_TRUE(photo);
    server.answer("/photo.jpg", 200, "image/jpeg", std::string(photo->begin(), photo->end()));
    auto thumb = std::make_shared<pf::ImageView>(pf::Rect(20, 100, 80, 60));
    window().addSubview(thumb);
    pf::ImageDownloader::setImage(*thumb, server.url("photo.jpg"));
    ASSERT_TRUE(waitFor([&] { return thumb->image() != nullptr; }));
    // The thumbnail's image holds just the pixels its 80 points need at the screen's scale, far
    // fewer than the 640 of the source.
    EXPECT_EQ(thumb->image()->pixelWidth(), int(80 * pf::Window::screenScale()));
    QRBImageAvatarBrowser::showImage(thumb);
    auto* pic = dynamic_cast<pf::ImageView*>(QRBImageAvatarBrowser::backgroundView()->viewWithTag(QRBImageAvatarBrowser::kPictureTag));
    ASSERT_TRUE(pic);
    // The picture at its full 640 pixels may arrive after the viewer has opened, so it is waited
    // for.
    ASSERT_TRUE(waitFor([&] { return pic->image() && pic->image()->pixelWidth() == 640; }));
    EXPECT_NEAR(pic->image()->size().width, 640, 1);
}

TEST_F(ImageHelpersTest, ViewerOpensZoomsBetweenOneAndThreePansAndCloses) {
    window().setBackgroundColor(pf::Color::whiteColor());
    auto thumb = std::make_shared<pf::ImageView>(pf::Rect(20, 100, 80, 60));
    thumb->setImage(picture(400, 300));
    window().addSubview(thumb);
    window().layoutIfNeeded();
    QRBImageAvatarBrowser::showImage(thumb);
    auto bg = QRBImageAvatarBrowser::backgroundView();
    ASSERT_TRUE(bg);
    auto* pic = bg->viewWithTag(QRBImageAvatarBrowser::kPictureTag);
    // The picture of 400 x 300 is fitted to the width of 320, so its height is 320 * 3 / 4 = 240,
    // and it is centred on the screen with its top at 164. The thumbnail is made transparent
    // meanwhile and gets its alpha back on closing.
    EXPECT_EQ(pic->frame(), pf::Rect(0, (568 - 240) / 2.0, 320, 240));
    EXPECT_EQ(thumb->alpha(), 0);
    // Lets the opening animation end before the first touch.
    advance(0.3);

    const pf::Point centre{160, 284};
    window().sendTouch(centre, pf::TouchPhase::Began, 0);
    window().sendTouch({centre.x + 60, centre.y}, pf::TouchPhase::Moved, 0);
    window().sendTouch({centre.x + 60, centre.y}, pf::TouchPhase::Ended, 0);
    EXPECT_EQ(pic->center(), centre) << "a picture at rest does not pan";

    // The fingers ask for 300 / 30 = 10 times, and the scale must stop at 3.
    pinch(centre, 30, 300);
    EXPECT_NEAR(scaleOf(*pic), 3.0, 1e-4) << "stops at three times";
    auto image = gallery::save(window(), "imageviewer-zoomed");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(160, 284), pf::Color::whiteColor(), {0.1}));
    // At three times the size the ellipse reaches 240 points across and 180 down from the centre.
    // This point is 150 away both ways: (150 / 240)^2 + (150 / 180)^2 is about 1.09, just outside,
    // so the plain colour shows.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(10, 134), pf::Color::rgb(36, 157, 216), {0.1}));

    window().sendTouch(centre, pf::TouchPhase::Began, 0);
    for (int i = 1; i <= 5; ++i) {
        window().sendTouch({centre.x + 10 * i, centre.y}, pf::TouchPhase::Moved, 0);
        advance(0.02);
    }
    window().sendTouch({centre.x + 50, centre.y}, pf::TouchPhase::Ended, 0);
    // The finger moves 50 points, but a pan may use up the first of them before it is recognised,
    // so any result from 189.5 to 210.5 will do.
    EXPECT_NEAR(pic->center().x, centre.x + 50 - 10, 10.5) << "a zoomed picture follows the finger";

    // One pinch asks for 20 / 300 of the scale, which takes 3 to 0.2 and so already below the
    // lower limit; the second shows that the picture stays at 1.
    pinch(centre, 300, 20);
    pinch(centre, 300, 20);
    EXPECT_NEAR(scaleOf(*pic), 1.0, 1e-4) << "stops at the resting size";

    // Above the picture, which at rest starts at 164, so the tap falls on the background. The wait
    // covers the closing animation, after which the view is gone from its parent.
    pf::test::tapAt(window(), {160, 20});
    advance(0.4);
    EXPECT_EQ(bg->superview(), nullptr);
    EXPECT_EQ(thumb->alpha(), 1);
}

}  // namespace
