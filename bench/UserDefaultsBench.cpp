// One user-defaults set with n keys stored, against the floor: the same key and value
// upserted straight into SQLite (one file, WAL, synchronous=NORMAL, one prepared
// statement), which is what a set must at least cost to survive a killed process.
// The store is seeded from a defaults file of n keys written before the first use.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/core/AppHome.h"
#include "platform/core/UserDefaults.h"

namespace {

std::vector<std::string> keysOf(std::int64_t n) {
    std::vector<std::string> keys;
    for (std::int64_t i = 0; i < n; ++i) keys.push_back("SQL__LOCAL_KEY_" + std::to_string(i));
    return keys;
}

std::string valueText(std::int64_t i) { return "HY" + std::to_string(100000000 + i) + " 家庭成员"; }

void BM_DefaultsSet_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::diskFolder("defaults-project"));
    const auto keys = keysOf(state.range(0));
    nlohmann::ordered_json seed = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < keys.size(); ++i) seed[keys[i]] = valueText(std::int64_t(i));
    pf::AppHome::setRoot(dir.path());
    std::ofstream(pf::AppHome::preferences() / "defaults.json") << seed.dump();
    pf::UserDefaults::resetForTesting();
    auto& defaults = pf::UserDefaults::standard();
    benchmark::DoNotOptimize(defaults.objectForKey(keys[0]));  // loads the store
    std::int64_t i = 0;
    for (auto _ : state) {
        bench::measured([&] {
            defaults.setObject(pf::Value(valueText(i)), keys[std::size_t(i) % keys.size()]);
            ++i;
        });
    }
    pf::UserDefaults::resetForTesting();
}
BENCHMARK(BM_DefaultsSet_Project)->Arg(100)->Arg(1000)->Arg(4000);

void BM_DefaultsSet_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::diskFolder("defaults-floor"));
    const auto keys = keysOf(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "floor.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?, ?)", -1, &put, nullptr);
    auto upsert = [&](const std::string& key, const std::string& value) {
        sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, value.data(), int(value.size()), SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
    };
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i) upsert(keys[i], "\"" + valueText(std::int64_t(i)) + "\"");
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    std::int64_t i = 0;
    for (auto _ : state) {
        bench::measured([&] {
            upsert(keys[std::size_t(i) % keys.size()], "\"" + valueText(i) + "\"");
            ++i;
        });
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
}
BENCHMARK(BM_DefaultsSet_Floor)->Arg(100)->Arg(1000)->Arg(4000);

}  // namespace
