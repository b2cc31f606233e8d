// The report home's list of the account holder with 100 / 1,000 / 10,000 stored reports
// (a synchronised GetReportList reply, see bench/ReportReply.h), read from the stores as the
// home reads it when the member is shown, against its floor.
// - ReportHome: ReportHomeModel::rowsForMember, against raw SQLite reading the member's
//   newest blood-pressure and blood-sugar reading (one row each) and the account's report
//   rows newest exam date first with one prepared statement, each field unscrambled (two
//   letters a byte, through tables made before the clock), the rows of another member left
//   out and each kept one made an object of its nineteen texts with the member's sex, age
//   and (where the row names nobody) name.
// Both read stores opened before the clock; the reading stores work on their own thread,
// so times are the process's CPU time over the timed part, handed over as manual time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ReportReply.h"
#include "records/PersonInfo.h"
#include "records/BloodSugarDatabase.h"
#include "records/MonitorDatabase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "records/CustomBase64.h"
#include "records/HReportSql3.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "reports/archive/ReportHomeModel.h"
#include "tests/support/ReportStoresReset.h"

namespace {

const std::vector<std::string> kOtherMembers = {"1002", "1003"};

PersonInfo holder() {
    PersonInfo p;
    p.setPersonId(std::string("1001"));
    p.setName(std::string("张伟"));
    p.setSex(0);
    p.setAge(35);
    return p;
}

// A home whose stores hold n synchronised reports of the holder, the stores opened.
void seed(int n) {
    static const bench::ScopedFolder root(bench::memoryFolder("report-home"));
    pf::test::enterEmptyReportHome(root.path());
    BloodSugarDatabase::resetForTesting();
    MonitorDatabase::resetForTesting();
    if (!LoginAccount_ReportList::sortReportListWithReturnDict(bench::reply(n), bench::kAccount, std::string("1001"),
                                                               bench::kAccount, 0))
        std::abort();
    MonitorDatabase::shareDatabase();
    BloodSugarDatabase::shareBloodSugarDatabase();
}

template <class Work>
void timed(benchmark::State& state, Work&& work) {
    const double start = bench::processSeconds();
    bench::measured(work);
    state.SetIterationTime(bench::processSeconds() - start);
}

void BM_ReportHome_Project(benchmark::State& state) {
    seed(int(state.range(0)));
    const PersonInfo member = holder();
    const std::optional<std::string> account = bench::kAccount;
    for (auto _ : state) {
        timed(state, [&] {
            auto rows = ReportHomeModel::rowsForMember(account, member, true, kOtherMembers);
            if (rows.size() < 3) std::abort();
            benchmark::DoNotOptimize(rows.data());
        });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The stored form's letters back to bytes: the letter of a byte's high half and of its low
// half, learnt from the stored form of every byte.
struct Unscramble {
    std::array<int, 256> high{}, low{};
    std::string missing;
    Unscramble() {
        high.fill(-1);
        low.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const std::string s = CustomBase64::customEncodeWithString(std::string(1, char(b)));
            high[static_cast<unsigned char>(s[0])] = b >> 4;
            low[static_cast<unsigned char>(s[1])] = b & 15;
        }
        missing = CustomBase64::customEncodeWithString(std::nullopt);
    }
    void into(const unsigned char* text, int size, std::string& out) const {
        out.clear();
        if (!text || size % 2 ||
            (size == int(missing.size()) &&
             missing.compare(0, missing.size(), reinterpret_cast<const char*>(text), std::size_t(size)) == 0))
            return;
        out.resize(std::size_t(size) / 2);
        for (int i = 0; i < size; i += 2) out[std::size_t(i) / 2] = char(high[text[i]] << 4 | low[text[i + 1]]);
    }
};

struct HomeRow {
    std::array<std::string, 19> fields;  // the list's columns, BGXQ left out
    std::string sex, age;
};

struct NewestReading {
    std::vector<std::string> columns;
};

void BM_ReportHome_Floor(benchmark::State& state) {
    seed(int(state.range(0)));
    const Unscramble unscramble;
    const PersonInfo member = holder();
    const std::string id = "1001";
    std::string account;
    {
        const std::string a = CustomBase64::customEncodeWithString(bench::kAccount);
        account = a;
    }
    sqlite3 *reports = nullptr, *pressure = nullptr, *sugar = nullptr;
    sqlite3_open(HReportSql3::hReportSql3filename().c_str(), &reports);
    sqlite3_open(MonitorDatabase::shareDatabase()->path().c_str(), &pressure);
    sqlite3_open(BloodSugarDatabase::shareBloodSugarDatabase()->path().c_str(), &sugar);
    auto newest = [&](sqlite3* db, const char* table) {
        NewestReading r;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           (std::string("SELECT * FROM ") + table +
                            " WHERE personID=? AND iseffective='Y' ORDER BY checkTime DESC LIMIT 1")
                               .c_str(),
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, id.data(), int(id.size()), SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                r.columns.emplace_back(t ? reinterpret_cast<const char*>(t) : "(null)");
            }
        sqlite3_finalize(s);
        return r;
    };
    for (auto _ : state) {
        timed(state, [&] {
            const NewestReading p = newest(pressure, "bloodPressure_table");
            const NewestReading s = newest(sugar, "bloodSugar_table");
            benchmark::DoNotOptimize(p.columns.data());
            benchmark::DoNotOptimize(s.columns.data());
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(
                reports,
                "SELECT HYBH,YYBH,BGBH,YYMC,TJRQ,JCYS,CXMM,TJDW,XM,XB,NL,YYDH,FMDZ,SCSJ,YLZD1,YLZD2,YLZD3,YLZD4,"
                "YLZD5 FROM HRSql3 WHERE HYBH=? ORDER BY TJRQ DESC",
                -1, &select, nullptr);
            sqlite3_bind_text(select, 1, account.data(), int(account.size()), SQLITE_STATIC);
            std::vector<HomeRow> rows;
            std::string owner;
            while (sqlite3_step(select) == SQLITE_ROW) {
                unscramble.into(sqlite3_column_text(select, 18), sqlite3_column_bytes(select, 18), owner);
                if (owner != id && std::find(kOtherMembers.begin(), kOtherMembers.end(), owner) != kOtherMembers.end())
                    continue;
                HomeRow& row = rows.emplace_back();
                for (int c = 0; c < 19; ++c)
                    unscramble.into(sqlite3_column_text(select, c), sqlite3_column_bytes(select, c),
                                    row.fields[std::size_t(c)]);
                row.sex = member.sex() == 1 ? "女" : "男";
                row.age = std::to_string(member.age());
                if (row.fields[8].empty()) row.fields[8] = member.name().value_or("");
            }
            sqlite3_finalize(select);
            if (rows.empty()) std::abort();
            benchmark::DoNotOptimize(rows.data());
        });
    }
    sqlite3_close(reports);
    sqlite3_close(pressure);
    sqlite3_close(sugar);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ReportHome_Project)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportHome_Floor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
