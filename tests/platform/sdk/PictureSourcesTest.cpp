// The image picker, the album picker, the multi-shot camera and its cropper, driven as
// the member uses them from a host screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/AlbumPickerController.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/ImageCropper.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/sdk/MultiShotCamera.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"

using namespace pf;
using namespace pf::test;

namespace {

// Stands in for a screen that uses the pickers: it records what each one reports and then closes
// it or moves on, so a test can check both the answer and the screen left behind.
class HostScreen : public ViewController,
                   public ImagePickerControllerDelegate,
                   public AlbumPickerDelegate,
                   public MultiShotCameraDelegate,
                   public ImageCropperDelegate {
public:
    std::string className() const override { return "HostScreen"; }
    std::vector<PickedMedia> picked;
    std::vector<std::vector<AlbumItem>> albumChoices;
    std::vector<std::shared_ptr<Image>> crops;
    int cancels = 0, cropCancels = 0, closes = 0;

    void imagePickerDidFinishPicking(ImagePickerController& picker, const PickedMedia& media) override {
        picked.push_back(media);
        // The host closes the picker itself, and the tests that expect no presented controller
        // afterwards depend on it.
        picker.dismissViewControllerAnimated(true);
    }
    void imagePickerDidCancel(ImagePickerController& picker) override {
        ++cancels;
        picker.dismissViewControllerAnimated(true);
    }
    void albumPickerDidFinish(AlbumPickerController& picker, const std::vector<AlbumItem>& items) override {
        albumChoices.push_back(items);
        picker.dismissViewControllerAnimated(true);
    }
    void albumPickerDidCancel(AlbumPickerController& picker) override {
        ++cancels;
        picker.dismissViewControllerAnimated(true);
    }
    void cameraDidTakePicture(MultiShotCamera& camera, const std::shared_ptr<Image>& image) override {
        auto cropper = std::make_shared<ImageCropper>(image);
        cropper->setDelegate(this);
        // The cropper goes on the camera's own navigation stack, so the camera must have been
        // pushed, not presented alone. Nothing here tells the camera about the crop that follows,
        // yet the multi-shot test expects its count to rise.
        camera.navigationController()->pushViewController(cropper, false);
    }
    void cameraDidRequestClose(MultiShotCamera& camera) override {
        ++closes;
        // Full screen is given up before the camera leaves the stack, so the host screen does not
        // come back in that mode.
        camera.restoreFullScreen();
        camera.navigationController()->popViewControllerAnimated(true);
    }
    // Pops nothing: the test expects the camera on top again after a save without any help from
    // the host.
    void cropperDidCrop(ImageCropper&, const std::shared_ptr<Image>& image) override { crops.push_back(image); }
    void cropperDidCancel(ImageCropper&) override { ++cropCancels; }
};

// The picture cells of a picker's grid.
std::vector<View*> gridCells(View& root) {
    // Pictures that take no touches are left out, so the result holds just the cells that can be
    // tapped, and the tests index it in grid order.
    return findViews(root, [](const View& v) { return v.className() == "ImageView" && v.isUserInteractionEnabled(); });
}

class PictureSourcesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        host = std::make_shared<HostScreen>();
        // The host sits inside a navigation controller because the camera tests push onto its
        // stack, while the pickers are presented over it.
        nav = NavigationController::initWithRootViewController(host);
        setRootViewController(window(), nav);
        drain();
    }
    // Renders the window into the gallery.
    std::shared_ptr<Image> gallery(const std::string& name) {
        // The picture is kept under the given name as well as returned, so a caller that only
        // wants it in the gallery can ignore the result.
        auto shot = pf::test::shootWindow(window(), name);
        EXPECT_TRUE(shot);
        return shot;
    }
    static Color px(const std::shared_ptr<Image>& shot, double x, double y) { return pf::test::pixelAt(*shot, x, y); }
    std::shared_ptr<HostScreen> host;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(PictureSourcesTest, LibraryPickerHandsBackThePictureItsCropAndAddress) {
    // Deliberately not square: the crop checked below is then a 200 by 200 square taken from a 300
    // by 200 picture, and cannot be mistaken for the original.
    auto red = makeSolidImage({300, 200}, Color::red());
    auto url = PhotoLibrary::shared().addImage(red);
    PhotoLibrary::shared().addImage(makeSolidImage({100, 100}, Color::rgb(0, 160, 0)));

    auto picker = std::make_shared<ImagePickerController>();
    ASSERT_TRUE(picker->setSourceType(ImagePickerSourceType::PhotoLibrary));
    picker->setAllowsEditing(true);
    picker->setDelegate(host.get());
    host->presentViewController(picker, true);
    drain();
    EXPECT_EQ(presentedController(window()), picker.get());

    auto shot = gallery("image-picker-library");
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(2 + 30, 66 + 30), Color::red())) << "the first library picture in the grid";
    // The first cell starts at x 2, is 78 wide and is followed by a gap of 2, so the second starts
    // at 82. Sampling 30 points in gives x 32 for the first and 112 for this one.
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(2 + 78 + 2 + 30, 66 + 30), Color::rgb(0, 160, 0))) << "the second beside it";
    // A point well below the only row, where the empty grid shows its white ground.
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(160, 400), Color::whiteColor()));

    // The member taps the first picture.
    auto cells = gridCells(*picker->view());
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_TRUE(tap(*cells[0]));
    drain();
    ASSERT_EQ(host->picked.size(), 1u);
    const auto& media = host->picked[0];
    EXPECT_EQ(media.referenceURL, url);
    EXPECT_EQ(media.originalImage->pixelWidth(), 300);
    // Present because editing was allowed above; the scripted test, which does not allow it,
    // expects none.
    ASSERT_TRUE(media.editedImage);
    EXPECT_EQ(media.editedImage->pixelWidth(), 200);
    EXPECT_EQ(media.editedImage->pixelHeight(), 200);
    EXPECT_EQ(presentedController(window()), nullptr);
    EXPECT_FALSE(picker->pick(red));  // one answer only
}

