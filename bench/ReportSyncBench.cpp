// Cost of one report-list synchronisation of N reports (a parsed GetReportList reply) into
// fresh stores, beside its floor: raw SQLite inserting the same stored rows with one
// prepared statement in one transaction.
//
// A second row, ReportSyncReopened, synchronises into stores that were made, closed and opened
// again before the clock runs: the first synchronisation after the application starts again,
// when each store's log was folded into its file by the last close.
//
// The reply mixes the kinds as an account's archive does: of every 20 reports, 13 hospital
// exam reports, 1 gene report, 2 lab sheets, 1 medical record, 1 prescription and 2 typed-in
// or photographed reports (which also go into the typed-in report store).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "family/InstitutionManager.h"
#include "family/PersonManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "reports/archive/CustomBase64.h"
#include "reports/archive/HReportSql3.h"
#include "reports/archive/HandleHRSQL.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "reports/archive/PhsicalImageManager.h"
#include "reports/archive/PhsicalTxtManager.h"
#include "reports/archive/PhysicalReportManager.h"
#include "tests/support/ReportStoresReset.h"

namespace {

const std::string kAccount = "HY20160001";

pf::Dict dict(std::initializer_list<std::pair<const char*, std::string>> entries) {
    pf::Dict d;
    for (const auto& [k, v] : entries) d.set(k, pf::Value(v));
    return d;
}

std::string date(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "20%02d-%02d-%02d", 10 + i % 7, 1 + i % 12, 1 + i % 28);
    return text;
}

// A parsed reply with n reports in the six lists.
pf::Value reply(int n) {
    pf::Array exam, gene, lab, record, prescription, typed;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(100000 + i);
        switch (i % 20) {
            case 13:
                gene.push_back(pf::Value(dict({{"HYBH", kAccount}, {"YYBH", "G001"}, {"BGBH", "JY" + id}, {"YYMC", "华因基因检测实验室"},
                                              {"TJRQ", date(i)}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                                              {"YYLOGO", date(i) + " 10:00:00"}, {"BGZSF", "N"}, {"CYBH", "1001"}})));
                break;
            case 14:
            case 15:
                lab.push_back(pf::Value(dict({{"YYBH", "H0571"}, {"JYH", "JYD" + id}, {"YYMC", "浙江省人民医院"}, {"JYSJ", date(i)},
                                             {"JYYS", "陈检验师"}, {"SJKS", "内分泌科"}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                                             {"SCSJ", date(i) + " 15:20:00"}, {"BGZSF", "N"}, {"JYDH", "D" + id}, {"CYBH", "1001"}})));
                break;
            case 16:
                record.push_back(pf::Value(dict({{"YYBH", "H0571"}, {"MZBH", "MZ" + id}, {"YYMC", "浙江省人民医院"}, {"BLRQ", date(i)},
                                                {"YS", "赵医生"}, {"KSMC", "呼吸内科"}, {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"},
                                                {"SCSJ", date(i) + " 11:00:00"}, {"BGZSF", "N"}, {"JZBH", "JZ" + id}, {"CYBH", "1001"}})));
                break;
            case 17:
                prescription.push_back(pf::Value(dict({{"YYBH", "H0571"}, {"CFBH", "CF" + id}, {"YYMC", "浙江省人民医院"},
                                                      {"CFRQ", date(i)}, {"YS", "赵医生"}, {"KB", "呼吸内科门诊"}, {"XM", "张伟"},
                                                      {"XB", "男"}, {"NL", "35"}, {"ZD", "急性支气管炎"}, {"SCSJ", date(i) + " 11:30:00"},
                                                      {"BGZSF", "N"}, {"JZBH", "JZ" + id}, {"CYBH", "1001"}})));
                break;
            case 18:
            case 19:
                typed.push_back(pf::Value(dict({{"TJPH", "NL" + id}, {"TJRQ", date(i)}, {"TJYY", "社区卫生服务中心"}, {"TJNL", "35"},
                                               {"CYBH", "1001"}, {"LB", i % 20 == 18 ? "录入" : "图片"}, {"SM", ""},
                                               {"BGLX", i % 20 == 18 ? "" : "体检报告"}})));
                break;
            default:
                exam.push_back(pf::Value(dict({{"HYBH", kAccount}, {"YYBH", "H0571"}, {"BGBH", "TJ" + id}, {"YYMC", "浙江省人民医院体检中心"},
                                              {"TJRQ", date(i)}, {"JCYS", "王医生"}, {"CXMM", "839201"}, {"TJDW", "杭州悠衡科技有限公司"},
                                              {"XM", "张伟"}, {"XB", "男"}, {"NL", "35"}, {"YYDH", "0571-85893000"},
                                              {"FMIF", "http://img.example.cn/cover/TJ" + id + ".jpg"},
                                              {"YYLOGO", date(i) + " 09:12:33"}, {"BGZSF", "N"}, {"DABH", "DA" + id},
                                              {"CYBH", "1001"}})));
        }
    }
    auto list = [](const char* record, pf::Array records) {
        pf::Dict d;
        d.set(record, pf::Value(std::move(records)));
        return pf::Value(std::move(d));
    };
    pf::Dict r;
    r.set("Status", pf::Value(dict({{"ReturnSuccess", "0"}, {"ReturnMsg", "成功"}})));
    r.set("ListRepTJ", list("RepInfo", std::move(exam)));
    r.set("ListRepJYBG", list("RepInfo", std::move(gene)));
    r.set("ListJYD", list("JYDInfo", std::move(lab)));
    r.set("ListDZBL", list("DZBLInfo", std::move(record)));
    r.set("ListCF", list("DA_CF_CFXX", std::move(prescription)));
    r.set("modelList", list("TJ_TJBG_LR", std::move(typed)));
    return pf::Value(std::move(r));
}

