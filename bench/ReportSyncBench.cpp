// Cost of one report-list synchronisation of N reports (a GetReportList reply's text, read
// and stored as the application does) into fresh stores, beside its floor, which does the
// least such a synchronisation must do, with SQLite and expat alone, on store files opened
// before the clock starts (as the application's are): the same text read by expat into a
// tree, each record mapped to the twenty fields of its list's row, every text scrambled as the report store
// keeps it (two letters a byte), the rows inserted unless their key is stored with one
// prepared statement in one transaction, the account's exam rows counted for the stale-row
// check, and the typed-in and photographed reports' heads read for the account and the new
// ones inserted into the typed-in report store in a transaction of their own.
//
// ReportSyncBare keeps the earlier floor beside it: the stored rows, scrambled before the
// clock, inserted with one prepared statement, the file opened and closed inside the clock.
//
// A second row, ReportSyncReopened, synchronises into stores that were made, closed and opened
// again before the clock runs: the first synchronisation after the application starts again,
// when each store's log was folded into its file by the last close.
//
// The reply mixes the kinds as an account's archive does: of every 20 reports, 13 hospital
// exam reports, 1 gene report, 2 lab sheets, 1 medical record, 1 prescription and 2 typed-in
// or photographed reports (which also go into the typed-in report store).
//
// Each row also gives `syncs`, the disk syncs (fsync and fdatasync, the files' and their
// folders') of one synchronisation: this program's own definitions of the two calls count
// them before they go to the system, SQLite's calls included.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ExpatPass.h"
#include "bench/ReportReply.h"
#include "records/InstitutionManager.h"
#include "records/PersonManager.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "records/CustomBase64.h"
#include "records/HReportSql3.h"
#include "records/HandleHRSQL.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "records/PhsicalImageManager.h"
#include "records/PhsicalTxtManager.h"
#include "records/PhysicalReportManager.h"
#include "tests/support/ReportStoresReset.h"

namespace {
std::atomic<long> diskSyncs{0};
}  // namespace