TEST_F(PictureSourcesTest, ScriptedAnswersPlayWhenPickersAppear) {
    // The two answers are queued in this order and each is used up by one picker, so the first
    // round cancels and the second picks.
    ImagePickerController::scriptCancel();
    ImagePickerController::scriptPick(makeSolidImage({40, 80}, Color::black()));
    for (int i = 0; i < 2; ++i) {
        auto picker = std::make_shared<ImagePickerController>();
        picker->setSourceType(ImagePickerSourceType::Camera);
        picker->setDelegate(host.get());
        host->presentViewController(picker, true);
        drain();
        // The answer plays once the picker has appeared and then has it dismissed, so the queue is
        // run a second time before the next round presents from the same host.
        drain();
    }
    EXPECT_EQ(host->cancels, 1);
    ASSERT_EQ(host->picked.size(), 1u);
    EXPECT_FALSE(host->picked[0].editedImage);   // editing was not allowed
    EXPECT_FALSE(host->picked[0].referenceURL);  // camera shots have no library address
    EXPECT_EQ(presentedController(window()), nullptr);
}

TEST_F(PictureSourcesTest, SourcesFollowTheDeviceAndThePermissions) {
    // Checked before the camera is taken away, so the refusals below are due to that change and
    // not to the default.
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    CameraAccess::setHasCamera(false);
    PhotoLibrary::shared().setAvailable(false);
    ImagePickerController picker;
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    // A refused source returns false and changes nothing, so a caller has to check the result
    // before presenting the picker.
    EXPECT_FALSE(picker.setSourceType(ImagePickerSourceType::Camera));
    EXPECT_FALSE(picker.setSourceType(ImagePickerSourceType::PhotoLibrary));
    EXPECT_EQ(picker.sourceType(), ImagePickerSourceType::PhotoLibrary);  // the default stays
}

TEST_F(PictureSourcesTest, CancelButtonOfThePickerCancels) {
    auto picker = std::make_shared<ImagePickerController>();
    picker->setDelegate(host.get());
    host->presentViewController(picker, true);
    drain();
    // Finds the button by its title and taps it, so the whole way from touch to delegate is
    // covered and not just a cancel call.
    ASSERT_TRUE(tap(*findByText(*picker->view(), "取消")));
    drain();
    EXPECT_EQ(host->cancels, 1);
    EXPECT_TRUE(host->picked.empty());
    EXPECT_EQ(presentedController(window()), nullptr);
}

