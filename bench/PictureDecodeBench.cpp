// What pictures cost the main thread:
// - NamedPicture: a resource picture asked for again by its name (`Image::imageNamed` of the
//   report grid's placeholder after a first call), against the floor of one look-up of a
//   shared picture in a map under a lock (the least a cache that hands out one picture to
//   every caller can do);
// - PictureArrival/0: a camera-sized JPEG (1632 x 1224) downloaded into an image view from a
//   loopback server until it shows (decoded at its view's 320 x 240 points, 640 x 480
//   pixels); PictureArrival/1: the same picture from the disk cache
//   (the memory cache emptied first). The row's time is the main thread's CPU time from
//   `ImageDownloader::setImage` until the picture is set (the driver's wait for the
//   application to be idle); the counter `main_ms` gives it in milliseconds. No floor: it
//   is checked against a frame (16 ms).
//   bench/instructions.sh counts every thread's instructions of this row; the main thread's
//   alone are counted with `valgrind --tool=callgrind --separate-threads=yes`.
// - LargeNamedPicture: the header picture of 我的 and the members' pages (640 x 300 pixels,
//   held by no one between turns, and kept decoded by the named pictures since its first
//   turn) set into a new view until it shows:
//   /0 given by `Image::imageNamed` on the main thread, /1 by `ImageDownloader::setNamedImage`
//   (decoded on the picture worker). The main thread's CPU time, counter `main_ms`.
// - LocalPicture: a report photograph kept in the local image folder (a camera-sized JPEG)
//   shown in a grid cell's view of 100 x 100 points until it shows, the image cache emptied
//   first: /0 read, decoded and cut on the main thread (`VKNCommonUtil::imageWithFileName`,
//   `UIImageView_Util::imageModiyFromImage`), /1 `UIImageView_Util::setImageWithFileName`
//   (read, decoded and cut on the picture worker). The main thread's CPU time, `main_ms`.
//   No floor for either: checked against a frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bench/BenchSupport.h"
#include "foundation/ui/UIImageView_Util.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/OutsideWork.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/components/ImageDownloader.h"
#include "tests/support/LoopbackServer.h"

namespace {

constexpr const char* kNamedPicture = "photo_default.png";

void BM_NamedPicture_Project(benchmark::State& state) {
    if (!pf::Image::imageNamed(kNamedPicture)) std::abort();
    for (auto _ : state)
        bench::measured([&] { benchmark::DoNotOptimize(pf::Image::imageNamed(kNamedPicture).get()); });
}
BENCHMARK(BM_NamedPicture_Project);

void BM_NamedPicture_Floor(benchmark::State& state) {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<pf::Image>> held{{kNamedPicture, pf::Image::imageNamed(kNamedPicture)}};
    const std::string name = kNamedPicture;
    for (auto _ : state)
        bench::measured([&] {
            std::shared_ptr<pf::Image> found;
            {
                std::lock_guard lock(mutex);
                found = held.find(name)->second;
            }
            benchmark::DoNotOptimize(found.get());
        });
}
BENCHMARK(BM_NamedPicture_Floor);

// A camera's picture: bands of colour with a gradient across, as JPEG at quality 0.9.
std::string cameraJpeg() {
    pf::GraphicsContext canvas(pf::Size{1632, 1224}, true, 1.0);
    for (int band = 0; band < 24; ++band) {
        canvas.setFillColor(pf::Color::rgb(200 - band * 5, 190 - band * 3, 170 + band * 2));
        canvas.fillRect(pf::Rect(0, band * 51.0, 1632, 51));
        canvas.setFillColor(pf::Color{0.1, 0.2, 0.3, 0.2});
        canvas.fillRect(pf::Rect(band * 68.0, 0, 34, 1224));
    }
    const auto jpeg = canvas.makeImage()->jpegData(0.9).value();
    return std::string(jpeg.begin(), jpeg.end());
}

struct ArrivalSetting {
    bench::ScopedFolder home{bench::memoryFolder("picture-arrival")};
    pf::test::LoopbackServer server;
    std::string url;
    ArrivalSetting() {
        bench::enterHomeOnVirtualClock(home.path());
        server.answer("/camera.jpg", 200, "image/jpeg", cameraJpeg());
        url = server.url("camera.jpg");
    }
};

ArrivalSetting& arrivalSetting() {
    static ArrivalSetting s;
    return s;
}

void BM_PictureArrival_Project(benchmark::State& state) {
    auto& s = arrivalSetting();
    const bool fromDisk = state.range(0) == 1;
    auto& downloader = pf::ImageDownloader::shared();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        downloader.clearMemory();
        if (fromDisk) {
            // The picture is on the disk: fetched once before the clock.
            if (!downloader.fetchBlocking(s.url)) std::abort();
            downloader.clearMemory();
        } else {
            downloader.clearDisk();
        }
        auto view = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 320, 240));
        state.ResumeTiming();
        double ms = 0;
        bench::measured([&] {
            const double start = bench::threadSeconds();
            pf::ImageDownloader::setImage(*view, s.url);
            pf::OutsideWork::runMainLoopUntilIdle(30);
            ms = (bench::threadSeconds() - start) * 1e3;
        });
        // Decoded at the size the view shows it: 320 x 240 points at the screen's scale.
        if (!view->image() || view->image()->pixelWidth() != 640) std::abort();
        total += ms;
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["main_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PictureArrival_Project)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Times the main thread's CPU from shown() until the view has its picture (the application
// idle), as the iteration's time; the counter main_ms gives it in milliseconds.
template <typename Show>
void timeUntilShown(benchmark::State& state, const std::shared_ptr<pf::ImageView>& view, Show shown,
                    double& total) {
    double ms = 0;
    bench::measured([&] {
        const double start = bench::threadSeconds();
        shown();
        pf::OutsideWork::runMainLoopUntilIdle(30);
        ms = (bench::threadSeconds() - start) * 1e3;
    });
    if (!view->image()) std::abort();
    total += ms;
    state.SetIterationTime(ms / 1e3);
}

constexpr const char* kLargeNamedPicture = "PersonTopBack";

void BM_LargeNamedPicture_Project(benchmark::State& state) {
    auto& s = arrivalSetting();
    (void)s;
    const bool away = state.range(0) == 1;
    double total = 0;
    for (auto _ : state) {
        auto view = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 320, 150));
        timeUntilShown(state, view, [&] {
            if (away)
                pf::ImageDownloader::setNamedImage(*view, kLargeNamedPicture);
            else
                view->setImage(pf::Image::imageNamed(kLargeNamedPicture));
        }, total);
        if (view->image()->pixelWidth() != 640) std::abort();
    }
    state.counters["main_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LargeNamedPicture_Project)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LocalPicture_Project(benchmark::State& state) {
    auto& s = arrivalSetting();
    (void)s;
    const bool away = state.range(0) == 1;
    const std::string name = "bench-local-photo.jpg";
    const auto jpeg = cameraJpeg();
    VKNCommonUtil::NewSaveImageData(pf::Bytes(jpeg.begin(), jpeg.end()), name);
    auto placeholder = pf::Image::imageNamed(kNamedPicture);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pf::ImageDownloader::shared().clearMemory();
        auto view = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 100, 100));
        state.ResumeTiming();
        timeUntilShown(state, view, [&] {
            if (away)
                UIImageView_Util::setImageWithFileName(*view, name, "", placeholder);
            else
                view->setImage(UIImageView_Util::imageModiyFromImage(*view, VKNCommonUtil::imageWithFileName(name)));
        }, total);
        if (view->image()->pixelWidth() != 200) std::abort();
    }
    state.counters["main_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LocalPicture_Project)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
