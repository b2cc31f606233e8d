// A full download of a member's blood-sugar readings (one page of 5,000 records, the
// largest the synchronisation asks for): the reply read into records and stored, against
// the floor of raw SQLite inserting the same rows with one prepared statement in one
// transaction. The reply is read from memory: its transfer (one libcurl request, about
// 1.3 MB over a connection of its own) has no counterpart in the floor and is left out.
// Both start from an empty file, opened before the clock runs and closed after it stops.
// Times are the process's CPU time over the timed part (the store works on its own thread),
// which a busy machine disturbs less than wall time; they are handed to the benchmark as its
// manual time, so that its reported time (which bench/ratios.sh compares) is that CPU time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ExpatPass.h"
#include "monitoring/BloodSugarDatabase.h"
#include "monitoring/ReadingColumns.h"
#include "monitoring/ReadingSync.h"
#include "platform/core/Text.h"

namespace {

constexpr int kReadings = 5000;

std::string replyWith(int n) {
    std::string ls;
    for (int i = 0; i < n; ++i) {
        const std::string time = pf::format("2016-%02d-%02dT%02d:%02d:00", 1 + i % 12, 1 + i % 28, i % 24, i % 60);
        ls += "<WLW_SBCL_XT><CYID>0</CYID><SBID>SN20160001</SBID><CJSJ>" + time + "</CJSJ><XTPID>" +
              std::to_string(100000 + i) + "</XTPID><JCSJ>" + time + "</JCSJ><XTZ>" +
              pf::format("%.2f", 3.0 + (i % 100) / 10.0) + "</XTZ><JGTS>正常</JGTS><XTZLX>" +
              std::to_string(i % 4) + "</XTZLX><YXBZ>Y</YXBZ><LRBZ>S</LRBZ><XGSJ>" + time + "</XGSJ></WLW_SBCL_XT>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/"
           "envelope/\"><soap:Body><XT_GetListResponse xmlns=\"http://ws.example-operator.cn/\"><XT_GetListResult>"
           "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><LS>" +
           ls + "</LS></XT_GetListResult></XT_GetListResponse></soap:Body></soap:Envelope>";
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Times one iteration's work on the process's CPU clock.
template <class Work>
void timed(benchmark::State& state, Work&& work) {
    const double start = processSeconds();
    work();
    state.SetIterationTime(processSeconds() - start);
}

std::filesystem::path freshFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "yh-reading-bench";
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    return file;
}

// The readings of a reply, as the full download reads them.
std::vector<BloodSugarModel> readingsOf(const std::string& reply) {
    auto list = BloodSugarSync::readList(reply, "HY1", "CY1");
    if (!list.success || !list.isList) std::abort();
    return std::move(list.records);
}

void BM_ReadingDownload_Project(benchmark::State& state) {
    const std::string reply = replyWith(kReadings);
    for (auto _ : state) {
        auto store = std::make_unique<BloodSugarDatabase>(freshFile("download.db").string());
        timed(state, [&] { benchmark::DoNotOptimize(store->addItemsWithModels(readingsOf(reply))); });
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BM_ReadingDownload_Floor(benchmark::State& state) {
    const auto readings = readingsOf(replyWith(kReadings));
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open(freshFile("floor.db").c_str(), &db);
        sqlite3_exec(db, BloodSugarColumns::kCreate, nullptr, nullptr, nullptr);
        timed(state, [&] {
            sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, BloodSugarColumns::kInsert, -1, &insert, nullptr);
            for (const auto& m : readings) {
                int i = 1;
                for (const auto& c : BloodSugarColumns::kColumns) {
                    const auto& v = (m.*c.get)();
                    if (v) {
                        sqlite3_bind_text(insert, i, v->data(), int(v->size()), SQLITE_TRANSIENT);
                    } else {
                        sqlite3_bind_null(insert, i);
                    }
                    ++i;
                }
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        });
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

// The two halves of the download: reading the reply into records (beside expat's bare pass
// over the same bytes, which any reader of the reply costs at least), and storing them
// (beside the same floor as the whole download).
void BM_ReplyReading_Project(benchmark::State& state) {
    const std::string reply = replyWith(kReadings);
    for (auto _ : state) timed(state, [&] { benchmark::DoNotOptimize(readingsOf(reply)); });
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BM_ReplyReading_Floor(benchmark::State& state) {
    const std::string reply = replyWith(kReadings);
    for (auto _ : state) timed(state, [&] { bench::expatPass(reply); });
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BM_ReadingStore_Project(benchmark::State& state) {
    const auto readings = readingsOf(replyWith(kReadings));
    for (auto _ : state) {
        auto store = std::make_unique<BloodSugarDatabase>(freshFile("store.db").string());
        timed(state, [&] { benchmark::DoNotOptimize(store->addItemsWithModels(readings)); });
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

}  // namespace

BENCHMARK(BM_ReadingDownload_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingDownload_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyReading_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyReading_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingStore_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
// Storing alone has the same floor.
BENCHMARK(BM_ReadingDownload_Floor)->Name("BM_ReadingStore_Floor")->UseManualTime()->Unit(benchmark::kMillisecond);