// The run's home below the temporary folder (on the disk), named for the process so that two
// runs at once do not write into each other's stores; removed when the run ends.
const std::filesystem::path& benchRoot() {
    static const bench::ScopedFolder root(bench::diskFolder("report-sync-" + std::to_string(::getpid())));
    return root.path();
}

void freshHome() {
    const auto& root = benchRoot();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    pf::AppHome::setRoot(root);
    pf::Log::setQuiet(true);
    pf::test::dropReportStores();
}

// Fresh, empty stores, made and opened before the clock runs (as at start-up, which also
// reads the user defaults).
void openStores() {
    pf::UserDefaults::standard().objectForKey("AllMember_UpdateTime_List");
    HReportSql3::hReportSaveSql3();
    PhysicalReportManager::sharedManager();
    PhsicalTxtManager::sharedManager();
    PhsicalImageManager::sharedManager();
    InstitutionManager::sharedManager();
}

// Synchronises into fresh stores; with `reopened`, the stores are closed and opened again
// first (as at the next start of the application).
void synchronise(benchmark::State& state, bool reopened) {
    const pf::Value r = reply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        freshHome();
        openStores();
        if (reopened) {
            pf::test::dropReportStores();
            openStores();
        }
        state.ResumeTiming();
        const bool ok = LoginAccount_ReportList::sortReportListWithReturnDict(r, kAccount, std::string("1001"), kAccount, 0);
        if (!ok) state.SkipWithError("synchronisation failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReportSync_Project(benchmark::State& state) { synchronise(state, false); }
void BM_ReportSyncReopened_Project(benchmark::State& state) { synchronise(state, true); }

// The rows the synchronisation stores, in their stored (scrambled) form.
std::vector<std::vector<std::string>> storedRows(int n) {
    // One synchronisation into a scratch home gives exactly the rows to insert.
    freshHome();
    LoginAccount_ReportList::sortReportListWithReturnDict(reply(n), kAccount, std::string("1001"), kAccount, 0);
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    sqlite3_open(HReportSql3::hReportSql3filename().c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM HRSql3", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < 20; ++c) row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The floor's timed work, in a function of its own so that a profiler can tell it apart.
[[gnu::noinline]] void floorInsert(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO HRSql3(HYBH,YYBH,BGBH,YYMC,TJRQ,JCYS,CXMM,TJDW,XM,XB,NL,YYDH,FMDZ,BGXQ,SCSJ,YLZD1,"
                       "YLZD2,YLZD3,YLZD4,YLZD5) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &stmt, nullptr);
    for (const auto& row : rows) {
        for (int c = 0; c < 20; ++c)
            sqlite3_bind_text(stmt, c + 1, row[c].data(), static_cast<int>(row[c].size()), SQLITE_STATIC);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void insertIntoFreshTable(benchmark::State& state) {
    const auto rows = storedRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        freshHome();
        const std::string path = HReportSql3::hReportSql3filename();
        std::filesystem::remove(path);
        HReportSql3::createHReportSql3DatabaseIfNotExists();
        state.ResumeTiming();
        floorInsert(path, rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both rows have the same floor, run beside each (so that each ratio comes from one run).
void BM_ReportSync_Floor(benchmark::State& state) { insertIntoFreshTable(state); }
void BM_ReportSyncReopened_Floor(benchmark::State& state) { insertIntoFreshTable(state); }

}  // namespace

BENCHMARK(BM_ReportSync_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSync_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSyncReopened_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSyncReopened_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