extern "C" int fsync(int fd) {
    diskSyncs.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    diskSyncs.fetch_add(1, std::memory_order_relaxed);
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

namespace {

using bench::kAccount;

// Runs one iteration's measured work and adds the disk syncs it made to `syncs`.
template <class Work>
void measuredSyncs(long& syncs, Work&& work) {
    const long before = diskSyncs.load(std::memory_order_relaxed);
    bench::measured(std::forward<Work>(work));
    syncs += diskSyncs.load(std::memory_order_relaxed) - before;
}

void reportSyncs(benchmark::State& state, long syncs) {
    state.counters["syncs"] = benchmark::Counter(double(syncs), benchmark::Counter::kAvgIterations);
}
using bench::replyXml;

// The reply's text as the application receives it.
pf::Bytes replyBytes(int n) {
    const std::string text = replyXml(n);
    return pf::Bytes(text.begin(), text.end());
}

bool store(const pf::Bytes& reply) {
    return LoginAccount_ReportList::storeReportListReply(reply, kAccount, std::string("1001"), kAccount, 0).ok();
}

// The run's home below the temporary folder (on the disk), named for the process so that two
// runs at once do not write into each other's stores; removed when the run ends.
const std::filesystem::path& benchRoot() {
    static const bench::ScopedFolder root(bench::diskFolder("report-sync"));
    return root.path();
}

void freshHome() {
    pf::test::enterEmptyReportHome(benchRoot());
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
    const pf::Bytes r = replyBytes(static_cast<int>(state.range(0)));
    long syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshHome();
        openStores();
        if (reopened) {
            pf::test::dropReportStores();
            openStores();
        }
        state.ResumeTiming();
        measuredSyncs(syncs, [&] {
            if (!store(r)) state.SkipWithError("synchronisation failed");
        });
    }
    reportSyncs(state, syncs);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReportSync_Project(benchmark::State& state) { synchronise(state, false); }
void BM_ReportSyncReopened_Project(benchmark::State& state) { synchronise(state, true); }
void BM_ReportSyncBare_Project(benchmark::State& state) { synchronise(state, false); }

// Columns of the report table, in its order.
enum Column {
    HYBH,
    YYBH,
    BGBH,
    YYMC,
    TJRQ,
    JCYS,
    CXMM,
    TJDW,
    XM,
    XB,
    NL,
    YYDH,
    FMDZ,
    BGXQ,
    SCSJ,
    YLZD1,
    YLZD2,
    YLZD3,
    YLZD4,
    YLZD5,
    kColumns
};
struct Key {
    Column column;
    const char* key;
};
// Record key per column, for each list.
const std::vector<Key> kExamKeys = {{HYBH, "HYBH"},  {YYBH, "YYBH"},   {BGBH, "BGBH"},    {YYMC, "YYMC"},
                                    {TJRQ, "TJRQ"},  {JCYS, "JCYS"},   {CXMM, "CXMM"},    {TJDW, "TJDW"},
                                    {XM, "XM"},      {XB, "XB"},       {NL, "NL"},        {YYDH, "YYDH"},
                                    {FMDZ, "FMIF"},  {SCSJ, "YYLOGO"}, {YLZD1, "YYJKDZ"}, {YLZD2, "BGZSF"},
                                    {YLZD3, "DABH"}, {YLZD4, "YLZD4"}, {YLZD5, "CYBH"}};
std::vector<Key> clinicalKeys(const char* number, const char* date, const char* doctor, const char* unit,
                              const char* phone, const char* visit) {
    return {{HYBH, "HYBH"}, {YYBH, "YYBH"}, {BGBH, number},    {YYMC, "YYMC"},   {TJRQ, date},   {JCYS, doctor},
            {CXMM, "CXMM"}, {TJDW, unit},   {XM, "XM"},        {XB, "XB"},       {NL, "NL"},     {YYDH, phone},
            {FMDZ, "FMIF"}, {SCSJ, "SCSJ"}, {YLZD1, "YYJKDZ"}, {YLZD2, "BGZSF"}, {YLZD3, visit}, {YLZD5, "CYBH"}};
}
const std::vector<Key> kLabKeys = clinicalKeys("JYH", "JYSJ", "JYYS", "SJKS", "YYDH", "JYDH");
const std::vector<Key> kRecordKeys = clinicalKeys("MZBH", "BLRQ", "YS", "KSMC", "YYDH", "JZBH");
const std::vector<Key> kPrescriptionKeys = clinicalKeys("CFBH", "CFRQ", "YS", "KB", "ZD", "JZBH");
const std::vector<Key> kTypedKeys = {{BGBH, "TJPH"}, {YYMC, "TJYY"}, {TJDW, "TJYY"}, {TJRQ, "TJRQ"}, {XM, "XM"},
                                     {XB, "XB"},     {NL, "TJNL"},   {SCSJ, "SCSJ"}, {CXMM, "BGLX"}, {YLZD5, "CYBH"}};

struct FloorStores {
    sqlite3* reports = nullptr;
    sqlite3* heads = nullptr;
    ~FloorStores() {
        sqlite3_close(reports);
        sqlite3_close(heads);
    }
};

// Fresh stores made as the application makes them, closed by it and opened by the floor.
void openFloorStores(FloorStores& stores) {
    freshHome();
    openStores();
    pf::test::dropReportStores();
    sqlite3_open(HReportSql3::hReportSql3filename().c_str(), &stores.reports);
    sqlite3_open((pf::AppHome::applicationSupport() / "DataBase" / "physicalReport.sqlite").c_str(), &stores.heads);
}

// Each byte as two letters, the high half first.
void scramble(const std::string* text, std::string& out) {
    static const std::string kMissing = "(null)";
    static constexpr char kHigh[] = "ABCDEFGHIJKLMNOP", kLow[] = "abcdefghijklmnop";
    const std::string& t = text ? *text : kMissing;
    out.resize(t.size() * 2);
    char* o = out.data();
    for (unsigned char c : t) {
        *o++ = kHigh[c >> 4];
        *o++ = kLow[c & 15];
    }
}

// The floor's timed work, in a function of its own so that a profiler can tell it apart.
[[gnu::noinline]] void floorSynchronise(const FloorStores& stores, const std::string& xml, const std::string& today) {
    static const std::string kHolder = kAccount, kMember = "1001";
    static const std::string kGene = "基因报告", kLab = "检验单", kRecord = "电子病历", kPrescription = "门诊处方",
                             kPhotographed = "图片报告", kTyped = "文本报告", kPhoto = "图片";
    struct List {
        const char* list;
        const char* record;
        const std::vector<Key>* keys;
        const std::string* kind;
    };
    const List lists[] = {{"ListRepTJ", "RepInfo", &kExamKeys, nullptr},
                          {"ListRepJYBG", "RepInfo", &kExamKeys, &kGene},
                          {"ListJYD", "JYDInfo", &kLabKeys, &kLab},
                          {"ListDZBL", "DZBLInfo", &kRecordKeys, &kRecord},
                          {"ListCF", "DA_CF_CFXX", &kPrescriptionKeys, &kPrescription},
                          {"modelList", "TJ_TJBG_LR", &kTypedKeys, nullptr}};
    using bench::XmlNode;
    auto child = [](const XmlNode& node, const char* name) -> const XmlNode* {
        for (const XmlNode& c : node.children)
            if (c.name == name) return &c;
        return nullptr;
    };
    auto textAt = [&child](const XmlNode& record, const char* key) -> const std::string* {
        const XmlNode* c = child(record, key);
        return c && c->children.empty() ? &c->text : nullptr;
    };
    const XmlNode doc = bench::expatTree(xml);
    const XmlNode* r = &doc;
    for (const char* name : {"soap:Body", "GetReportListResponse", "GetReportListResult"})
        if (!(r = child(*r, name))) std::abort();
    sqlite3_exec(stores.reports, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    const std::string statement = bench::kReportRowInsert + " ON CONFLICT(YYBH,BGBH,HYBH) DO NOTHING";
    sqlite3_prepare_v2(stores.reports, statement.c_str(), -1, &insert, nullptr);
    if (!insert) std::abort();  // the floor must not do less than it says
    std::array<std::string, kColumns> scrambled;
    std::vector<const XmlNode*> typed;
    std::size_t served = 0;
    for (const List& list : lists) {
        const XmlNode* l = child(*r, list.list);
        if (!l) continue;
        const bool typedIn = list.keys == &kTypedKeys;
        for (const XmlNode& record : l->children) {
            if (record.name != list.record) continue;
            ++served;
            std::array<const std::string*, kColumns> row{};
            for (const Key& k : *list.keys) row[k.column] = textAt(record, k.key);
            if (typedIn) {
                typed.push_back(&record);
                const std::string* kind = row[CXMM];
                const std::string* lb = textAt(record, "LB");
                row[YLZD4] = lb && *lb == kPhoto ? &kPhotographed : kind && !kind->empty() ? kind : &kTyped;
            } else if (list.kind) {
                row[YLZD4] = list.kind;
            }
            row[HYBH] = &kHolder;
            if (!row[YLZD5]) row[YLZD5] = &kMember;
            if (!row[BGBH] || row[BGBH]->empty()) continue;
            for (int c = 0; c < kColumns; ++c) {
                scramble(row[std::size_t(c)], scrambled[std::size_t(c)]);
                sqlite3_bind_text(insert, c + 1, scrambled[std::size_t(c)].data(),
                                  int(scrambled[std::size_t(c)].size()), SQLITE_STATIC);
            }
            if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    // The stale-row check: only a reply shorter than the stored exam rows deletes any.
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(stores.reports, "SELECT COUNT(*) FROM HRSql3 WHERE HYBH=? AND (YLZD4=? OR YLZD4=? OR YLZD4=?)",
                       -1, &count, nullptr);
    if (!count) std::abort();  // the floor must not do less than it says
    std::string account, missing, empty, nulled;
    scramble(&kHolder, account);
    scramble(nullptr, missing);
    const std::string kNulled = "<null>";
    scramble(&kNulled, nulled);
    sqlite3_bind_text(count, 1, account.data(), int(account.size()), SQLITE_STATIC);
    sqlite3_bind_text(count, 2, missing.data(), int(missing.size()), SQLITE_STATIC);
    sqlite3_bind_text(count, 3, "", 0, SQLITE_STATIC);
    sqlite3_bind_text(count, 4, nulled.data(), int(nulled.size()), SQLITE_STATIC);
    sqlite3_step(count);
    benchmark::DoNotOptimize(sqlite3_column_int64(count, 0) > std::int64_t(served));
    sqlite3_finalize(count);
    sqlite3_exec(stores.reports, "COMMIT", nullptr, nullptr, nullptr);

    // The typed-in report heads: the account's stored ones read, the new ones inserted.
    sqlite3_exec(stores.heads, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* held = nullptr;
    sqlite3_prepare_v2(stores.heads, "SELECT Z_PK, reportId FROM PersonPhysicalReportEntity WHERE reportHYBH = ?", -1,
                       &held, nullptr);
    if (!held) std::abort();  // the floor must not do less than it says
    sqlite3_bind_text(held, 1, kHolder.data(), int(kHolder.size()), SQLITE_STATIC);
    std::vector<std::string> stored;
    while (sqlite3_step(held) == SQLITE_ROW)
        stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(held, 1)));
    sqlite3_finalize(held);
    sqlite3_stmt* head = nullptr;
    sqlite3_prepare_v2(stores.heads,
                       "INSERT INTO PersonPhysicalReportEntity (Z_OPT, reportId, personId, reportHYBH, reportType, "
                       "physicalDate, createDate, medicalInstitutions) VALUES (1, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &head, nullptr);
    if (!head) std::abort();  // the floor must not do less than it says
    for (const XmlNode* record : typed) {
        auto bind = [&](int at, const std::string* text) {
            if (text)
                sqlite3_bind_text(head, at, text->data(), int(text->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(head, at);
        };
        const std::string* kind = textAt(*record, "BGLX");
        const std::string* lb = textAt(*record, "LB");
        bind(1, textAt(*record, "TJPH"));
        bind(2, textAt(*record, "CYBH"));
        bind(3, &kHolder);
        sqlite3_bind_int(head, 4, lb && *lb == kPhoto ? 2 : (!kind || kind->empty() || *kind == "体检报告") ? 1 : 3);
        bind(5, textAt(*record, "TJRQ"));
        bind(6, &today);
        bind(7, textAt(*record, "TJYY"));
        if (sqlite3_step(head) != SQLITE_DONE) std::abort();
        sqlite3_reset(head);
    }
    sqlite3_finalize(head);
    sqlite3_exec(stores.heads, "COMMIT", nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(stored.size());
}

void synchroniseFloor(benchmark::State& state) {
    const std::string r = replyXml(static_cast<int>(state.range(0)));
    const std::string today = "2026-12-15";
    long syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stores = std::make_unique<FloorStores>();
        openFloorStores(*stores);
        state.ResumeTiming();
        measuredSyncs(syncs, [&] { floorSynchronise(*stores, r, today); });
        state.PauseTiming();
        stores.reset();
        state.ResumeTiming();
    }
    reportSyncs(state, syncs);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both rows have the same floor, run beside each (so that each ratio comes from one run).
void BM_ReportSync_Floor(benchmark::State& state) { synchroniseFloor(state); }
void BM_ReportSyncReopened_Floor(benchmark::State& state) { synchroniseFloor(state); }

// The rows the synchronisation stores, in their stored (scrambled) form.
std::vector<std::vector<std::string>> storedRows(int n) {
    // One synchronisation into a scratch home gives exactly the rows to insert.
    freshHome();
    store(replyBytes(n));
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

// The earlier floor's timed work.
[[gnu::noinline]] void floorInsert(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, bench::kReportRowInsert.c_str(), -1, &stmt, nullptr);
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
    long syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshHome();
        const std::string path = HReportSql3::hReportSql3filename();
        std::filesystem::remove(path);
        HReportSql3::createHReportSql3DatabaseIfNotExists();
        state.ResumeTiming();
        measuredSyncs(syncs, [&] { floorInsert(path, rows); });
    }
    reportSyncs(state, syncs);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReportSyncBare_Floor(benchmark::State& state) { insertIntoFreshTable(state); }

}  // namespace

BENCHMARK(BM_ReportSync_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSync_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSyncReopened_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSyncReopened_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSyncBare_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportSyncBare_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