TEST_F(PictureSourcesTest, AlbumPickerSelectsSeveralInGridOrder) {
    std::vector<std::string> urls;
    for (int i = 0; i < 5; ++i)
        urls.push_back(PhotoLibrary::shared().addImage(makeSolidImage({50, 50}, Color::gray())));
    // A video in sixth place, at index 5. Its content does not matter; the flag makes the picker
    // count it as a video.
    PhotoLibrary::shared().addAsset(Bytes{1, 2, 3}, "MOV", true);
    auto album = std::make_shared<AlbumPickerController>();
    album->setDelegate(host.get());
    host->presentViewController(NavigationController::initWithRootViewController(album), true);
    drain();

    EXPECT_TRUE(album->toggle(3));
    EXPECT_TRUE(album->toggle(0));
    EXPECT_TRUE(album->toggle(5));
    // Pictures and videos are counted apart: indices 3 and 0 give 2枚 and index 5 gives 1本.
    // Toggling 5 again removes it, and a kind with no choice is left out of the text.
    EXPECT_EQ(album->countText(), "2枚、1本");
    EXPECT_TRUE(album->toggle(5));
    EXPECT_EQ(album->countText(), "2枚");
    EXPECT_TRUE(findByText(*album->view(), "2枚"));
    ASSERT_TRUE(tap(*findByText(*album->view(), "全选")));
    EXPECT_EQ(album->selection().size(), 6u);
    // The same action is now offered under another title, since all six items are chosen.
    ASSERT_TRUE(tap(*findByText(*album->view(), "全部解除")));
    EXPECT_TRUE(album->selection().empty());
    EXPECT_EQ(album->countText(), "");
    album->toggle(4);
    ASSERT_TRUE(tap(*gridCells(*album->view()).at(1)));  // the member taps the second picture
    // Index 4 was chosen before 1, yet the selection comes back in grid order. The delegate
    // receives it in that order too, as the addresses below show.
    EXPECT_EQ(album->selection(), (std::vector<std::size_t>{1, 4}));
    gallery("album-picker-two-selected");
    ASSERT_TRUE(album->finish());
    drain();
    ASSERT_EQ(host->albumChoices.size(), 1u);
    ASSERT_EQ(host->albumChoices[0].size(), 2u);
    EXPECT_EQ(host->albumChoices[0][0].referenceURL, urls[1]);
    EXPECT_EQ(host->albumChoices[0][1].referenceURL, urls[4]);
    // The picker has already given its answer, so a late cancel is refused and the host does not
    // hear from it again.
    EXPECT_FALSE(album->cancel());

    // A limit refuses a further choice.
    auto limited = std::make_shared<AlbumPickerController>();
    limited->setMaximumSelection(1);
    EXPECT_TRUE(limited->toggle(0));
    // The refused choice must leave the first in place. Index 99 lies beyond the six items and is
    // refused as well.
    EXPECT_FALSE(limited->toggle(1));
    EXPECT_FALSE(limited->toggle(99));
}

TEST_F(PictureSourcesTest, MultiShotCameraCountsSavedCropsAndShowsItsGuideOnce) {
    auto camera = std::make_shared<MultiShotCamera>();
    camera->setDelegate(host.get());
    // Turns off the confirming step, which is on by default, so a shot goes straight to the
    // delegate and from there to the cropper.
    camera->setConfirmsShots(false);
    nav->pushViewController(camera, true);
    drain();
    EXPECT_TRUE(camera->isGuideShown());
    // Already stored while the guide is still up, so the guide counts as seen even if the member
    // leaves without dismissing it.
    EXPECT_EQ(UserDefaults::standard().stringForKey(MultiShotCamera::kGuideKey), "YES");
    // The button reads 取消 until a crop has been saved and 完成 from then on.
    EXPECT_EQ(camera->closeButtonTitle(), "取消");
    EXPECT_EQ(camera->libraryButtonTitle(), "");
    auto shot = gallery("camera-first-use");
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(160, 30), Color::darkGray())) << "the preview";
    camera->dismissGuide();
    EXPECT_FALSE(camera->isGuideShown());

    // A shot goes to the cropper; the member keeps the left half and saves.
    camera->shoot(makeSolidImage({400, 300}, Color::rgb(200, 120, 40)));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()),
              (std::vector<std::string>{"HostScreen", "MultiShotCamera", "ImageCropper"}));
    auto* cropper = dynamic_cast<ImageCropper*>(nav->viewControllers().back().get());
    // The cast gives null if something else is on top, and the lines below use the pointer
    // directly.
    ASSERT_NE(cropper, nullptr);
    cropper->setCropRect(Rect(0, 0, 200, 900));
    // The asked height of 900 is cut to the 300 the picture has, while the width of 200 fits and
    // stays.
    EXPECT_EQ(cropper->cropRect(), Rect(0, 0, 200, 300));
    auto cropShot = gallery("cropper");
    // Samples at y 546, 22 points above the bottom edge of the 568 point screen.
    EXPECT_TRUE(pf::test::regionShows(*cropShot, pf::test::around(160, 568 - 22), Color::black())) << "the black toolbar";
    ASSERT_TRUE(tap(*findByText(window(), "保存")));
    drain();
    ASSERT_EQ(host->crops.size(), 1u);
    EXPECT_EQ(host->crops[0]->pixelWidth(), 200);
    EXPECT_EQ(nav->viewControllers().back().get(), camera.get());
    // The count rises when the crop is saved, not when the shot is taken.
    EXPECT_EQ(camera->shotCount(), 1);
    EXPECT_TRUE(findByText(window(), "已拍1张"));
    EXPECT_TRUE(findByText(window(), "完成"));

    // Retaking tells the delegate and counts nothing.
    camera->shoot(makeSolidImage({40, 30}, Color::gray()));
    drain();
    // Retaking leaves the cropper without a crop, so the delegate hears a cancel and the count
    // stays at 1.
    ASSERT_TRUE(tap(*findByText(window(), "重拍")));
    drain();
    EXPECT_EQ(host->cropCancels, 1);
    EXPECT_EQ(camera->shotCount(), 1);

    // A picture from the camera's own album is a shot too.
    PhotoLibrary::shared().addImage(makeSolidImage({60, 60}, Color::red()));
    camera->openLibrary();
    drain();
    // The album opens on the same navigation stack, so it is found on top and not as a presented
    // controller.
    auto* album = dynamic_cast<AlbumPickerController*>(nav->viewControllers().back().get());
    ASSERT_NE(album, nullptr);
    album->toggle(0);
    album->finish();
    drain();
    // The chosen picture takes the same path as a shot: through the delegate into the cropper, to
    // be counted only after saving.
    EXPECT_EQ(nav->viewControllers().back()->className(), "ImageCropper");
    ASSERT_TRUE(tap(*findByText(window(), "保存")));
    drain();
    EXPECT_EQ(camera->shotCount(), 2);

    ASSERT_TRUE(tap(*findByText(window(), "完成")));
    drain();
    EXPECT_EQ(host->closes, 1);
    // Closing starts the count afresh, so a camera used again does not carry on from 2.
    EXPECT_EQ(camera->shotCount(), 0);
    EXPECT_FALSE(camera->isFullScreen());
    EXPECT_EQ(navigationStackClassNames(window()), std::vector<std::string>{"HostScreen"});

    // The guide is not shown again.
    auto again = std::make_shared<MultiShotCamera>();
    nav->pushViewController(again, false);
    drain();
    // A new camera object has no memory of its own; the value stored in the user defaults keeps
    // the guide away.
    EXPECT_FALSE(again->isGuideShown());
}

