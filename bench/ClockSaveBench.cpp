// A new clock's save with 5,000 clocks stored (far more than a member keeps), against its
// floor:
// - ClockSave: the editors' save at a free time: the duplicate-time check over every stored
//   clock, the clock stored and its week of reminders scheduled (put back out of the timing,
//   so that every turn meets the same 5,000); against the same query of every clock through
//   SqliteDatabaseQueue, each row's time read as a text and compared, nothing built.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "plans/MyHealthPlanSetView.h"
#include "plans/MyhealthDataBase.h"
#include "plans/PlanFormParts.h"
#include "platform/core/AppHome.h"
#include "platform/sdk/LocalNotificationCenter.h"

namespace {

constexpr int kClocks = 5000;
// No stored clock rings then: the check reads every row.
constexpr const char* kFreeTime = "23:30";

std::string storedTime(int i) {
    const int minutes = i % (23 * 60);
    return (minutes / 60 < 10 ? "0" : "") + std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") +
           std::to_string(minutes % 60);
}

// The shared store in a fresh home, holding the clocks of 1,000 plans.
MyhealthDataBase& filledStore(const std::filesystem::path& home) {
    pf::AppHome::setRoot(home);
    MyhealthDataBase::resetForTesting();
    MyhealthDataBase& store = MyhealthDataBase::shareDataBase();
    for (int i = 0; i < kClocks; ++i)
        store.addPlan(std::to_string(10 + i / 5), "clockRing", "0", storedTime(i), "每天", "该活动一下了");
    return store;
}

void BM_ClockSave_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("clock-save-project"));
    MyhealthDataBase& store = filledStore(dir.path());
    pf::LocalNotificationCenter::resetForTesting();
    MyHealthPlanSetView form;
    for (auto _ : state) {
        MyhealthDataBase::AddedClock added;
        bench::measured([&] {
            if (plan_form::timeIsTaken(kFreeTime)) return;
            added = store.addPlan("9", form.ringStr(), form.typeStr(), kFreeTime, form.repeatStateString(),
                                  form.tagStr());
            if (added) plan_form::replaceReminders(std::to_string(added.clockId), kFreeTime, form);
        });
        state.PauseTiming();
        if (!added || !store.deleteClock(std::to_string(added.clockId))) state.SkipWithError("the save did not store");
        state.ResumeTiming();
    }
    MyhealthDataBase::resetForTesting();
    pf::LocalNotificationCenter::resetForTesting();
}
BENCHMARK(BM_ClockSave_Project)->Arg(kClocks)->Unit(benchmark::kMillisecond);

void BM_ClockSave_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("clock-save-floor"));
    filledStore(dir.path());
    MyhealthDataBase::resetForTesting();
    SqliteDatabaseQueue queue((pf::AppHome::documents() / "planDatabase.db").string());
    for (auto _ : state) {
        bench::measured([&] {
            bool taken = false;
            queue.inDatabase([&](SqliteConnection& db) {
                auto rs = db.executeQuery("select * from clockTable");
                while (!taken && rs && rs->next()) taken = rs->stringForColumn("clockTime").value_or("") == kFreeTime;
            });
            benchmark::DoNotOptimize(taken);
        });
    }
}
BENCHMARK(BM_ClockSave_Floor)->Arg(kClocks)->Unit(benchmark::kMillisecond);

}  // namespace
