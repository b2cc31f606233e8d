// What pictures cost the main thread:
// - NamedPicture: a resource picture asked for again by its name (`Image::imageNamed` of the
//   report grid's placeholder after a first call), against the floor of one look-up of a
//   shared picture in a map under a lock (the least a cache that hands out one picture to
//   every caller can do);
// - PictureArrival/0: a camera-sized JPEG (1632 x 1224) downloaded into an image view from a
//   loopback server until it shows; PictureArrival/1: the same picture from the disk cache
//   (the memory cache emptied first). The row's time is the main thread's CPU time from
//   `ImageDownloader::setImage` until the picture is set (the driver's wait for the
//   application to be idle); the counter `main_ms` gives it in milliseconds. No floor: it
//   is checked against a frame (16 ms).
//   bench/instructions.sh counts every thread's instructions of this row; the main thread's
//   alone are counted with `valgrind --tool=callgrind --separate-threads=yes`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bench/BenchSupport.h"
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
        if (!view->image() || view->image()->pixelWidth() != 1632) std::abort();
        total += ms;
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["main_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PictureArrival_Project)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
