// Finding 1,000 lab sheets of a hospital query account: what the find screens do with one
// QueryJYDByPWD reply before they open the first sheet (the reply's bytes read and judged,
// every sheet mapped to its report-store row under the account and stored by the store's
// insert-or-update rule in one transaction), against its floor, which inserts the same rows,
// each text scrambled as the report store keeps it, with one prepared statement in one
// transaction, into the same fresh store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/CatalogueReplies.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "records/HReportSql3.h"
#include "reports/clinical/ChemicalCheckNameViewController.h"
#include "services/SoapReply.h"
#include "tests/support/ReportStoresReset.h"
#include "tests/support/SoapReplies.h"

namespace {

const std::string kAccount = "HY20160001";
constexpr const char* kMethod = "QueryJYDByPWD";

// Sheet i: the demo holder's lab sheet (the reply catalogue's), numbered, with a date of its own.
std::string sheet(int i) {
    static const std::vector<std::string> records = bench::recordsOf(bench::cataloguePart("holder-reports"), "JYDInfo");
    const std::string n = std::to_string(100000 + i);
    char date[16];
    std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 10 + i % 7, 1 + i % 12, 1 + i % 28);
    std::string record = records[std::size_t(i) % records.size()];
    record = bench::withField(std::move(record), "JYH", "JY" + n);
    record = bench::withField(std::move(record), "JYSJ", date);
    record = bench::withField(std::move(record), "SCSJ", std::string(date) + " 15:20:00");
    return bench::withField(std::move(record), "JYDH", "D" + n);
}

std::string replyText(int n) {
    std::string records;
    for (int i = 0; i < n; ++i) records += sheet(i);
    return pf::test::soapReply(kMethod, pf::test::statusBlock(0, "查询成功") + "<ModelList>" + records + "</ModelList>");
}

const std::filesystem::path& benchRoot() {
    static const bench::ScopedFolder root(bench::diskFolder("lab-sheet-find"));
    return root.path();
}

// A fresh home with the report store made and open, as the application has it.
void freshStore() {
    pf::test::enterEmptyReportHome(benchRoot());
    pf::UserDefaults::standard().objectForKey("RELATE_REPORT_IDENTIFY");
    HReportSql3::createHReportSql3DatabaseIfNotExists();
}

void BM_LabSheetFind_Project(benchmark::State& state) {
    const std::string text = replyText(int(state.range(0)));
    const pf::Bytes reply(text.begin(), text.end());
    for (auto _ : state) {
        state.PauseTiming();
        freshStore();
        state.ResumeTiming();
        bench::measured([&] {
            const auto outcome = ChemicalCheckNameViewController::sheetsFound(
                SoapReply::read(reply, kMethod, reply_contracts::kOperatorStatus).map(clinical_calls::readLabSheets),
                kAccount, "");
            if (!outcome.openSheet) state.SkipWithError("no sheet found");
        });
    }
    if (HReportSql3::hReportSaveSql3().reportCountWithHYBH(kAccount) != state.range(0))
        state.SkipWithError("not every sheet stored");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each byte as two letters, the high half first, as the report store keeps its texts.
void scramble(const std::string& t, std::string& out) {
    static constexpr char kHigh[] = "ABCDEFGHIJKLMNOP", kLow[] = "abcdefghijklmnop";
    out.resize(t.size() * 2);
    char* o = out.data();
    for (unsigned char c : t) {
        *o++ = kHigh[c >> 4];
        *o++ = kLow[c & 15];
    }
}

// The columns of a sheet's row in the store's order: HYBH, YYBH, BGBH, YYMC, TJRQ, JCYS, CXMM,
// TJDW, XM, XB, NL, YYDH, FMDZ, BGXQ, SCSJ, YLZD1..YLZD5.
std::array<std::string, 20> columns(const std::string& sheet) {
    const auto f = [&](const char* field) { return bench::fieldOf(sheet, field); };
    return {kAccount, f("YYBH"), f("JYH"),  f("YYMC"),   f("JYSJ"),  f("JYYS"),  f("CXMM"), f("SJKS"), f("XM"),     f("XB"),
            f("NL"),  f("YYDH"), f("FMIF"), "",          f("SCSJ"),  f("YYJKDZ"), f("BGZSF"), f("JYDH"), "检验单", f("CYBH")};
}

[[gnu::noinline]] void floorInsert(sqlite3* db, const std::vector<std::array<std::string, 20>>& rows) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, bench::kReportRowInsert.c_str(), -1, &insert, nullptr);
    if (!insert) std::abort();  // the floor must not do less than it says
    std::array<std::string, 20> scrambled;
    for (const auto& row : rows) {
        for (int c = 0; c < 20; ++c) {
            scramble(row[std::size_t(c)], scrambled[std::size_t(c)]);
            sqlite3_bind_text(insert, c + 1, scrambled[std::size_t(c)].data(), int(scrambled[std::size_t(c)].size()),
                              SQLITE_STATIC);
        }
        if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_LabSheetFind_Floor(benchmark::State& state) {
    std::vector<std::array<std::string, 20>> rows;
    for (int i = 0; i < state.range(0); ++i) rows.push_back(columns(sheet(i)));
    for (auto _ : state) {
        state.PauseTiming();
        freshStore();
        pf::test::dropReportStores();  // the store made; the floor opens the file itself
        sqlite3* db = nullptr;
        sqlite3_open(HReportSql3::hReportSql3filename().c_str(), &db);
        state.ResumeTiming();
        bench::measured([&] { floorInsert(db, rows); });
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_LabSheetFind_Project)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabSheetFind_Floor)->Arg(1000)->Unit(benchmark::kMillisecond);
