// A full download of a member's blood-sugar readings (one page of 5,000 records, the
// largest the synchronisation asks for): the reply read into records and stored, against
// the floor of raw SQLite inserting the same rows with one prepared statement in one
// transaction. Both start from an empty file, opened before the clock runs. Times are the
// process's CPU time (the store works on its own thread), which a busy machine disturbs
// less than wall time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "monitoring/BloodSugarDatabase.h"
#include "monitoring/ReadingColumns.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"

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

std::filesystem::path freshFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "yh-reading-bench";
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    return file;
}

// The readings of a reply, as the full download builds them.
std::vector<BloodSugarModel> readingsOf(const std::string& reply) {
    std::vector<BloodSugarModel> out;
    const auto doc = pf::XmlDictionary::dictionaryFromXml(reply);
    const pf::Value* records = doc->get("soap:Envelope")->get("soap:Body")->get("XT_GetListResponse")
                                   ->get("XT_GetListResult")->get("LS")->get("WLW_SBCL_XT");
    out.reserve(records->array()->size());
    for (const auto& r : *records->array()) out.push_back(BloodSugarModel::fromServerRecord(r, "HY1", "CY1"));
    return out;
}

void BM_DownloadAndStore(benchmark::State& state) {
    const std::string reply = replyWith(kReadings);
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<BloodSugarDatabase>(freshFile("download.db").string());
        state.ResumeTiming();
        benchmark::DoNotOptimize(store->addItemsWithModels(readingsOf(reply)));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BM_RawFloor(benchmark::State& state) {
    const auto readings = readingsOf(replyWith(kReadings));
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_open(freshFile("floor.db").c_str(), &db);
        sqlite3_exec(db, BloodSugarColumns::kCreate, nullptr, nullptr, nullptr);
        state.ResumeTiming();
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
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

// The two halves of the download: reading the reply into records, and storing them.
void BM_ReplyToReadings(benchmark::State& state) {
    const std::string reply = replyWith(kReadings);
    for (auto _ : state) benchmark::DoNotOptimize(readingsOf(reply));
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BM_StoreReadings(benchmark::State& state) {
    const auto readings = readingsOf(replyWith(kReadings));
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<BloodSugarDatabase>(freshFile("store.db").string());
        state.ResumeTiming();
        benchmark::DoNotOptimize(store->addItemsWithModels(readings));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

}  // namespace

BENCHMARK(BM_DownloadAndStore)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFloor)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyToReadings)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreReadings)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
