// The first screen of a reading history with 100 / 1,000 / 10,000 stored readings of the
// member (three a day, going back from 15 December 2026, so about 1 / 11 / 110 months):
// what the history does before it shows its list, against its floor.
// - SugarHistory, PressureHistory: the history's loading on its background queue (every
//   reading of the member read from the store, newest first, each made a reading object,
//   grouped by month) and the first month's grouping by day, against raw SQLite reading
//   the same rows with one prepared statement into objects on the heap (every column
//   copied), grouped by month and the first month by day on the digits of the check time
//   in one pass each.
// The store works on its own thread: times are the process's CPU time over the timed part,
// handed to the benchmark as its manual time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "records/ReadingColumns.h"
#include "monitoring/ReadingMonths.h"
#include "monitoring/ReadingSync.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

const std::string kMember = "CY1";

// "yyyy-MM-dd" of the day `back` days before 15 December 2026.
std::string dayBefore(int back) {
    // Days from 1970-01-01 to the civil date and back.
    auto toDays = [](int y, int m, int d) {
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
    };
    int z = toDays(2026, 12, 15) - back + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return pf::format("%04d-%02d-%02d", yoe + era * 400 + (m <= 2), m, d);
}

// n readings of the member, newest first, every column filled as a download fills it.
template <class Columns>
std::vector<typename Columns::Model> readings(int n) {
    static constexpr int kHours[] = {19, 12, 7};
    std::vector<typename Columns::Model> out;
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const std::string time = dayBefore(i / 3) + pf::format("T%02d:%02d:00", kHours[i % 3], i % 60);
        typename Columns::Model m;
        for (const auto& c : Columns::kColumns) {
            const std::string name = c.name;
            std::string v = name == "keyID"                          ? std::to_string(100000 + i)
                            : name == "personID"                     ? kMember
                            : name == "userID"                       ? std::string("HY1")
                            : name == "iseffective"                  ? std::string(i % 17 ? "Y" : "N")
                            : name == "source"                       ? std::string("S")
                            : name == "equipmentID"                  ? std::string("SN20160001")
                            : name.find("Time") != std::string::npos ? time
                                                                     : std::to_string(60 + i % 90);
            (m.*c.set)(std::move(v));
        }
        out.push_back(std::move(m));
    }
    return out;
}

// A store of n readings in a fresh home, made before the clock starts.
template <class Kind, class Columns>
void seed(int n) {
    static const bench::ScopedFolder home(bench::memoryFolder("reading-history"));
    std::filesystem::remove_all(home.path());
    std::filesystem::create_directories(home.path());
    pf::AppHome::setRoot(home.path());
    pf::Log::setQuiet(true);
    Kind::Store::resetForTesting();
    if (!Kind::store()->addItemsWithModels(readings<Columns>(n))) std::abort();
}

template <class Work>
void timed(benchmark::State& state, Work&& work) {
    const double start = bench::processSeconds();
    bench::measured(work);
    state.SetIterationTime(bench::processSeconds() - start);
}

template <class Kind, class Columns>
void project(benchmark::State& state) {
    using Model = typename Kind::Model;
    seed<Kind, Columns>(int(state.range(0)));
    const std::optional<std::string> member = kMember;
    for (auto _ : state) {
        timed(state, [&] {
            auto stored = Kind::store()->selectAllDataWithCYBH(member);
            std::vector<std::shared_ptr<Model>> all;
            all.reserve(stored.size());
            for (auto& r : stored) all.push_back(std::make_shared<Model>(std::move(r)));
            ReadingMonths<Model> months;
            months.load(std::move(all));
            months.fillMonth(0);
            // The readings span more than a month: one month would mean their times were not read.
            if (months.everyDayDataArray.empty() || months.monthCount() < 2) std::abort();
            benchmark::DoNotOptimize(months.everyDayDataArray.data());
        });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One reading as the floor holds it: the row id and every column.
template <std::size_t N>
struct FloorReading {
    std::int64_t id = 0;
    std::array<std::optional<std::string>, N> columns;
};

template <class Kind, class Columns>
void floor(benchmark::State& state) {
    constexpr std::size_t N = Columns::kColumns.size();
    using Reading = std::shared_ptr<FloorReading<N>>;
    seed<Kind, Columns>(int(state.range(0)));
    std::string sql = "SELECT _id";
    std::size_t checkTime = 0;
    for (std::size_t i = 0; i < N; ++i) {
        sql += std::string(",") + Columns::kColumns[i].name;
        if (std::string(Columns::kColumns[i].name) == "checkTime") checkTime = i;
    }
    sql += std::string(" FROM ") + Columns::kTable + " WHERE personID=? ORDER BY checkTime DESC";
    sqlite3* db = nullptr;
    sqlite3_open(Kind::store()->path().c_str(), &db);
    for (auto _ : state) {
        timed(state, [&] {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
            sqlite3_bind_text(select, 1, kMember.data(), int(kMember.size()), SQLITE_STATIC);
            std::vector<Reading> all;
            while (sqlite3_step(select) == SQLITE_ROW) {
                auto r = std::make_shared<FloorReading<N>>();
                r->id = sqlite3_column_int64(select, 0);
                for (std::size_t c = 0; c < N; ++c) {
                    if (const unsigned char* text = sqlite3_column_text(select, int(c) + 1))
                        r->columns[c].emplace(reinterpret_cast<const char*>(text),
                                              std::size_t(sqlite3_column_bytes(select, int(c) + 1)));
                }
                all.push_back(std::move(r));
            }
            sqlite3_finalize(select);
            // "yyyy-MM-ddTHH:mm:ss": the month is the first seven characters, the day the two after.
            auto part = [&](const Reading& r, std::size_t from, std::size_t count) {
                const auto& t = r->columns[checkTime];
                return t && t->size() >= from + count ? std::string_view(*t).substr(from, count) : std::string_view();
            };
            std::vector<std::vector<Reading>> months;
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (i == 0 || part(all[i], 0, 7) != part(all[i - 1], 0, 7)) months.emplace_back();
                months.back().push_back(all[i]);
            }
            std::vector<std::vector<Reading>> days;
            if (!months.empty())
                for (std::size_t i = 0; i < months[0].size(); ++i) {
                    if (i == 0 || part(months[0][i], 8, 2) != part(months[0][i - 1], 8, 2)) days.emplace_back();
                    days.back().push_back(months[0][i]);
                }
            if (days.empty() || months.size() < 2) std::abort();
            benchmark::DoNotOptimize(days.data());
        });
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SugarHistory_Project(benchmark::State& state) { project<BloodSugarSyncKind, BloodSugarColumns>(state); }
void BM_SugarHistory_Floor(benchmark::State& state) { floor<BloodSugarSyncKind, BloodSugarColumns>(state); }
void BM_PressureHistory_Project(benchmark::State& state) {
    project<BloodPressureSyncKind, BloodPressureColumns>(state);
}
void BM_PressureHistory_Floor(benchmark::State& state) { floor<BloodPressureSyncKind, BloodPressureColumns>(state); }

}  // namespace

BENCHMARK(BM_SugarHistory_Project)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SugarHistory_Floor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressureHistory_Project)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressureHistory_Floor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
