// The plan store and the clock reminders at a size no member reaches (1,000 own plans with
// 5,000 clocks; 7,000 weekly reminders), against their floors:
// - PlanList: the habit list read with each plan's clock count (selectALL), against the same
//   SELECT through SqliteDatabaseQueue with its six columns read as texts and nothing built;
// - ClockOff: one clock's reminders withdrawn from 7,000 scheduled, against one pass over
//   the schedule reading each reminder's "Clock" (what finding them must at least cost).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "foundation/ui/QRBTools.h"
#include "plans/MyhealthDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/sdk/LocalNotificationCenter.h"

namespace {

constexpr int kPlans = 1000, kClocksPerPlan = 5, kScheduledClocks = 1000;
constexpr const char* kSelect =
    "SELECT A.*,(SELECT COUNT(B.clockId) FROM clockTable B WHERE B.planId=A.planId) AS clockSum FROM planTable A";

void fill(MyhealthDataBase& store) {
    for (int p = 1; p <= kPlans; ++p) {
        const std::string id = std::to_string(p);
        store.addPlan(id, "plan_09", "自己的计划" + id, "", "每天坚持一件对健康有益的小事");
        for (int c = 0; c < kClocksPerPlan; ++c) store.addPlan(id, "clockRing", "0", "07:30", "每天", "该活动一下了");
    }
}

void BM_PlanList_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("plans-project"));
    pf::AppHome::setRoot(dir.path());
    MyhealthDataBase store((dir.path() / "planDatabase.db").string());
    fill(store);
    for (auto _ : state) {
        bench::measured([&] {
            auto list = store.selectALL();
            benchmark::DoNotOptimize(list.data());
        });
    }
}
BENCHMARK(BM_PlanList_Project)->Arg(kPlans)->Unit(benchmark::kMillisecond);

void BM_PlanList_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("plans-floor"));
    pf::AppHome::setRoot(dir.path());
    {
        MyhealthDataBase store((dir.path() / "planDatabase.db").string());
        fill(store);
    }
    SqliteDatabaseQueue queue((dir.path() / "planDatabase.db").string());
    for (auto _ : state) {
        bench::measured([&] {
            std::size_t bytes = 0;
            queue.inDatabase([&](SqliteConnection& db) {
                auto rs = db.executeQuery(kSelect);
                while (rs && rs->next())
                    for (const char* column : {"title", "tag", "img", "planId", "clockSum", "info"})
                        bytes += rs->stringForColumn(column).value_or("").size();
            });
            benchmark::DoNotOptimize(bytes);
        });
    }
}
BENCHMARK(BM_PlanList_Floor)->Arg(kPlans)->Unit(benchmark::kMillisecond);

void scheduleAll() {
    pf::LocalNotificationCenter::resetForTesting();
    for (int c = 1; c <= kScheduledClocks; ++c)
        QRBTools::postLocalNotification(std::to_string(c), "07:30", "每天", "clockRing", "该活动一下了", true);
}

void BM_ClockOff_Project(benchmark::State& state) {
    scheduleAll();
    const std::string clock = std::to_string(kScheduledClocks / 2);
    for (auto _ : state) {
        bench::measured([&] { QRBTools::postLocalNotification(clock, "", "", "", "", false); });
        state.PauseTiming();
        QRBTools::postLocalNotification(clock, "07:30", "每天", "clockRing", "该活动一下了", true);
        state.ResumeTiming();
    }
    pf::LocalNotificationCenter::resetForTesting();
}
BENCHMARK(BM_ClockOff_Project)->Arg(kScheduledClocks * 7)->Unit(benchmark::kMillisecond);

void BM_ClockOff_Floor(benchmark::State& state) {
    scheduleAll();
    for (auto _ : state) {
        bench::measured([&] {
            std::size_t found = 0;
            for (const auto& n : pf::LocalNotificationCenter::shared().scheduledLocalNotifications())
                if (const pf::Value* c = n.userInfo.find("Clock"); c && c->description() == "500") ++found;
            benchmark::DoNotOptimize(found);
        });
    }
    pf::LocalNotificationCenter::resetForTesting();
}
BENCHMARK(BM_ClockOff_Floor)->Arg(kScheduledClocks * 7)->Unit(benchmark::kMillisecond);

}  // namespace
