// Start-up to the main interface with a warm application home: the application was
// started before (no guide pages), the member's account is stored, and the operator's
// services answer on loopback (the runner's demo service). Measured from the launch to the
// moment the five tabs and their tab bar exist: the blocking version check, the kits, the
// report database check, the five stacks with their root screens and the sign-in restore
// sent. The restore's answer and the synchronisation it starts run outside the timing.
//
// FirstStart: the first start of a just-installed application (an empty home) up to its
// first screen, the guide, on the process's CPU clock (handed over as manual time); it has
// no floor (its target is a CPU time). bench/memory.sh measures its peak memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/AppDelegate.h"
#include "account/LoginAccount.h"
#include "bench/BenchSupport.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "tools/DemoOperatorService.h"
#include "tools/OperatorReplies.h"

namespace {

// Runs the main queue until the restore has answered and no request came for a while.
void settle(const DemoOperatorService& demo, AppDelegate& shell) {
    auto& loop = pf::RunLoop::main();
    loop.runUntil([&] { return !shell.splashView(); }, 10);
    std::size_t seen = demo.requestCount();
    for (int quiet = 0; quiet < 3;) {
        loop.runUntil([] { return false; }, 0.03);
        const std::size_t now = demo.requestCount();
        quiet = now == seen ? quiet + 1 : 0;
        seen = now;
    }
}

void BM_StartupToMainInterface(benchmark::State& state) {
    bench::ScopedFolder home(bench::memoryFolder("startup"));
    pf::AppHome::setRoot(home.path());
    pf::Log::setQuiet(true);
    auto& loop = pf::RunLoop::main();
    loop.adoptCurrentThreadAsMain();
    loop.useVirtualClock(loop.now());
    DemoOperatorService demo;
    demo.configure();
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value("37"), "Local_Verson_Code");
    defaults.setObject(pf::Value(operator_replies::kMobile), "APP_Mobile_Number");
    pf::SecureStore::shared().set(SignInKey::kPassword, operator_replies::kPassword);

    auto& app = pf::Application::shared();
    bool built = true;
    // One start that ends what it starts; the first one (untimed) makes the home warm.
    auto start = [&](bool timed) {
        pf::Application::resetForTesting();
        auto shell = std::make_unique<AppDelegate>();
        app.setDelegate(shell.get());
        auto launch = [&] {
            app.launch();
            loop.drain();
        };
        if (timed) {
            state.ResumeTiming();
            bench::measured(launch);
            state.PauseTiming();
        } else {
            launch();
        }
        built = built && shell->customTabBar() && shell->isMainInterfaceBuilt();
        settle(demo, *shell);
        app.setDelegate(nullptr);
        shell.reset();
        loop.drain();
    };
    start(false);
    for (auto _ : state) {
        state.PauseTiming();
        start(true);
        state.ResumeTiming();
    }
    if (!built) state.SkipWithError("the main interface was not built");
}

void BM_FirstStart(benchmark::State& state) {
    bench::ScopedFolder home(bench::memoryFolder("first-start"));
    pf::Log::setQuiet(true);
    auto& loop = pf::RunLoop::main();
    loop.adoptCurrentThreadAsMain();
    loop.useVirtualClock(loop.now());
    DemoOperatorService demo;
    auto& app = pf::Application::shared();
    bool shown = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(home.path());
        std::filesystem::create_directories(home.path());
        pf::AppHome::setRoot(home.path());
        pf::UserDefaults::resetForTesting();
        demo.configure();
        pf::Application::resetForTesting();
        auto shell = std::make_unique<AppDelegate>();
        app.setDelegate(shell.get());
        state.ResumeTiming();
        const double start = bench::processSeconds();
        bench::measured([&] {
            app.launch();
            loop.drain();
        });
        state.SetIterationTime(bench::processSeconds() - start);
        state.PauseTiming();
        shown = shown && shell->guideView() && !shell->isMainInterfaceBuilt();
        settle(demo, *shell);
        app.setDelegate(nullptr);
        shell.reset();
        loop.drain();
        state.ResumeTiming();
    }
    if (!shown) state.SkipWithError("the guide was not the first screen");
}

}  // namespace

BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StartupToMainInterface)->Unit(benchmark::kMillisecond)->UseRealTime();
