// The determinate progress HUD, and the image downloader's progress reports and
// view-less downloads, used together as a picture page does while a picture loads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/RoundProgressView.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

class DownloadProgressTest : public UiTest {
protected:
    // gtest builds a new fixture object for each test, so each test gets its own server and its
    // request count covers that test's requests alone.
    LoopbackServer server;
};


// A picture big enough to arrive in several pieces: every pixel a different colour.
std::string noisyPng(int side) {
    GraphicsContext ctx(Size{double(side), double(side)}, true, 1);
    // A fixed seed gives the same picture on each run. Noise is what keeps the PNG long: a flat
    // colour would deflate to so few bytes that the whole body could arrive in a single piece.
    std::uint32_t seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Unsigned arithmetic wraps at 2^32, and that wrap is the generator's modulus. The
            // lowest byte stays out of the colour because its bits repeat after at most 256 steps.
            // The first step turns 12345 into 3554416254, whose upper three bytes give red 22,
            // green 220 and blue 211, each divided by 255.
            seed = seed * 1103515245u + 12345u;
            ctx.setFillColor(Color{((seed >> 8) & 255) / 255.0, ((seed >> 16) & 255) / 255.0, (seed >> 24) / 255.0, 1});
            ctx.fillRect(Rect(x, y, 1, 1));
        }
    auto data = ctx.makeImage()->pngData();
    return std::string(data->begin(), data->end());
}

}  // namespace

TEST_F(DownloadProgressTest, DeterminateHudFillsItsPieWithTheProgress) {
    auto page = std::make_shared<View>(Rect(0, 0, 320, 568));
    page->setBackgroundColor(Color::whiteColor());
    window().addSubview(page);
    auto hud = ProgressHUD::showHUDAddedTo(*page, false);
    hud->setMode(ProgressHUDMode::Determinate);
    hud->setLabelText("正在加载");
    hud->setProgress(0.25);
    // Layout has to run before the pie's rectangle is read, since every sample point below is
    // derived from it.
    page->layoutIfNeeded();
    auto* pie = hud->progressView();
    ASSERT_NE(pie, nullptr);
    EXPECT_FALSE(pie->isHidden());
    EXPECT_TRUE(hud->indicator()->isHidden()) << "no spinner in the determinate modes";
    // With no target view the rectangle comes out in the window's coordinates, the same ones the
    // window snapshot is sampled in.
    Rect r = pie->convertRect_toView(pie->bounds(), nullptr);
    EXPECT_EQ(r.size, (Size{37, 37}));
    EXPECT_TRUE(hud->bezelRect().contains(Point{r.midX(), r.midY()}));

    auto shot = window().snapshotImage(2);
    writeGalleryImage(*shot, "hud-determinate-quarter");
    // Offsets are from the pie's centre with y growing downwards, so (6, -6) lies up and to the
    // right. A progress of 0.25 sweeps 90 degrees from twelve to three o'clock and covers that
    // point, while (-6, 6) and (6, 6) lie in quarters still empty. All three are about 8.5 points
    // out, well inside the radius of 18.5.
    auto at = [&](double dx, double dy) { return around(r.midX() + dx, r.midY() + dy); };
    EXPECT_TRUE(regionShows(*shot, at(6, -6), Color::whiteColor())) << "the first quarter, from twelve o'clock clockwise, is full";
    EXPECT_FALSE(regionShows(*shot, at(-6, 6), Color::whiteColor(), {0.1, 0.1})) << "the rest is empty";
    EXPECT_FALSE(regionShows(*shot, at(6, 6), Color::whiteColor(), {0.1, 0.1}));

    struct Case {
        double given, kept;
    } cases[] = {{-0.5, 0}, {1.7, 1}, {NAN, 0}, {0.6, 0.6}};
    for (auto& c : cases) {
        hud->setProgress(c.given);
        EXPECT_EQ(hud->progress(), c.kept) << c.given;
    }
    hud->setMode(ProgressHUDMode::AnnularDeterminate);
    hud->setProgress(0.6);
    EXPECT_TRUE(pie->isAnnular());
    writeGalleryImage(*window().snapshotImage(2), "hud-annular-determinate");
    // The pointer fetched at the start is still used here, so the HUD must keep one pie view
    // across mode changes and hide it, not replace it.
    hud->setMode(ProgressHUDMode::Indeterminate);
    EXPECT_TRUE(pie->isHidden());
}

