// The encyclopedia's entry lists on the phone.
//
// BM_MedicineFirstFill_Project: the first fill of the medicine list, as the list cache makes
// it: a GetYPBKList reply of 100 / 1,000 / 10,000 medicines read, its records built and stored in one
// transaction into an emptied entry store. BM_MedicineFirstFill_Floor: an expat pass over the
// same bytes plus as many prepared inserts of the same values in one transaction into an empty
// table of the same shape.
//
// BM_PinyinIndex_Project: 100 / 1,000 / 10,000 entries grouped A-Z by their pinyin initials and searched once
// by name, as the symptom list does; BM_PinyinIndex_Floor: the same sections made the plain
// way (each entry's position appended to its letter's list, or the rest's), then the names
// looked through section by section for the same text, the finds thus in section order.
// BM_PinyinIndexBare_Floor keeps the earlier floor, the search alone: one plain pass over the
// names looking for the text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/EncyclopediaNames.h"
#include "bench/ListReplies.h"
#include "bench/ExpatPass.h"
#include "encyclopedia/browse/PinyinSections.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"

namespace {

// Medicine i: the demo encyclopedia's medicines (the reply catalogue's), over and over.
std::string medicineName(int i) { return bench::encyclopedia::numbered(bench::encyclopedia::medicines(), i); }

std::string initials(int i) {
    // Most begin with a capital letter; every seventh with something else.
    if (i % 7 == 3) return "3" + std::to_string(i % 10);
    return std::string(1, char('A' + i % 26)) + char('A' + (i / 26) % 26);
}

std::string medicineReply(int count) {
    std::string s = "<GXSJ>2016-06-01 08:00:00</GXSJ><YPXXList>";
    for (int i = 0; i < count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "YP%05d", i);
        s += std::string("<BK_YPXXX><YPBH>") + number + "</YPBH><YPMC>" + medicineName(i) + "</YPMC><JP>" +
             initials(i) + "</JP><QP>yaopin" + std::to_string(i) + "</QP><YPXXFLBH>" + std::to_string(11 + i % 9) +
             "</YPXXFLBH></BK_YPXXX>";
    }
    return bench::operatorReply("GetYPBKList", s + "</YPXXList>");
}

const std::filesystem::path& benchRoot() {
    static const bench::ScopedFolder root(bench::memoryFolder("encyclopedia"));
    return root.path();
}

// An empty entry store in a fresh home, its medicine table made (as by the cache's first read).
void emptyEntryStore() {
    pf::TestResets::runAll();
    std::filesystem::remove_all(benchRoot());
    std::filesystem::create_directories(benchRoot());
    pf::AppHome::setRoot(benchRoot());
    pf::Log::setQuiet(true);
    YPBKDataBase::sharedInstance().getYPBKList();
}

void BM_MedicineFirstFill_Project(benchmark::State& state) {
    const std::string xml = medicineReply(int(state.range(0)));
    const pf::Bytes bytes(xml.begin(), xml.end());
    for (auto _ : state) {
        state.PauseTiming();
        emptyEntryStore();
        state.ResumeTiming();
        bench::measured([&] {
            const auto rows = BaiKeCacheTool::readYPBKList(bytes);
            if (rows.size() != std::size_t(state.range(0)) ||
                !YPBKDataBase::sharedInstance().useTransactionInsertYPBKListWithArray(rows))
                state.SkipWithError("the first fill failed");
        });
    }
}
BENCHMARK(BM_MedicineFirstFill_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MedicineFirstFill_Floor(benchmark::State& state) {
    const int count = int(state.range(0));
    const std::string xml = medicineReply(count);
    struct Row {
        std::string number, name, jp, qp, category;
    };
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "YP%05d", i);
        rows.push_back({number, medicineName(i), initials(i), "yaopin" + std::to_string(i), std::to_string(11 + i % 9)});
    }
    const auto file = benchRoot() / "floor.db";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::create_directories(benchRoot());
        std::filesystem::remove(file);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "create table if not exists YPBK_TABLE(YPXXBH text primary key, YPXXMC text, JP text, QP text, "
                     "YPXXFLBH text)",
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        bench::measured([&] {
            bench::expatPass(xml);
            sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "insert into YPBK_TABLE(YPXXBH, YPXXMC, JP, QP, YPXXFLBH) values(?, ?, ?, ?, ?)",
                               -1, &insert, nullptr);
            for (const Row& r : rows) {
                int column = 1;
                for (const std::string* v : {&r.number, &r.name, &r.jp, &r.qp, &r.category})
                    sqlite3_bind_text(insert, column++, v->data(), int(v->size()), SQLITE_STATIC);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        });
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MedicineFirstFill_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

std::vector<ZZBKItemModel> entries(int count) {
    std::vector<ZZBKItemModel> out;
    for (int i = 0; i < count; ++i) out.push_back({"ZZ" + std::to_string(i), medicineName(i), initials(i), "q"});
    return out;
}

const std::optional<std::string>& jpOf(const ZZBKItemModel& m) { return m.JP; }
const std::optional<std::string>& nameOf(const ZZBKItemModel& m) { return m.MC; }

void BM_PinyinIndex_Project(benchmark::State& state) {
    const auto all = entries(int(state.range(0)));
    for (auto _ : state) {
        bench::measured([&] {
            const auto sections = PinyinSections::group(all, jpOf);
            const auto found = sections.search(all, "贝嗪", nameOf);
            benchmark::DoNotOptimize(found.data());
        });
    }
}
BENCHMARK(BM_PinyinIndex_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PinyinIndex_Floor(benchmark::State& state) {
    const auto all = entries(int(state.range(0)));
    for (auto _ : state) {
        bench::measured([&] {
            std::array<std::vector<std::uint32_t>, 27> sections;
            for (std::uint32_t i = 0; i < all.size(); ++i) {
                const std::optional<std::string>& jp = all[i].JP;
                const char c = jp && !jp->empty() ? (*jp)[0] : '\0';
                sections[c >= 'A' && c <= 'Z' ? std::size_t(c - 'A') : 26].push_back(i);
            }
            std::vector<std::uint32_t> found;
            for (const auto& section : sections)
                for (std::uint32_t i : section)
                    if (all[i].MC->find("贝嗪") != std::string::npos) found.push_back(i);
            benchmark::DoNotOptimize(found.data());
        });
    }
}
BENCHMARK(BM_PinyinIndex_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PinyinIndexBare_Project(benchmark::State& state) { BM_PinyinIndex_Project(state); }
BENCHMARK(BM_PinyinIndexBare_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PinyinIndexBare_Floor(benchmark::State& state) {
    const auto all = entries(int(state.range(0)));
    for (auto _ : state) {
        bench::measured([&] {
            std::size_t found = 0;
            for (const auto& e : all) found += e.MC->find("贝嗪") != std::string::npos;
            benchmark::DoNotOptimize(found);
        });
    }
}
BENCHMARK(BM_PinyinIndexBare_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
