// The A-Z index of the exam-item encyclopedia from a full list of 5,000 entries, against its
// floor.
// - ExamIndex: the reply parsed, grouped by pinyin letter with the fixed entries under "#",
//   written to the phone in one transaction (each ID once) and read back into the index of
//   all 27 keys, as the first opening and the next one do; against parsing the same reply
//   with pf::Json and inserting its rows with one prepared statement in one transaction.
// The reply is written before the clock from the demo's exam items (the reply catalogue's);
// both write into a folder in memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/CatalogueReplies.h"
#include "encyclopedia/exam_nutrition_sport/HealthBKData.h"
#include "encyclopedia/exam_nutrition_sport/HealthBKStore.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"

namespace {

constexpr int kEntries = 5000;

const std::string& fullList() {
    static const std::string text = [] {
        static const char* const syllables[] = {"bai", "xue", "gan", "shen", "niao", "xin", "fei", "wei", "dan", "tang",
                                                "zhi", "yan", "er", "kou", "gu", "jia", "mian", "yi", "qi", "ru"};
        // The demo's exam items (the reply catalogue's): the fixed entries with their numbers
        // first, then every category's entries over and over, numbered.
        const pf::Value& part = bench::cataloguePartJson("exam-abnormalities");
        std::vector<std::pair<std::string, std::string>> fixed;  // name, number
        for (const auto& [name, number] : *part.get("examFixedNumbers")->dict())
            fixed.emplace_back(name, *number.string());
        std::vector<std::string> names;
        for (const pf::Value& category : *part.get("examCategories")->array())
            for (const pf::Value& entry : *category.get("entries")->array()) names.push_back(*entry.string());
        std::string data;
        for (int i = 0; i < kEntries; ++i) {
            const std::string qp = std::string(syllables[i % 20]) + syllables[(i / 20) % 20] + syllables[(i / 400) % 20];
            const bool isFixed = std::size_t(i) < fixed.size();
            const std::string id = isFixed ? fixed[std::size_t(i)].second : std::to_string(10000 + i);
            const std::string name =
                isFixed ? fixed[std::size_t(i)].first : names[std::size_t(i) % names.size()] + std::to_string(i);
            data += (i ? "," : "") + pf::Json::write(pf::Value(pf::Dict{{"ID", pf::Value(id)},
                                                                        {"Name", pf::Value(name)},
                                                                        {"JP", pf::Value(std::string(1, char(qp[0] - 32)))},
                                                                        {"QP", pf::Value(qp)},
                                                                        {"Time", pf::Value("2016-05-01 09:00:00")}}));
        }
        return R"({"recordcount":)" + std::to_string(kEntries) + R"(,"data":[)" + data + "]}";
    }();
    return text;
}

void BM_ExamIndex_Project(benchmark::State& state) {
    bench::ScopedFolder home(bench::memoryFolder("exam-index"));
    pf::AppHome::setRoot(home.path());
    const std::string& text = fullList();
    for (auto _ : state) {
        bench::measured([&] {
            const auto reply = pf::Json::parse(text);
            std::int64_t total = 0;
            HealthBKIndex fetched = HealthBKData::groupFetched(1, *reply, total);
            HealthBKStore& store = healthBKStore(1);  // the shared store, as the screen uses it
            store.writeList(fetched.dataArray);  // each ID once, as the app writes it
            HealthBKIndex loaded = HealthBKData::groupStored(1, store.selectAll());
            benchmark::DoNotOptimize(loaded.dataArray.size());
        });
    }
}

void BM_ExamIndex_Floor(benchmark::State& state) {
    bench::ScopedFolder home(bench::memoryFolder("exam-index-floor"));
    const std::string path = (home.path() / "floor.sqlite3").string();
    const std::string& text = fullList();
    for (auto _ : state) {
        bench::measured([&] {
            const auto reply = pf::Json::parse(text);
            std::filesystem::remove(path);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "CREATE TABLE ttbk(ID text,Name text,JP text,QP text,Time text);BEGIN;", nullptr, nullptr,
                         nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO ttbk(ID,Name,JP,QP,Time) VALUES(?,?,?,?,?)", -1, &insert, nullptr);
            for (const pf::Value& e : *reply->get("data")->array()) {
                int column = 1;
                for (const char* key : {"ID", "Name", "JP", "QP", "Time"}) {
                    const std::string* v = e.get(key)->string();
                    sqlite3_bind_text(insert, column++, v->data(), int(v->size()), SQLITE_TRANSIENT);
                }
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
    }
}

}  // namespace

BENCHMARK(BM_ExamIndex_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamIndex_Floor)->Unit(benchmark::kMillisecond);