TEST_F(DownloadProgressTest, PictureLoadReportsProgressToADeterminateHud) {
    // 160 x 160 pixels carry 76,800 bytes of colour noise that deflate can hardly shrink, enough
    // for the body to come in at least two pieces.
    std::string body = noisyPng(160);
    server.answer("/big.png", 200, "image/png", body);
    std::string url = server.url("big.png");
    auto page = std::make_shared<View>(Rect(0, 0, 320, 568));
    window().addSubview(page);
    auto iv = std::make_shared<ImageView>(Rect(0, 20, 320, 548));
    page->addSubview(iv);

    // Not in the caches: the page shows a determinate HUD fed by the load's progress.
    ASSERT_FALSE(ImageDownloader::shared().imageFromMemoryCache(url));
    // The downloader is shared by the whole process, so an entry left in either cache would answer
    // without a request and the progress checks below would have nothing to look at.
    ASSERT_FALSE(ImageDownloader::shared().imageFromDiskCache(url));
    auto hud = ProgressHUD::showHUDAddedTo(*page, false);
    hud->setMode(ProgressHUDMode::Determinate);
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    std::vector<double> shown;
    bool done = false;
    // Both callbacks capture this test's locals by reference and run later, from inside waitFor.
    // The progress callback feeds the HUD and records what the HUD kept; the completion reads that
    // record and then hides the HUD.
    ImageDownloader::setImage(
        *iv, url, nullptr,
        [&](std::int64_t received, std::int64_t expected) {
            reports.push_back({received, expected});
            // Both counts are converted before the division. Divided as integers, they would give
            // 0 for each piece but the last.
            hud->setProgress(double(received) / double(expected));
            shown.push_back(hud->progress());
        },
        [&](std::shared_ptr<Image> img, const HttpError& err, ImageCacheType, const std::string&) {
            EXPECT_TRUE(img);
            EXPECT_FALSE(err);
            EXPECT_EQ(shown.back(), 1.0) << "all progress arrives before the completion";
            hud->hide(true);
            done = true;
        });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_GE(reports.size(), 2u) << body.size() << " bytes in one piece";
    // Received is a running total, not the size of a piece: it must grow strictly, so no report
    // repeats the one before, and end at the body's length. Expected is the full length from the
    // first report on.
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, std::int64_t(body.size()));
        if (i > 0) {
            EXPECT_GT(reports[i].first, reports[i - 1].first);
        }
    }
    EXPECT_EQ(reports.back().first, std::int64_t(body.size()));
    EXPECT_EQ(iv->image()->size(), (Size{160, 160}));
    // An animated hide takes kAnimationDuration to finish, so time is moved a little past it
    // before asking whether the HUD is gone.
    advance(ProgressHUD::kAnimationDuration + 0.1);
    EXPECT_FALSE(hud->isShowing());
}

TEST_F(DownloadProgressTest, ViewlessDownloadsFillTheCachesAndCanBeCancelled) {
    GraphicsContext ctx(Size{4, 3}, true, 1);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 4, 3));
    auto png = ctx.makeImage()->pngData();
    server.answer("/sent.png", 200, "image/png", std::string(png->begin(), png->end()));
    server.answer("/slow.png", 200, "image/png", std::string(png->begin(), png->end()), {}, 0.3);
    auto& d = ImageDownloader::shared();

    // Holds one entry per completion in the order they arrive, so its size tells how many
    // downloads have finished and its contents tell where each picture came from.
    std::vector<ImageCacheType> sources;
    auto record = [&](std::shared_ptr<Image> img, const HttpError& err, ImageCacheType type, const std::string&) {
        EXPECT_TRUE(img);
        EXPECT_FALSE(err);
        sources.push_back(type);
    };
    d.downloadImage(server.url("sent.png"), {}, record);
    ASSERT_TRUE(waitFor([&] { return sources.size() == 1; }));
    // Checked straight after the completion, so the file has to be in place before the completion
    // is called.
    EXPECT_TRUE(std::filesystem::exists(d.cachePath(server.url("sent.png"))));
    d.downloadImage(server.url("sent.png"), {}, record);  // from memory, at once
    // Emptying memory leaves the file on disk. Without this line the third download would report
    // Memory again. It can follow the second download directly because a memory hit is answered
    // during the call.
    d.clearMemory();
    d.downloadImage(server.url("sent.png"), {}, record);  // from disk, decoded on a worker
    ASSERT_TRUE(waitFor([&] { return sources.size() == 3; }));
    EXPECT_EQ(sources, (std::vector<ImageCacheType>{ImageCacheType::None, ImageCacheType::Memory, ImageCacheType::Disk}));
    // Three downloads, one request: neither cache hit went back to the server.
    EXPECT_EQ(server.requestCount(), 1u);

    // A cancelled download reports nothing more.
    bool called = false;
    // Progress and completion set the same flag, so either one arriving after the cancel fails the
    // test. The returned value is what cancelDownload takes to find this download.
    auto n = d.downloadImage(server.url("slow.png"), [&](auto, auto) { called = true; },
                             [&](auto, auto&, auto, auto&) { called = true; });
    // The count includes the earlier request for sent.png, so 2 means slow.png has reached the
    // server. The cancel therefore hits a transfer under way, not one still waiting to start.
    ASSERT_TRUE(server.waitForRequests(2));
    d.cancelDownload(n);
    // The count must drop within the cancel call itself, as no event is processed in between.
    EXPECT_EQ(d.downloadsInFlight(), 0u);
    // Running out of time is the passing result here, so a good run spends the whole wait.
    EXPECT_FALSE(waitFor([&] { return called; }, 0.8));

    // A missing picture is an error, and nothing is cached.
    HttpErrorCode code = HttpErrorCode::None;
    d.downloadImage(server.url("missing.png"), {}, [&](auto img, const HttpError& err, auto, auto&) {
        EXPECT_FALSE(img);
        code = err.code;
    });
    ASSERT_TRUE(waitFor([&] { return code != HttpErrorCode::None; }));
    EXPECT_EQ(code, HttpErrorCode::BadServerResponse);
    EXPECT_FALSE(std::filesystem::exists(d.cachePath(server.url("missing.png"))));

    // So is a picture longer than the downloader takes.
    const std::string big = noisyPng(64);
    server.answer("/big.png", 200, "image/png", big);
    // One byte under the picture's length, the smallest excess that must be refused.
    d.setMaxImageBytes(big.size() - 1);
    // The code still holds BadServerResponse from the missing picture. Without the reset the next
    // wait would end at once, before this download had answered.
    code = HttpErrorCode::None;
    d.downloadImage(server.url("big.png"), {}, [&](auto img, const HttpError& err, auto, auto&) {
        EXPECT_FALSE(img);
        code = err.code;
    });
    ASSERT_TRUE(waitFor([&] { return code != HttpErrorCode::None; }));
    EXPECT_EQ(code, HttpErrorCode::DataLengthExceedsMaximum);
    EXPECT_FALSE(std::filesystem::exists(d.cachePath(server.url("big.png"))));
    EXPECT_FALSE(d.imageFromMemoryCache(server.url("big.png")));
}