TEST_F(PictureSourcesTest, ConfirmedShotsWaitForTheMember) {
    auto camera = std::make_shared<MultiShotCamera>();
    camera->setDelegate(host.get());
    nav->pushViewController(camera, false);
    drain();
    camera->shoot(makeSolidImage({10, 10}, Color::gray()));
    drain();
    // Still just the host and the camera: with confirming on, the shot is held and the delegate
    // has not been told.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(camera->pendingShot());
    ASSERT_TRUE(camera->confirmShot());
    drain();
    EXPECT_EQ(nav->viewControllers().back()->className(), "ImageCropper");
    // Confirming handed the shot over and emptied the slot, so a second call has nothing to pass
    // on.
    EXPECT_FALSE(camera->confirmShot());
}

}  // namespace

namespace {

TEST_F(PictureSourcesTest, APickedGifIsReadBackFromTheLibraryByItsAddress) {
    // A bare GIF header that is too short to decode, so the test can only succeed through the
    // stored bytes.
    Bytes gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    auto url = PhotoLibrary::shared().addAsset(gif, "gif");
    // The extension was given in lower case and appears in upper case in the address, which
    // matters to code that looks for it there.
    EXPECT_TRUE(url.ends_with(".GIF"));
    auto picker = std::make_shared<ImagePickerController>();
    picker->setDelegate(host.get());
    host->presentViewController(picker, true);
    drain();
    ASSERT_TRUE(picker->pickLibraryItem(url));
    drain();
    ASSERT_EQ(host->picked.size(), 1u);
    ASSERT_TRUE(host->picked[0].originalImage);  // a stand-in picture for a kind that does not decode
    ASSERT_EQ(host->picked[0].referenceURL, url);

    // Each starts as the opposite of what is expected: read is empty and unknown holds a value. If
    // the second callback never ran, unknown would still hold its bytes and the last check would
    // fail.
    std::optional<Bytes> read, unknown = Bytes{};
    PhotoLibrary::shared().fetchData(url, [&](std::optional<Bytes> b) { read = std::move(b); });
    // An address that is not in the library still gets its callback, with no bytes, so a caller is
    // not left waiting.
    PhotoLibrary::shared().fetchData("library://asset/99.PNG", [&](std::optional<Bytes> b) { unknown = std::move(b); });
    EXPECT_FALSE(read);  // delivered on the main queue
    drain();
    EXPECT_EQ(read, gif);
    EXPECT_FALSE(unknown);
}

}  // namespace
