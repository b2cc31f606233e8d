// The main thread's share of adding two camera-sized album pictures to a photographed report
// in its editor (拍报告): the CPU time the main thread spends in each command of the member's
// way, as the runner plays it: the tap on 完成 in the album picker (with the drain after it),
// the wait in which the pictures made on a worker arrive, and the moment, 0.1 s later, they
// join the grid (its reload and layout). The row's time is the longest of the three (a
// command longer than a frame, 16 ms, is a stutter the member sees); the counters give each,
// in milliseconds. No floor: the row is checked against the frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchSupport.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/sdk/AlbumPickerController.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reports/entry/VKNImgEditReportViewController.h"
#include "records/PersonPhysicalReportInfo.h"

namespace {

// A picture as a phone's camera takes it (1632 x 1224), decoded as the album hands it over.
std::shared_ptr<pf::Image> cameraPicture(int tint) {
    pf::GraphicsContext canvas(pf::Size{1632, 1224}, true, 1.0);
    for (int band = 0; band < 24; ++band) {
        canvas.setFillColor(pf::Color::rgb(200 - band * 5, 190 - band * 3 + tint, 170 + band * 2));
        canvas.fillRect(pf::Rect(0, band * 51.0, 1632, 51));
    }
    return pf::Image::imageWithData(canvas.makeImage()->jpegData(0.9).value());
}

struct Setting {
    bench::ScopedFolder home{bench::memoryFolder("album-pictures")};
    std::shared_ptr<pf::Window> window;

    Setting() {
        bench::enterHomeOnVirtualClock(home.path());
        pf::PhotoLibrary::shared().addImage(cameraPicture(0));
        pf::PhotoLibrary::shared().addImage(cameraPicture(40));
        window = std::make_shared<pf::Window>(pf::Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

// Milliseconds of the main thread's CPU time that `work` takes.
template <class Work>
double mainMilliseconds(Work&& work) {
    const double start = bench::threadSeconds();
    work();
    return (bench::threadSeconds() - start) * 1e3;
}

void BM_AlbumPictures_Project(benchmark::State& state) {
    auto& s = setting();
    auto& loop = pf::RunLoop::main();
    double finish = 0, arrival = 0, joining = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = VKNImgEditReportViewController::initWithReport(nullptr);
        editor->setOldReportInfo(std::make_shared<PersonPhysicalReportInfo>());
        pf::setRootViewController(*s.window, pf::NavigationController::initWithRootViewController(editor));
        loop.drain();
        loop.advance(1);
        editor->takePhotoFromLocal();
        loop.drain();
        loop.advance(1);
        auto* shown = dynamic_cast<pf::NavigationController*>(editor->presentedViewController().get());
        auto* picker = shown ? dynamic_cast<pf::AlbumPickerController*>(shown->topViewController().get()) : nullptr;
        if (!picker || !picker->toggle(0) || !picker->toggle(1)) std::abort();
        state.ResumeTiming();
        double longest = 0;
        bench::measured([&] {
            const double f = mainMilliseconds([&] {
                picker->finish();
                loop.drain();
            });
            const double a = mainMilliseconds([&] { pf::OutsideWork::runMainLoopUntilIdle(); });
            const double j = mainMilliseconds([&] {
                loop.advance(0.1);
                loop.drain();
                s.window->layoutIfNeeded();
            });
            finish += f, arrival += a, joining += j;
            longest = std::max({f, a, j});
        });
        state.SetIterationTime(longest / 1e3);
        state.PauseTiming();
        if (editor->imageArray().size() != 2) std::abort();
        pf::setRootViewController(*s.window, nullptr);
        loop.advance(1);
        state.ResumeTiming();
    }
    using C = benchmark::Counter;
    state.counters["finish_ms"] = C(finish, C::kAvgIterations);
    state.counters["arrival_ms"] = C(arrival, C::kAvgIterations);
    state.counters["joining_ms"] = C(joining, C::kAvgIterations);
}
BENCHMARK(BM_AlbumPictures_Project)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
