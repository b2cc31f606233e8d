// A full download of a member's blood-sugar readings (one page of 5,000 records, the
// largest the synchronisation asks for): the reply read into records and stored, against
// its floor: expat reading the same reply, each record's fields copied into the row of
// the table's columns they go to, and raw SQLite inserting those rows with one prepared
// statement in one transaction (ReadingDownload). ReadingDownloadBare keeps the earlier
// floor beside it, which inserts rows read before its clock starts and so leaves the
// reply's reading out. The reply is read from memory: its transfer (one libcurl request, about
// 1.3 MB over a connection of its own) has no counterpart in the floor and is left out.
// Both start from an empty file, opened before the clock runs and closed after it stops.
// Times are the process's CPU time over the timed part (the store works on its own thread),
// which a busy machine disturbs less than wall time; they are handed to the benchmark as its
// manual time, so that its reported time (which bench/ratios.sh compares) is that CPU time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "bench/ExpatPass.h"
#include "records/BloodSugarDatabase.h"
#include "records/ReadingColumns.h"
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
    return bench::operatorReply("XT_GetList",
                                "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><LS>" + ls +
                                    "</LS>");
}

// Times one iteration's work on the process's CPU clock.
template <class Work>
void timed(benchmark::State& state, Work&& work) {
    const double start = bench::processSeconds();
    bench::measured(work);
    state.SetIterationTime(bench::processSeconds() - start);
}

// The floor's reading of the reply: each <WLW_SBCL_XT> record becomes one row of the
// table's twelve columns, its fields copied to the columns they go to and the account and
// member numbers put in; a field the record lacks stays NULL.
using Row = std::array<std::optional<std::string>, 12>;

std::vector<Row> floorRows(const std::string& reply) {
    // Record field -> column (keyID, checkTime, createTime, userID, personID, state, measure,
    // measureTime, source, equipmentID, iseffective, addtionStr).
    static constexpr std::pair<const char*, int> kFields[] = {{"XTPID", 0}, {"JCSJ", 1}, {"XGSJ", 2}, {"XTZLX", 5},
                                                              {"XTZ", 6},   {"CJSJ", 7}, {"LRBZ", 8}, {"SBID", 9},
                                                              {"YXBZ", 10}, {"JGTS", 11}};
    struct Reader {
        std::vector<Row> rows;
        std::string text;
        bool inRecord = false;
    } r;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &r);
    XML_SetElementHandler(
        p,
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto& reader = *static_cast<Reader*>(data);
            reader.text.clear();
            if (std::strcmp(name, "WLW_SBCL_XT") == 0) {
                reader.inRecord = true;
                Row& row = reader.rows.emplace_back();
                row[3] = "HY1";
                row[4] = "CY1";
            }
        },
        [](void* data, const XML_Char* name) {
            auto& reader = *static_cast<Reader*>(data);
            if (std::strcmp(name, "WLW_SBCL_XT") == 0) {
                reader.inRecord = false;
            } else if (reader.inRecord) {
                for (const auto& [field, column] : kFields)
                    if (std::strcmp(name, field) == 0) {
                        reader.rows.back()[std::size_t(column)] = reader.text;
                        break;
                    }
            }
            reader.text.clear();
        });
    XML_SetCharacterDataHandler(p, [](void* data, const XML_Char* text, int length) {
        static_cast<Reader*>(data)->text.append(text, std::size_t(length));
    });
    if (XML_Parse(p, reply.data(), int(reply.size()), XML_TRUE) != XML_STATUS_OK) std::abort();
    XML_ParserFree(p);
    return std::move(r.rows);
}

// Inserts the rows with one prepared statement in one transaction.
template <class Rows, class Text>
void insertRows(sqlite3* db, const Rows& rows, Text&& textOf) {
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, insertReadingRow<BloodSugarColumns>().c_str(), -1, &insert, nullptr);
    for (const auto& row : rows) {
        for (int i = 0; i < 12; ++i) {
            const std::optional<std::string>& v = textOf(row, i);
            if (v)
                sqlite3_bind_text(insert, i + 1, v->data(), int(v->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(insert, i + 1);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
}

std::filesystem::path freshFile(const char* name) {
    static const bench::ScopedFolder dir(bench::diskFolder("reading-download"));
    auto file = dir.path() / name;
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

// Runs work(db) on the process's CPU clock against an empty table in a fresh file, opened
// before the clock starts and closed after it stops.
template <class Work>
void onFreshTable(benchmark::State& state, Work&& work) {
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open(freshFile("floor.db").c_str(), &db);
        sqlite3_exec(db, createReadingTable<BloodSugarColumns>().c_str(), nullptr, nullptr, nullptr);
        timed(state, [&] { work(db); });
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BM_ReadingDownload_Floor(benchmark::State& state) {
    const std::string reply = replyWith(kReadings);
    onFreshTable(state, [&](sqlite3* db) {
        insertRows(db, floorRows(reply), [](const Row& row, int i) -> const auto& { return row[std::size_t(i)]; });
    });
}

// The earlier floor: the records read before the clock starts, inserted.
void BM_ReadingDownloadBare_Floor(benchmark::State& state) {
    const auto readings = readingsOf(replyWith(kReadings));
    onFreshTable(state, [&](sqlite3* db) {
        insertRows(db, readings, [](const BloodSugarModel& m, int i) -> const auto& {
            return (m.*BloodSugarColumns::kColumns[std::size_t(i)].get)();
        });
    });
}

void BM_ReadingDownloadBare_Project(benchmark::State& state) { BM_ReadingDownload_Project(state); }

// The two halves of the download: reading the reply into records (beside the floor's
// reading of the reply into rows, and, as ReplyReadingBare, beside expat's bare pass over
// the same bytes), and storing them (beside the earlier floor, which stores alone).
void BM_ReplyReading_Project(benchmark::State& state) {
    const std::string reply = replyWith(kReadings);
    for (auto _ : state) timed(state, [&] { benchmark::DoNotOptimize(readingsOf(reply)); });
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BM_ReplyReading_Floor(benchmark::State& state) {
    const std::string reply = replyWith(kReadings);
    for (auto _ : state) timed(state, [&] { benchmark::DoNotOptimize(floorRows(reply)); });
    state.SetItemsProcessed(state.iterations() * kReadings);
}

void BM_ReplyReadingBare_Project(benchmark::State& state) { BM_ReplyReading_Project(state); }

void BM_ReplyReadingBare_Floor(benchmark::State& state) {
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
BENCHMARK(BM_ReplyReadingBare_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyReadingBare_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingDownloadBare_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingDownloadBare_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingStore_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
// Storing alone has the earlier floor.
BENCHMARK(BM_ReadingDownloadBare_Floor)->Name("BM_ReadingStore_Floor")->UseManualTime()->Unit(benchmark::kMillisecond);
