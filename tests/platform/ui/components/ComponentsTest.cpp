/*
 * Drives HUDs, the progress ring, toasts, the keyboard manager, the image downloader and
 * pull-to-refresh against a test window, checking state, layout and sometimes pixels. Delays and
 * animations are stepped with advance(), so a test can stop just before or exactly on a deadline,
 * while picture loading runs on a background worker and is polled with waitFor(). The downloader
 * tests share a fixture that adds a loopback server and a placeholder image, and they tell "still
 * loading" from "arrived" by comparing image pointers with that placeholder. Several expectations
 * are whole counts, such as HUD records, ring history and decodes made, so those shared records
 * have to be empty when a test begins.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/KeyboardManager.h"
#include "platform/ui/components/RefreshFooter.h"
#include "platform/ui/components/RefreshHeader.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/ListDriver.h"
#include "tests/support/LoopbackServer.h"

using namespace pf;
using namespace pf::test;

namespace {

// Adds nothing to UiTest beyond a suite name of its own; ImageDownloaderTest builds on it, so
// anything put here reaches the downloader tests too.
class ComponentsTest : public UiTest {};

TEST_F(ComponentsTest, HudHidesAfterItsDelayOnTheClock) {
    auto hud = ProgressHUD::showHUDAddedTo(window(), true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText("保存成功");
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, 1.5);
    // 1.4 of the 1.5 seconds leaves the HUD up, and the next 0.1 lands exactly on the deadline. At
    // that moment isShowing() turns false, but the view stays in the window until the fade has run
    // for kAnimationDuration; only then does the remove-on-hide setting take it out.
    advance(1.4);
    ASSERT_TRUE(hudState(window()));
    EXPECT_TRUE(hudState(window())->showing);
    EXPECT_EQ(hudState(window())->labelText, "保存成功");
    advance(0.1);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_EQ(hud->superview(), &window()) << "still fading out";
    advance(ProgressHUD::kAnimationDuration);
    EXPECT_EQ(hud->superview(), nullptr);
    ASSERT_EQ(hudHistory().size(), 2u);
    EXPECT_EQ(hudHistory()[0].event, HUDRecord::Event::Shown);
    EXPECT_EQ(hudHistory()[1].event, HUDRecord::Event::Hidden);
    EXPECT_EQ(hudHistory()[1].labelText, "保存成功");
    // The Hidden record is stamped when the hide begins, not when the fade ends: by now 1.5 s plus
    // kAnimationDuration have passed, yet the two records lie 1.5 s apart.
    EXPECT_EQ(hudHistory()[1].time - hudHistory()[0].time, 1.5);
}

TEST_F(ComponentsTest, ReshowingAHudCancelsItsPendingHide) {
    // One HUD reused: a timed toast, then a spinner that must stay until hidden.
    auto hud = std::make_shared<ProgressHUD>(window());
    hud->setRemoveFromSuperViewOnHide(true);
    window().addSubview(hud);
    hud->setMode(ProgressHUDMode::Text);
    hud->show(true);
    hud->hide(true, 0.5);
    // 0.4 of the 0.5 seconds has gone, so the timed hide is still pending when show() is called
    // again. The 5 seconds that follow run far past the old deadline; a timer left alive would
    // have hidden the spinner by then.
    advance(0.4);
    hud->setMode(ProgressHUDMode::Indeterminate);
    hud->show(true);
    advance(5);
    EXPECT_TRUE(hud->isShowing());

    // Hidden and shown again while fading out: the old hide does not remove it.
    hud->hide(true);
    // This has to stay shorter than kAnimationDuration, or the HUD would already be removed and
    // the show() below would no longer catch it in mid-fade. The following second then outlasts
    // the old fade, whose end must not detach the view.
    advance(0.1);
    hud->show(false);
    advance(1);
    EXPECT_EQ(hud->superview(), &window());
    EXPECT_TRUE(hud->isShowing());
}

TEST_F(ComponentsTest, HudLayoutAndBulkHiding) {
    auto a = ProgressHUD::showHUDAddedTo(window(), false);
    a->setMode(ProgressHUDMode::Text);
    a->setLabelText("请稍候");
    a->setYOffset(-40);
    a->layoutIfNeeded();
    EXPECT_NEAR(a->bezelRect().midX(), window().bounds().midX(), 0.5);
    // The offset is added to the centre, so -40 puts the box 40 points above the middle of the
    // window. Half a point of tolerance leaves room for the box being placed on whole pixels.
    EXPECT_NEAR(a->bezelRect().midY(), window().bounds().midY() - 40, 0.5);
    EXPECT_TRUE(a->indicator()->isHidden());

    auto image = std::make_shared<View>(Rect(0, 0, 60, 40));
    auto b = ProgressHUD::showHUDAddedTo(window(), false);
    b->setCustomView(image);
    b->setMode(ProgressHUDMode::CustomView);
    b->layoutIfNeeded();
    // The box is the custom view plus 20 points on every side: 60 + 2 x 20 = 100 wide and 40 + 2 x
    // 20 = 80 high.
    EXPECT_EQ(b->bezelRect().size, (Size{100, 80}));
    // The first HUD is still in the window, so this also fixes which one the lookup picks: the one
    // added last.
    EXPECT_EQ(ProgressHUD::HUDForView(window()), b);

    // The result is the number of HUDs hidden, here both. Without animation they are gone when the
    // call returns, so the lookup finds nothing and a further single hide reports false.
    EXPECT_EQ(ProgressHUD::hideAllHUDsForView(window(), false), 2);
    EXPECT_EQ(ProgressHUD::HUDForView(window()), nullptr);
    EXPECT_FALSE(ProgressHUD::hideHUDForView(window(), false));
}

TEST_F(ComponentsTest, HudShownWhileWorkRunsInTheBackground) {
    auto hud = ProgressHUD::showHUDAddedTo(window(), false);
    // Atomic because the work block writes it on another thread while the test reads it here. The
    // plain bool beside it is enough only because the completion block has to run on the thread
    // that polls it in waitFor().
    std::atomic<bool> ranOffMain{false};
    bool finished = false;
    hud->showWhileExecuting([&] { ranOffMain = !RunLoop::main().isMainThread(); }, [&] { finished = true; }, false);
    EXPECT_TRUE(hud->isShowing());
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_TRUE(ranOffMain);
    EXPECT_FALSE(hud->isShowing());
}

TEST_F(ComponentsTest, ProgressRingShowsAndDismisses) {
    EXPECT_FALSE(ProgressRing::isVisible());
    ProgressRing::showWithStatus("加载中...");
    EXPECT_TRUE(ProgressRing::isVisible());
    ASSERT_NE(ProgressRing::view(), nullptr);
    EXPECT_EQ(ProgressRing::view()->superview(), &window());
    EXPECT_NE(findByText(window(), "加载中..."), nullptr);
    ProgressRing::dismiss();
    EXPECT_FALSE(ProgressRing::isVisible());
    EXPECT_EQ(ProgressRing::view(), nullptr);

    // Success and error go by themselves; a spinner shown meanwhile stays.
    ProgressRing::showSuccessWithStatus("成功");
    EXPECT_EQ(ProgressRing::style(), ProgressRingStyle::Success);
    // The display time depends on the text, so the test asks for the duration of the same string
    // it showed instead of fixing a number.
    advance(ProgressRing::displayDuration("成功"));
    EXPECT_FALSE(ProgressRing::isVisible());
    ProgressRing::showErrorWithStatus("失败");
    // The spinner replaces the error before its display time is up. The 10 seconds below would let
    // the error's own dismissal fire; it must not take down the spinner that came after it.
    ProgressRing::show();
    advance(10);
    EXPECT_TRUE(ProgressRing::isVisible());
    // Replacing the error with the spinner adds no "dismissed" entry between them, which is why
    // the count is six and not seven.
    ASSERT_EQ(ProgressRing::history().size(), 6u);  // shown, dismissed, success, dismissed, error, spinner
    EXPECT_EQ(ProgressRing::history().back().style, ProgressRingStyle::Spinner);
}

TEST_F(ComponentsTest, ToastsAreRecordedInOrderAndExpireOnTheClock) {
    // The three lifetimes overlap: this one runs from 0 to 2.0 s, the second from 0.5 to 3.5 s and
    // the third from 0.5 to 1.5 s. At 2.0 s only the second is left, although it was neither the
    // first nor the last one made, so each toast has to keep its own deadline.
    auto first = Toast::makeToast(window(), "网络不给力哦", 2.0, ToastPosition::Center);
    advance(0.5);
    auto second = Toast::makeToast(window(), "已保存", 3.0, ToastPosition::Bottom);
    auto third = Toast::makeToast(window(), "顶部", 1.0, ToastPosition::Top, std::string("提示"));
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"网络不给力哦", "已保存", "顶部"}));

    Rect w = window().bounds();
    EXPECT_NEAR(first->frame().midY(), w.midY(), 0.5);
    EXPECT_EQ(second->frame().maxY(), w.maxY() - 10);
    EXPECT_EQ(third->frame().y(), 10);
    EXPECT_NE(findByText(*third, "提示"), nullptr);

    advance(1.5);  // 2.0 s after the first
    // A toast leaves the visible texts as soon as its time is up, though its view stays in the
    // window for kFadeDuration more. The next lines wait out that fade before expecting the view
    // to be detached.
    EXPECT_EQ(visibleToastTexts(), (std::vector<std::string>{"已保存"}));
    advance(Toast::kFadeDuration);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), &window());
    advance(1.5);
    EXPECT_TRUE(visibleToastTexts().empty());
    // Expiry does not shorten the record: toastTexts() still lists all three when nothing is
    // visible any more.
    EXPECT_EQ(toastTexts().size(), 3u);
}

TEST_F(ComponentsTest, ToastsSitAboveEverythingInTheWindowAndAreNeverEmpty) {
    auto screen = std::make_shared<View>(window().bounds());
    window().addSubview(screen);
    // The toast is asked for on a subview, yet it has to end up over views added later to that
    // subview and to the window itself. Were it merely a child of the screen, the red cover would
    // hide it.
    auto toast = Toast::makeToast(*screen, "已保存", 2.0, ToastPosition::Center);
    ASSERT_NE(toast, nullptr);
    // Made after the toast: a list over the screen, an activity box over the window and
    // a red cover raised to the window's front.
    auto list = std::make_shared<View>(screen->bounds());
    list->setBackgroundColor(Color::whiteColor());
    screen->addSubview(list);
    ProgressHUD::showHUDAddedTo(window(), false);
    auto cover = std::make_shared<View>(window().bounds());
    cover->setBackgroundColor(Color::rgb(255, 0, 0));
    window().addSubview(cover);
    window().bringSubviewToFront(cover.get());
    // Lets the fade-in finish, so that the box has its full opacity when the picture is taken. The
    // step must also stay well inside the toast's 2.0 seconds.
    advance(Toast::kFadeDuration);
    auto image = window().renderImage();
    writeGalleryImage(*image, "toast-above-everything");
    // The sample point lies 5 points in from the box's left edge, clear of the text. Black at 0.8
    // lets through 1 - 0.8 = 0.2 of the red below, hence the expected colour; a toast under the
    // cover would give plain red, 1.0.
    const Rect f = toast->frame();
    // The dark box over the red cover, left of its text: black at 0.8 over red.
    EXPECT_TRUE(regionShows(*image, around(f.x() + 5, f.midY()), Color{0.2, 0, 0, 1}, {0.1}));

    // Nothing to say, nothing shown.
    const auto before = toastTexts();
    // The refused calls return null and also leave the record untouched, which the comparison with
    // the saved list proves. Text made of blanks and line breaks counts as nothing to say, whereas
    // a title alone is enough for a toast.
    EXPECT_EQ(Toast::makeToast(*screen, "", 2.0), nullptr);
    EXPECT_EQ(Toast::makeToast(*screen, " \n", 2.0, ToastPosition::Center, std::string("")), nullptr);
    EXPECT_EQ(toastTexts(), before);
    EXPECT_NE(Toast::makeToast(*screen, "", 2.0, ToastPosition::Center, std::string("提示")), nullptr);
}

TEST_F(ComponentsTest, KeyboardManagerKeepsTheEditedFieldAboveTheKeyboard) {
    auto screen = std::make_shared<View>(window().bounds());
    auto top = std::make_shared<TextField>(Rect(10, 100, 300, 30));
    auto code = std::make_shared<TextField>(Rect(10, 430, 300, 30));
    auto password = std::make_shared<TextField>(Rect(10, 500, 300, 30));
    for (auto& f : {top, code, password}) screen->addSubview(f);
    window().addSubview(screen);
    auto& km = KeyboardManager::shared();
    km.setEnable(true);
    // Measures in window coordinates, because the manager moves the whole screen view and leaves
    // the fields' own frames as they are. A field's frame within the screen would therefore show
    // no change.
    auto bottomInWindow = [](TextField& f) { return f.convertRect_toView(f.bounds(), nullptr).maxY(); };

    ASSERT_TRUE(tap(*code));
    // Read only after the tap, since the keyboard view has to be up before it has a frame. The
    // later expectations reuse the value, so the keyboard must keep its height while editing moves
    // from field to field.
    const double keyboardTop = window().keyboardView()->frame().minY();
    EXPECT_DOUBLE_EQ(bottomInWindow(*code), keyboardTop - km.keyboardDistanceFromTextField());
    // The next field (its return key moves on), under the keyboard too, comes up.
    ASSERT_TRUE(password->becomeFirstResponder());
    // Within the screen this field ends at 530 and the one before at 460, so the screen has to
    // rise 70 points more to bring both to the same place above the keyboard. This checks that the
    // shift is worked out anew when editing moves without the keyboard closing.
    EXPECT_DOUBLE_EQ(bottomInWindow(*password), keyboardTop - km.keyboardDistanceFromTextField());
    ASSERT_TRUE(type(*password, "abc123"));
    EXPECT_EQ(password->text(), "abc123");
    EXPECT_EQ(code->text(), "");
    // A field already clear of the keyboard brings the screen back down.
    ASSERT_TRUE(top->becomeFirstResponder());
    // This field ends at 130, far above the keyboard, so the shift must go back to exactly zero
    // instead of keeping what the previous field needed.
    EXPECT_EQ(screen->frame().y(), 0);
    ASSERT_TRUE(code->becomeFirstResponder());
    EXPECT_LT(screen->frame().y(), 0);
    window().endEditing(true);
    EXPECT_EQ(screen->frame().y(), 0);
}

// Makes a one-colour PNG of 4 x 3 pixels and returns its bytes as a string, the form in which the
// server takes a body and a stream writes a file. The size differs from the 1 x 1 placeholder, and
// since PNG is lossless the tests can compare its pixels with the colour exactly.
std::string pngOf(Color c) {
    GraphicsContext ctx(Size{4, 3}, true, 1);
    ctx.setFillColor(c);
    ctx.fillRect(Rect(0, 0, 4, 3));
    auto data = ctx.makeImage()->pngData();
    return std::string(data->begin(), data->end());
}

// Each test gets a new instance, and with it a new server and a new placeholder object. The tests
// compare image pointers with that object, so the downloader must show the very image it is given,
// not an equal copy.
class ImageDownloaderTest : public ComponentsTest {
protected:
    LoopbackServer server;
    std::shared_ptr<Image> placeholder = [] {
        GraphicsContext ctx(Size{1, 1}, true, 1);
        return ctx.makeImage();
    }();
};

TEST_F(ImageDownloaderTest, PlaceholderFirstThenTheImageThenTheCaches) {
    server.answer("/a.png", 200, "image/png", pngOf(Color::red()));
    auto iv = std::make_shared<ImageView>(Rect(0, 0, 40, 40));
    std::vector<ImageCacheType> sources;
    auto record = [&](std::shared_ptr<Image> img, const HttpError& err, ImageCacheType type, const std::string&) {
        EXPECT_TRUE(img);
        EXPECT_FALSE(err);
        sources.push_back(type);
    };
    // Three requests for one address walk through the three sources in turn: the network here, the
    // memory cache for the button, and the disk cache after clearMemory(). The callback notes the
    // source each time, and one request at the server proves that only the first went out.
    ImageDownloader::setImage(*iv, server.url("a.png"), placeholder, record);
    EXPECT_EQ(iv->image(), placeholder);
    ASSERT_TRUE(waitFor([&] { return !sources.empty(); }));
    ASSERT_NE(iv->image(), placeholder);
    EXPECT_EQ(iv->image()->size(), (Size{4, 3}));
    EXPECT_EQ(iv->image()->pixelAt(1, 1), Color::red());
    EXPECT_TRUE(std::filesystem::exists(ImageDownloader::shared().cachePath(server.url("a.png"))));

    auto button = std::make_shared<Button>();
    ImageDownloader::setImage(*button, server.url("a.png"), ControlState::Normal, placeholder, record);
    EXPECT_NE(button->imageForState(ControlState::Normal), placeholder) << "from memory at once";
    // Empties the memory cache only. The file checked above stays, so the next request has to be
    // answered from the disk.
    ImageDownloader::shared().clearMemory();
    auto other = std::make_shared<ImageView>();
    ImageDownloader::setImage(*other, server.url("a.png"), placeholder, record);
    // From the disk: decoded away from the main thread, the placeholder until then.
    EXPECT_EQ(other->image(), placeholder);
    ASSERT_TRUE(waitFor([&] { return sources.size() == 3; }));
    EXPECT_EQ(other->image()->size(), (Size{4, 3}));
    EXPECT_EQ(sources, (std::vector<ImageCacheType>{ImageCacheType::None, ImageCacheType::Memory, ImageCacheType::Disk}));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ImageDownloaderTest, APictureIsDecodedOnceForEveryoneWhoAsksForIt) {
    // Two views ask for one address at once: both show the one picture decoded.
    server.answer("/a.png", 200, "image/png", pngOf(Color::red()), {}, 0.2);
    auto first = std::make_shared<ImageView>(), second = std::make_shared<ImageView>();
    ImageDownloader::setImage(*first, server.url("a.png"), placeholder);
    ImageDownloader::setImage(*second, server.url("a.png"), placeholder);
    ASSERT_TRUE(waitFor([&] { return first->image() != placeholder && second->image() != placeholder; }));
    // Compares pointers, not pixels: two separate decodes would give equal pictures but different
    // objects.
    EXPECT_EQ(first->image(), second->image());

    // From the disk as well, and a view given another address meanwhile never shows it.
    ImageDownloader::shared().clearMemory();
    auto third = std::make_shared<ImageView>(), fourth = std::make_shared<ImageView>(), fifth = std::make_shared<ImageView>();
    ImageDownloader::setImage(*third, server.url("a.png"), placeholder);
    ImageDownloader::setImage(*fourth, server.url("a.png"), placeholder);
    ImageDownloader::setImage(*fifth, server.url("a.png"), placeholder);
    ImageDownloader::setImage(*fifth, "", placeholder);
    // The count covers reads from the disk cache as well as network fetches. Three views asked,
    // and the fifth gave up its place when it was handed another address, so two remain.
    EXPECT_EQ(ImageDownloader::shared().downloadsInFlight(), 2u);
    ASSERT_TRUE(waitFor([&] { return ImageDownloader::shared().downloadsInFlight() == 0; }));
    ASSERT_NE(third->image(), placeholder);
    EXPECT_EQ(third->image(), fourth->image());
    EXPECT_EQ(third->image()->pixelAt(1, 1), Color::red());
    EXPECT_EQ(fifth->image(), placeholder);
    // The two requests belong to the first pair of views, which fetched side by side and shared
    // only the decoding. The three later views add none, as the file was already on the disk.
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(ImageDownloaderTest, AFileOfTheDiskCacheThatDoesNotDecodeIsFetchedAgain) {
    server.answer("/a.png", 200, "image/png", pngOf(Color::red()));
    const std::string url = server.url("a.png");
    // Writing a file does not create its directories, so they are made first. The stream in the
    // next line is a temporary that closes at the end of its statement, which puts the bad bytes
    // in place before the downloader looks.
    std::filesystem::create_directories(ImageDownloader::shared().cachePath(url).parent_path());
    std::ofstream(ImageDownloader::shared().cachePath(url), std::ios::binary) << "not a picture";
    auto iv = std::make_shared<ImageView>();
    std::vector<ImageCacheType> sources;
    ImageDownloader::setImage(*iv, url, placeholder,
                              [&](auto img, auto&, ImageCacheType type, auto&) { if (img) sources.push_back(type); });
    ASSERT_TRUE(waitFor([&] { return !sources.empty(); }));
    // A source of None means the picture came from the network: the unreadable file counts as a
    // miss, and the request count of one confirms the fetch.
    EXPECT_EQ(sources, std::vector<ImageCacheType>{ImageCacheType::None});
    EXPECT_EQ(iv->image()->pixelAt(1, 1), Color::red());
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ImageDownloaderTest, AReplacedFetchNeverSetsItsImage) {
    server.answer("/slow.png", 200, "image/png", pngOf(Color::red()), {}, 0.3);
    server.answer("/fast.png", 200, "image/png", pngOf(Color::black()));
    auto iv = std::make_shared<ImageView>();
    bool slowCalled = false, fastDone = false;
    ImageDownloader::setImage(*iv, server.url("slow.png"), placeholder,
                              [&](auto, auto&, auto, auto&) { slowCalled = true; });
    // Waits until the slow request has reached the server, so that the replacement meets a fetch
    // really under way and not one that has yet to start.
    ASSERT_TRUE(server.waitForRequests(1));
    ImageDownloader::setImage(*iv, server.url("fast.png"), placeholder, [&](auto, auto&, auto, auto&) { fastDone = true; });
    ASSERT_TRUE(waitFor([&] { return fastDone; }));
    // Here running out of time is the pass. The 0.8 s limit is longer than the 0.3 s the server
    // holds the slow answer back, so a late callback would have shown up within it. Shortening the
    // limit below that delay would make the check empty.
    EXPECT_FALSE(waitFor([&] { return slowCalled; }, 0.8));
    EXPECT_EQ(iv->image()->pixelAt(0, 0), Color::black());
    EXPECT_EQ(ImageDownloader::imageURL(*iv), server.url("fast.png"));
}

TEST_F(ImageDownloaderTest, AViewThatIsGoneHandsNoAddressToANewcomer) {
    // Rows skip setting a picture their view already shows: a view made where a gone one
    // lived must not be taken for it.
    server.answer("/a.png", 200, "image/png", pngOf(Color::red()));
    auto first = std::make_shared<ImageView>();
    bool done = false;
    ImageDownloader::setImage(*first, server.url("a.png"), placeholder, [&](auto, auto&, auto, auto&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    first.reset();
    // The allocator may well give one of these the gone view's place.
    std::vector<std::shared_ptr<ImageView>> made;
    // All sixteen are kept alive together, so each has to lie at a different address, which raises
    // the chance that one takes the old view's place. Dropping each in turn could try the same
    // spot again and again.
    for (int i = 0; i < 16; ++i) made.push_back(std::make_shared<ImageView>());
    for (const auto& view : made) EXPECT_EQ(ImageDownloader::imageURL(*view), "");
}

TEST_F(ImageDownloaderTest, FailuresKeepThePlaceholderAndCacheNothing) {
    server.answer("/text", 200, "text/html", "<html>not a picture</html>");
    auto iv = std::make_shared<ImageView>();
    std::vector<HttpErrorCode> errors;
    auto record = [&](std::shared_ptr<Image> img, const HttpError& err, ImageCacheType, const std::string&) {
        EXPECT_FALSE(img);
        errors.push_back(err.code);
    };
    // No answer is set up for this path, so the failure comes from the server's response. The next
    // request does get a 200 but its body is no picture, which has to be reported as a decoding
    // error instead.
    ImageDownloader::setImage(*iv, server.url("missing.png"), placeholder, record);
    ASSERT_TRUE(waitFor([&] { return errors.size() == 1; }));
    ImageDownloader::setImage(*iv, server.url("text"), placeholder, record);
    ASSERT_TRUE(waitFor([&] { return errors.size() == 2; }));
    ImageDownloader::setImage(*iv, "", placeholder, record);
    // Nothing is waited for after the third call, so its BadURL has to be reported before
    // setImage() returns. The first two errors come later, through the run loop.
    EXPECT_EQ(errors, (std::vector<HttpErrorCode>{HttpErrorCode::BadServerResponse,
                                                  HttpErrorCode::CannotDecodeContentData, HttpErrorCode::BadURL}));
    EXPECT_EQ(iv->image(), placeholder);
    // A body that does not decode must not be stored, or later requests for the address would find
    // it on the disk.
    EXPECT_FALSE(std::filesystem::exists(ImageDownloader::shared().cachePath(server.url("text"))));
}

TEST_F(ImageDownloaderTest, TheShortFormsHandOverThePictureOrNull) {
    server.answer("/a.png", 200, "image/png", pngOf(Color::red()));
    auto iv = std::make_shared<ImageView>();
    std::vector<std::shared_ptr<Image>> arrived;
    auto record = [&](std::shared_ptr<Image> img) { arrived.push_back(std::move(img)); };
    // This form reports the picture alone: a failure arrives as null, with no error or source
    // beside it. The same callback serves the view form and the downloads without a view below.
    ImageDownloader::setImageThen(*iv, server.url("a.png"), placeholder, record);
    ASSERT_TRUE(waitFor([&] { return arrived.size() == 1; }));
    ASSERT_TRUE(arrived[0]);
    EXPECT_EQ(arrived[0]->pixelAt(1, 1), Color::red());
    EXPECT_EQ(iv->image(), arrived[0]);
    ImageDownloader::shared().downloadImage(server.url("missing.png"), record);
    ASSERT_TRUE(waitFor([&] { return arrived.size() == 2; }));
    EXPECT_FALSE(arrived[1]);
    ImageDownloader::shared().downloadImage("", record);
    ASSERT_EQ(arrived.size(), 3u);  // at once
    EXPECT_FALSE(arrived[2]);
    ImageDownloader::shared().downloadImage(server.url("a.png"), record);  // from the memory cache at once
    ASSERT_EQ(arrived.size(), 4u);
    // The same object as the first arrival, so the memory cache hands out the picture it holds and
    // does not decode another.
    EXPECT_EQ(arrived[3], arrived[0]);
}

TEST_F(ImageDownloaderTest, APictureMadeAwayIsSetWhenReadyAndKeptUnderItsKey) {
    // Both are atomic because the maker runs on a worker thread while the test reads them on this
    // one.
    std::atomic<int> made{0};
    std::atomic<bool> madeOnMain{false};
    const std::string png = pngOf(Color::red());
    auto red = [&] {
        ++made;
        if (RunLoop::main().isMainThread()) madeOnMain = true;
        return Image::imageWithData(Bytes(png.begin(), png.end()));
    };
    std::vector<std::shared_ptr<Image>> arrivals;
    auto iv = std::make_shared<ImageView>();
    ImageDownloader::setImageMadeAway(*iv, "red", red, placeholder, [&](auto img) { arrivals.push_back(img); });
    EXPECT_EQ(iv->image(), placeholder) << "the placeholder until the picture is made";
    ASSERT_TRUE(waitFor([&] { return !arrivals.empty(); }));
    EXPECT_FALSE(madeOnMain);
    ASSERT_TRUE(arrivals[0]);
    EXPECT_EQ(iv->image(), arrivals[0]);
    EXPECT_EQ(ImageDownloader::shared().imageFromMemoryCache("red"), arrivals[0]);
    // 4 x 3 pixels at 4 bytes each make 48 bytes: the cache is charged for the decoded pixels, not
    // for the smaller or larger PNG data.
    EXPECT_EQ(ImageDownloader::shared().memoryBytes(), 4u * 3 * 4);

    // Under the same key: from the cache at once, not made again.
    auto other = std::make_shared<ImageView>();
    ImageDownloader::setImageMadeAway(*other, "red", red, placeholder);
    EXPECT_EQ(other->image(), arrivals[0]);
    // Checked before the next maker is queued, because that one uses the same counter and may
    // raise it on the worker at any time.
    EXPECT_EQ(made, 1);

    // Replaced before it is ready: never shown. Nothing made: the placeholder stays.
    auto replaced = std::make_shared<ImageView>(), empty = std::make_shared<ImageView>();
    ImageDownloader::setImageMadeAway(*replaced, "red again", red, placeholder);
    ImageDownloader::setImage(*replaced, "", placeholder);
    // The maker gives back null. The callback still runs, with null, so a caller is told of the
    // failure while the view keeps its placeholder.
    ImageDownloader::setImageMadeAway(*empty, "", [] { return std::shared_ptr<Image>(); }, placeholder,
                                      [&](auto img) { arrivals.push_back(img); });
    ASSERT_TRUE(waitFor([&] { return arrivals.size() == 2; }));
    EXPECT_FALSE(arrivals[1]);
    EXPECT_EQ(empty->image(), placeholder);
    // The replaced picture may still be in the making. Waiting until nothing is in flight gives it
    // every chance to arrive wrongly before the placeholder is checked.
    ASSERT_TRUE(waitFor([&] { return ImageDownloader::shared().downloadsInFlight() == 0; }));
    EXPECT_EQ(replaced->image(), placeholder);
}

TEST_F(ImageDownloaderTest, ANamedPictureNotDecodedYetIsDecodedAwayFromTheMainThread) {
    // A launch picture, which the named pictures keep only while someone holds it.
    const char* name = "Default-568h";
    // The test only means something if the picture is not decoded yet; if something still held it,
    // setNamedImage() would set it at once and the null check below would fail.
    ASSERT_FALSE(Image::decodedNamed(name));
    auto iv = std::make_shared<ImageView>();
    ImageDownloader::setNamedImage(*iv, name);
    EXPECT_FALSE(iv->image());
    ASSERT_TRUE(waitFor([&] { return iv->image() != nullptr; }));
    EXPECT_EQ(iv->image(), Image::imageNamed(name));
    EXPECT_FALSE(iv->image()->isPlaceholder());

    // Decoded already: set at once, here as a button's background in both its states.
    auto button = std::make_shared<Button>();
    // The first view still holds the picture, which is what keeps it decoded. That is why both
    // states can be checked straight after the call, without a wait.
    ImageDownloader::setNamedBackgroundImage(*button, name, {ControlState::Normal, ControlState::Disabled});
    EXPECT_EQ(button->backgroundImageForState(ControlState::Normal), iv->image());
    EXPECT_EQ(button->backgroundImageForState(ControlState::Disabled), iv->image());
}


// A list flung over pictures in the disk cache: the worker reads and decodes only those its
// views still want when it comes to them, and what a caller without a view asked for.
TEST_F(ImageDownloaderTest, ADecodeWhoseViewHasMovedOnIsDroppedBeforeItStarts) {
    auto& downloader = ImageDownloader::shared();
    std::vector<std::string> urls;
    for (int i = 0; i < 12; ++i) {
        urls.push_back(server.url("p" + std::to_string(i) + ".png"));
        // The files are written straight into the disk cache, so no address needs an answer from
        // the server. Colours alternate, odd numbers red and even ones black, so a wrong picture
        // among neighbours shows.
        const auto file = downloader.cachePath(urls.back());
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << pngOf(i % 2 ? Color::red() : Color::black());
    }
    // The worker is busy while the row's view is given address after address.
    std::promise<void> open;
    std::shared_future<void> gate = open.get_future().share();
    // Blocks the worker so that all the requests below pile up before any is looked at. The lambda
    // holds its own copy of the shared future. The queue stays stuck until open.set_value(), so
    // that call has to come before the wait for the results.
    ImageDownloader::pictureQueue().async([gate] { gate.wait(); });
    auto row = std::make_shared<ImageView>(Rect(0, 0, 40, 40)), kept = std::make_shared<ImageView>(Rect(0, 0, 40, 40));
    for (int i = 0; i < 10; ++i) ImageDownloader::setImage(*row, urls[i], placeholder);
    ImageDownloader::setImage(*kept, urls[10], placeholder);
    std::shared_ptr<Image> downloaded;
    // Asks for p3 on behalf of no view. The row's own request for p3 is stale by then, yet this
    // one has to be carried out, so dropping must go by who still wants a picture and not by its
    // address.
    downloader.downloadImage(urls[3], [&](auto img) { downloaded = img; });
    ImageDownloader::cancel(*kept);
    ImageDownloader::setImage(*kept, urls[11], placeholder);
    open.set_value();
    ASSERT_TRUE(waitFor([&] { return downloader.downloadsInFlight() == 0 && downloaded; }));
    // Red: the odd pictures, the row's last (p9), the kept view's (p11), the one asked for
    // without a view (p3). The row's nine before and the kept view's first are dropped.
    EXPECT_EQ(row->image()->pixelAt(1, 1), Color::red());
    EXPECT_EQ(kept->image()->pixelAt(1, 1), Color::red());
    EXPECT_EQ(downloaded->pixelAt(1, 1), Color::red());
    // Thirteen requests were queued: ten for the row, two for the kept view and one without a
    // view. Three are decoded, and the other ten are the row's nine earlier ones plus the
    // cancelled one.
    EXPECT_EQ(downloader.decodesMade(), 3u);
    EXPECT_EQ(downloader.decodesDropped(), 10u);
    EXPECT_FALSE(downloader.imageFromMemoryCache(urls[0]));
}

// A download is decoded at the size its view shows it at the screen's scale, its size in
// points kept; a view without a size, a larger view and a caller without a view get it whole.
TEST_F(ImageDownloaderTest, ADownloadIsDecodedAtTheSizeItsViewShows) {
    GraphicsContext ctx(Size{640, 480}, true, 1);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 640, 480));
    const auto jpeg = ctx.makeImage()->jpegData(0.8);
    ASSERT_TRUE(jpeg);
    server.answer("/photo.jpg", 200, "image/jpeg", std::string(jpeg->begin(), jpeg->end()));
    const std::string url = server.url("photo.jpg");
    // The expected sizes are in pixels, so they follow the scale. At a scale of 2, a view of 100 x
    // 75 points wants 200 x 150 pixels.
    const double scale = Window::screenScale();
    struct Case {
        Rect frame;
        ContentMode mode;
        int pixelWidth, pixelHeight;
    };
    // The photo is 4:3. In the square views the height is matched and the width follows, rounded
    // up: at a scale of 2, 100 points give 200 high and 266.7, so 267, wide, and the AspectFit
    // case gives 134 x 100. Center draws without scaling and so needs the whole picture. The
    // 400-point view expects it whole too, which holds from a scale of 640 / 400 = 1.6 upwards.
    const std::vector<Case> cases{
        {{0, 0, 100, 75}, ContentMode::ScaleToFill, int(100 * scale), int(75 * scale)},
        {{0, 0, 100, 100}, ContentMode::AspectFill, int(std::ceil(100 * scale * 4 / 3)), int(100 * scale)},
        {{0, 0, 50, 50}, ContentMode::AspectFit, int(std::ceil(50 * scale * 4 / 3)), int(50 * scale)},
        {{}, ContentMode::ScaleToFill, 640, 480},
        {{0, 0, 40, 30}, ContentMode::Center, 640, 480},
        {{0, 0, 400, 300}, ContentMode::ScaleToFill, 640, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width())) + " x " + std::to_string(int(c.frame.height())));
        // Without this a case could be served by the picture the previous one left in memory, and
        // its own decoding size would go untested. The file on the disk stays, so later cases need
        // no new download.
        ImageDownloader::shared().clearMemory();
        auto view = std::make_shared<ImageView>(c.frame);
        view->setContentMode(c.mode);
        ImageDownloader::setImage(*view, url, placeholder);
        ASSERT_TRUE(waitFor([&] { return view->image() != placeholder; }));
        EXPECT_EQ(view->image()->pixelWidth(), c.pixelWidth);
        EXPECT_EQ(view->image()->pixelHeight(), c.pixelHeight);
        // Within a pixel of the picture decoded.
        EXPECT_NEAR(view->image()->size().width, 640, 640.0 / c.pixelWidth);
        // The size in points stays that of the full photo although fewer pixels are kept. With 150
        // pixels for 480 points, one pixel stands for 3.2 points, and that is the tolerance.
        EXPECT_NEAR(view->image()->size().height, 480, 480.0 / c.pixelHeight);
        // JPEG is lossy, so the middle is only required to be clearly red, not equal to the colour
        // drawn.
        const Color middle = view->image()->pixelAt(c.pixelWidth / 2, c.pixelHeight / 2);
        EXPECT_GT(middle.r, 0.9);
        EXPECT_LT(middle.g, 0.1);
    }
    // The large view's whole picture serves a small one from the memory cache; a reduced
    // one does not serve a caller that wants it whole.
    auto small = std::make_shared<ImageView>(Rect(0, 0, 20, 15));
    ImageDownloader::setImage(*small, url, placeholder);
    // Works without a wait because the last case of the loop left the full 640-pixel picture in
    // memory. Adding a case with a reduced picture at the end of the list would break this check.
    EXPECT_EQ(small->image()->pixelWidth(), 640);
    ImageDownloader::shared().clearMemory();
    ImageDownloader::setImage(*small, url, placeholder);
    ASSERT_TRUE(waitFor([&] { return small->image() != placeholder; }));
    EXPECT_EQ(small->image()->pixelWidth(), int(20 * scale));
    std::shared_ptr<Image> whole;
    // The memory now holds only the small view's reduced picture, 40 pixels wide at a scale of 2.
    // A caller without a view must not be given that one, so the photo is decoded again in full.
    ImageDownloader::shared().downloadImage(url, [&](auto img) { whole = img; });
    ASSERT_TRUE(waitFor([&] { return whole != nullptr; }));
    EXPECT_EQ(whole->pixelWidth(), 640);
}

// A view given its address before it has a size (a list row's picture, its row not laid
// out yet) is decoded at the size it has when its picture comes, downloaded or read from the
// disk cache, never whole.
TEST_F(ImageDownloaderTest, AViewSizedAfterItsAddressIsDecodedAtTheSizeItGot) {
    GraphicsContext ctx(Size{640, 480}, true, 1);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 640, 480));
    const auto jpeg = ctx.makeImage()->jpegData(0.8);
    ASSERT_TRUE(jpeg);
    server.answer("/row.jpg", 200, "image/jpeg", std::string(jpeg->begin(), jpeg->end()));
    const std::string url = server.url("row.jpg");
    const double scale = Window::screenScale();
    // The first round finds nothing stored and downloads; the second starts with memory cleared
    // but the file in place, so it reads from the disk. The two paths reach the decoder
    // differently and both have to take the view's size late.
    for (const char* from : {"downloaded", "the disk cache"}) {
        SCOPED_TRACE(from);
        ImageDownloader::shared().clearMemory();
        auto view = std::make_shared<ImageView>(Rect());
        view->setContentMode(ContentMode::ScaleToFill);
        ImageDownloader::setImage(*view, url, placeholder);
        // Set after the request but before the test first waits, so the size must be read when the
        // picture comes. A size noted at the time of the request would be empty and would give the
        // whole 640 x 480.
        view->setFrame(Rect(0, 0, 100, 75));  // the row laid out
        ASSERT_TRUE(waitFor([&] { return view->image() != placeholder; }));
        EXPECT_EQ(view->image()->pixelWidth(), int(100 * scale));
        EXPECT_EQ(view->image()->pixelHeight(), int(75 * scale));
        ASSERT_TRUE(waitFor([&] { return ImageDownloader::shared().downloadsInFlight() == 0; }));
    }
}

// A screen's backdrop or banner stays decoded when its screen goes, so that the screen opened
// again decodes nothing; a launch picture, larger than half the cache, goes with its screen.
TEST_F(ImageDownloaderTest, TheNamedPicturesKeepABackdropButNotALaunchPicture) {
    for (const auto& [name, kept] : std::vector<std::pair<std::string, bool>>{
             {"doctor_background_image", true}, {"banner_sample_1", true}, {"Default-568h", false}}) {
        SCOPED_TRACE(name);
        {
            // The pointer lives only inside this inner block. Once it is released, decodedNamed()
            // can find the picture only if the cache itself holds on to it, which is what the
            // check after the block tells apart.
            auto shown = Image::imageNamed(name);
            ASSERT_TRUE(shown);
            ASSERT_FALSE(shown->isPlaceholder());
        }
        EXPECT_EQ(Image::decodedNamed(name) != nullptr, kept);
    }
}

// A single-section list of blank cells. The row count is read on every call, so a test can change
// it and then reload the table to make the list grow.
class Items : public TableViewDataSource {
public:
    int count = 30;
    int numberOfRows(TableView&, int) override { return count; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) override {
        return std::make_shared<TableViewCell>();
    }
};

TEST_F(ComponentsTest, RefreshHeaderFollowsTheDragThroughItsStates) {
    Items items;
    auto tv = std::make_shared<TableView>(Rect(0, 0, 320, 400));
    tv->setDataSource(&items);
    window().addSubview(tv);
    int refreshes = 0;
    auto header = RefreshHeader::headerWithRefreshingBlock([&] { ++refreshes; });
    tv->setRefreshHeader(header);

    std::vector<std::string> texts;
    ASSERT_TRUE(tv->beginDragging());
    // Each value is the total distance from where the drag began, not a further step: after 60, a
    // pull of 40 goes back below the threshold and the label returns to its first text. The second
    // crossing at 70 shows that the header can be armed again.
    for (double pull : {30.0, 60.0, 40.0, 70.0}) {
        tv->dragTo({0, pull});
        texts.push_back(header->stateLabel()->text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"下拉可以刷新", "松开立即刷新", "下拉可以刷新", "松开立即刷新"}));
    tv->endDragging();
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(refreshes, 1);
    // The inset grows as soon as the finger lifts, which makes room for the header. The offset
    // needs kDecelerationDuration to settle at that new edge, so it is checked only after the
    // clock has moved.
    EXPECT_EQ(tv->contentInset().top, RefreshHeader::kHeight);
    advance(ScrollView::kDecelerationDuration);
    EXPECT_EQ(tv->contentOffset().y, -RefreshHeader::kHeight) << "rests with the header in view";
    EXPECT_EQ(header->frame().maxY(), 0);

    header->beginRefreshing();  // already refreshing: no second call
    EXPECT_EQ(refreshes, 1);
    // Ending works at once: text, inset and offset are all back to rest with no step of the clock
    // in between.
    header->endRefreshing();
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(tv->contentInset().top, 0);
    EXPECT_EQ(tv->contentOffset().y, 0);

    // A short pull released is no refresh.
    dragScroll(*tv, {0, 40});
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ComponentsTest, RefreshFooterLoadsMoreWhenPulledPastTheEnd) {
    Items items;
    auto tv = std::make_shared<TableView>(Rect(0, 0, 320, 400));
    tv->setDataSource(&items);
    window().addSubview(tv);
    // Lays out the rows before the footer is attached, so that the content height is known. With
    // 30 rows of 44 points the footer starts at 1320.
    tv->layoutIfNeeded();
    int loads = 0;
    auto footer = RefreshFooter::footerWithRefreshingBlock([&] { ++loads; });
    tv->setRefreshFooter(footer);
    EXPECT_EQ(footer->frame().y(), 30 * 44);

    // The furthest resting offset is 1320 - 400 = 920. Dragging up by 30 only shows the footer's
    // first text, while 50 passes its threshold; after release the list rests at 920 plus the
    // footer's height.
    tv->setContentOffset({0, 30 * 44 - 400});  // at the end
    ASSERT_TRUE(tv->beginDragging());
    tv->dragTo({0, -30});
    EXPECT_EQ(footer->stateLabel()->text(), "上拉可以加载更多数据");
    tv->dragTo({0, -50});
    EXPECT_EQ(footer->stateLabel()->text(), "松开立即加载更多数据");
    tv->endDragging();
    EXPECT_EQ(footer->stateLabel()->text(), "正在加载更多的数据...");
    EXPECT_EQ(loads, 1);
    advance(ScrollView::kDecelerationDuration);
    EXPECT_EQ(tv->contentOffset().y, 30 * 44 - 400 + RefreshFooter::kHeight);

    items.count = 40;
    // The new rows are loaded before the refresh ends, as a page would do it. After the layout the
    // footer has moved from 1320 to 40 x 44 = 1760 and the extra bottom inset is gone.
    tv->reloadData();
    footer->endRefreshing();
    tv->layoutIfNeeded();
    EXPECT_EQ(tv->contentInset().bottom, 0);
    EXPECT_EQ(footer->frame().y(), 40 * 44) << "moves down with the new rows";
    EXPECT_EQ(footer->stateLabel()->text(), "上拉可以加载更多数据");
}

TEST_F(ComponentsTest, KeyboardManagerResignsOnATapOutside) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    auto other = std::make_shared<View>(Rect(0, 300, 320, 100));
    window().addSubview(field);
    window().addSubview(other);
    auto& km = KeyboardManager::shared();
    // The defaults matter to the first half: the manager is on, but resigning on an outside tap is
    // off, so the first tap must leave the field alone.
    EXPECT_TRUE(km.isEnabled());
    EXPECT_FALSE(km.shouldResignOnTouchOutside());

    ASSERT_TRUE(field->becomeFirstResponder());
    tap(*other);
    EXPECT_TRUE(field->isFirstResponder()) << "off by default";

    km.setShouldResignOnTouchOutside(true);
    km.setEnableAutoToolbar(false);
    EXPECT_FALSE(km.isEnableAutoToolbar());
    tap(*field);
    EXPECT_TRUE(field->isFirstResponder()) << "a tap on the field itself keeps editing";
    tap(*other);
    EXPECT_FALSE(field->isFirstResponder());
    // Once no field is being edited the manager lets go of the window it was watching for taps.
    EXPECT_EQ(km.watchedWindow(), nullptr);

    // The outside-tap setting is still on here. Switching the manager off has to overrule it, so
    // the same tap no longer ends the editing.
    km.setEnable(false);
    ASSERT_TRUE(field->becomeFirstResponder());
    tap(*other);
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(ComponentsTest, KeyboardManagerLeavesControlsAndTheKeyboardAloneAndAddsItsToolbar) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    field->setPlaceholder("请输入手机号");
    auto send = std::make_shared<Button>(Rect(220, 100, 90, 30));
    send->setTitle("获取验证码", ControlState::Normal);
    int sent = 0;
    send->addTarget(this, [&](Control&) { ++sent; }, ControlEvents::TouchUpInside);
    auto other = std::make_shared<View>(Rect(0, 200, 320, 100));
    // The element type is written out because the three pointers have different types, from which
    // a plain braced list could not deduce a common one.
    for (auto& v : std::vector<std::shared_ptr<View>>{field, send, other}) window().addSubview(v);
    auto& km = KeyboardManager::shared();
    km.setEnable(true);
    km.setShouldResignOnTouchOutside(true);
    km.setShouldShowTextFieldPlaceholder(false);

    ASSERT_TRUE(tap(*field));
    // The automatic toolbar: no placeholder asked for, a Done item; the keyboard grows by it.
    EXPECT_EQ(Application::shared().keyboardFrame().height(), Application::kKeyboardHeight + 44);
    EXPECT_EQ(findByText(*window().keyboardView(), "请输入手机号"), nullptr);
    ASSERT_NE(findByText(window(), "完成"), nullptr);

    EXPECT_TRUE(tap(*send));
    EXPECT_EQ(sent, 1) << "the button's own action runs";
    EXPECT_TRUE(field->isFirstResponder()) << "a control is left to itself";
    tapAt(window(), Point{160, 500});
    EXPECT_TRUE(field->isFirstResponder()) << "a tap on the keyboard is no tap outside";
    EXPECT_TRUE(tap(*findByText(window(), "完成")));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(window().keyboardView(), nullptr);

    // Changed while no keyboard is up. The toolbar made for the next editing session picks up the
    // setting and shows the field's placeholder.
    km.setShouldShowTextFieldPlaceholder(true);
    ASSERT_TRUE(tap(*field));
    EXPECT_NE(findByText(*window().keyboardView(), "请输入手机号"), nullptr);
    tap(*other);
    EXPECT_FALSE(field->isFirstResponder());

    km.setEnableAutoToolbar(false);
    ASSERT_TRUE(tap(*field));
    EXPECT_EQ(Application::shared().keyboardFrame().height(), Application::kKeyboardHeight);
    window().endEditing(true);
}

}  // namespace
