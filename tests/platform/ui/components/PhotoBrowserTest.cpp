// The paged photo browser as a person uses it: opened on a photo, swiped to the next and
// back, the position in its bar, photos from a file, a picture and a missing file, saving
// through its owner, and its back button.
#include "platform/ui/components/PhotoBrowser.h"

#include <gtest/gtest.h>

#include "platform/core/AppHome.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/Gallery.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ScreenDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

// Serves the browser straight from a vector that each test fills before calling open(). An index
// past the end gives null, not an out-of-range read.
class Photos : public PhotoBrowserDataSource {
public:
    std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowser&) override { return photos.size(); }
    std::shared_ptr<BrowserPhoto> photoAtIndex(PhotoBrowser&, std::size_t i) override {
        return i < photos.size() ? photos[i] : nullptr;
    }
    std::vector<std::shared_ptr<BrowserPhoto>> photos;
};

class PhotoBrowserTest : public UiTest {
protected:
    // Builds the browser, sets its save handler and starting index, and only then shows it, so the
    // first layout already has the right photo. The index may lie past the last photo; the browser
    // brings it into range.
    std::shared_ptr<PhotoBrowser> open(std::size_t at) {
        browser = std::make_shared<PhotoBrowser>(&photos);
        browser->onSavePhoto = [this](std::shared_ptr<Image> image) { saved.push_back(image); };
        browser->setCurrentPhotoIndex(at);
        // An empty controller sits below the browser so that the back button has something to
        // return to.
        nav = NavigationController::initWithRootViewController(std::make_shared<ViewController>());
        setRootViewController(window(), nav);
        // The root is allowed to settle before the push, and the push before the layout, so that
        // tests find the browser's views in place when open() returns.
        drain();
        nav->pushViewController(browser, false);
        drain();
        window().layoutIfNeeded();
        return browser;
    }
    Photos photos;
    std::shared_ptr<PhotoBrowser> browser;
    std::shared_ptr<NavigationController> nav;
    std::vector<std::shared_ptr<Image>> saved;
};

TEST_F(PhotoBrowserTest, SwipesMoveThroughThePhotosWithinTheirEnds) {
    const std::string file = (scratchFolder("photo-browser") / "red.png").string();
    const auto png = makeSolidImage(Size{300, 400}, Color::red())->pngData();
    // A null PNG stops the && before it is dereferenced, and the assertion then ends the test.
    ASSERT_TRUE(png && AppHome::writeFileAtomically(file, std::string(png->begin(), png->end())));
    // One photo of each kind: a file, a picture in memory and a path that was not written. The
    // missing one must still count as a page, which is why the titles read "of 3".
    photos.photos = {BrowserPhoto::photoWithFile(file), BrowserPhoto::photoWithImage(makeSolidImage(Size{400, 300}, Color::rgb(0, 0, 255))),
                     BrowserPhoto::photoWithFile(file + ".missing")};
    open(1);
    EXPECT_EQ(photoBrowserIndex(window()), 1u);
    EXPECT_TRUE(findByText(window(), "2 / 3"));
    const struct {
        bool toNext;
        std::size_t index;
        const char* title;
    } strokes[] = {{true, 2, "3 / 3"}, {true, 2, "3 / 3"}, {false, 1, "2 / 3"}, {false, 0, "1 / 3"}, {false, 0, "1 / 3"}};
    for (const auto& s : strokes) {
        ASSERT_TRUE(swipePhotos(window(), s.toNext));
        EXPECT_EQ(photoBrowserIndex(window()), s.index) << s.title;
        EXPECT_TRUE(findByText(window(), s.title)) << s.title;
    }
    ASSERT_TRUE(browser->pageImageView(0));
    // A file's picture is decoded off the main thread.
    EXPECT_TRUE(waitFor([&] { return browser->pageImageView(0)->image() != nullptr; }));
    auto shot = window().renderImage();
    writeGalleryImage(*shot, "PhotoBrowser-first");
    EXPECT_TRUE(regionShows(*shot, around(160, 300, 20), Color::red()));
    EXPECT_FALSE(browser->pageImageView(2));  // two pages away: let go
}

TEST_F(PhotoBrowserTest, SavingGoesToTheOwnerAndBackPops) {
    photos.photos = {BrowserPhoto::photoWithImage(makeSolidImage(Size{40, 40}, Color::rgb(0, 200, 0)))};
    open(5);  // past the end: the last photo
    EXPECT_EQ(photoBrowserIndex(window()), 0u);
    ASSERT_TRUE(tap(*browser->actionButton()));
    // The action button opens a dialog, which needs the pending events to run before its button
    // can be found.
    drain();
    ASSERT_TRUE(tapDialogButton("保存到相册"));
    // Checked with no drain after the tap, so the owner's handler must run as part of the tap
    // itself.
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_TRUE(tap(*findByText(window(), "返回")));
    // The pop has to finish before the controllers are counted; the one left is the empty root.
    drain();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
