// One round of scripts/plan-seed-kill-test.py: 健康习惯 shown in a home that outlives the
// process, so the script can end it with kill -9 while the presets are being seeded and show
// the list again in a later process. Skipped unless the script sets YH_KILL_HOME (the home).
// Prints "seeding" just before the list is shown and "seeded <microseconds>" once it stands.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plans/MyhealthDataBase.h"
#include "platform/core/AppHome.h"
#include "tests/plans/PlansScreenTest.h"

namespace {

class PlanSeedKillRound : public pf::test::PlansScreenTest {};

TEST_F(PlanSeedKillRound, ShowsTheHabitListInAnOutsideHome) {
    const char* home = std::getenv("YH_KILL_HOME");
    if (!home || !*home) GTEST_SKIP() << "played by scripts/plan-seed-kill-test.py";
    pf::AppHome::setRoot(home);
    MyhealthDataBase::resetForTesting();
    // The store's file and tables first, so the script's kill falls into the seeding.
    MyhealthDataBase::shareDataBase();
    std::printf("seeding\n");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    auto list = openList();
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("seeded %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    std::fflush(stdout);
    EXPECT_EQ(list->plans().size(), 8u);
}

}  // namespace
