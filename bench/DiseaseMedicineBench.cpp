// The disease and medicine encyclopedias on the phone.
//
// BM_DiseaseBrowser_Project: the disease browser built from 100 / 1,000 / 10,000 stored diseases in 30
// categories: both lists read from the entry store, the category groups and the A-Z
// sections made, and both tables reloaded and laid out (the category page folded under its
// 30 headers, the index page with its visible rows). BM_DiseaseBrowser_Floor: the same
// rows read from the same SQLite file by two plain selects into strings.
//
// BM_MedicineList_Project: a sub-category's medicine list paged to 1,000 products: 50
// GetYPXXList replies of 20 read into product records, appended as rows of the table and the
// table laid out with its visible rows filled (picture placeholder, name, maker, badges).
// BM_MedicineList_Floor: an expat pass over the same 50 replies.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/EncyclopediaNames.h"
#include "bench/ListReplies.h"
#include "bench/ExpatPass.h"
#include "encyclopedia/browse/JBBKViewController.h"
#include "encyclopedia/browse/PinyinSections.h"
#include "encyclopedia/browse/YPBKFLTableViewCell.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

// Both the stored categories and the row checks of the two disease benchmarks use this count.
constexpr int kCategories = 30;
namespace names = bench::encyclopedia;

// The folder is made on the first call and kept in a static, so the two disease benchmarks share
// it. storeDiseases empties it before each fill.
const std::filesystem::path& benchRoot() {
    static const bench::ScopedFolder root(bench::memoryFolder("disease-medicine"));
    return root.path();
}

// A fresh home whose entry store holds `count` diseases in 30 categories.
void storeDiseases(int count) {
    // Shared state is reset and the folder emptied before the home is pointed at it. The databases
    // are first asked for after that, so the inserts below start from an empty store.
    pf::TestResets::runAll();
    std::filesystem::remove_all(benchRoot());
    std::filesystem::create_directories(benchRoot());
    pf::AppHome::setRoot(benchRoot());
    pf::Log::setQuiet(true);
    std::vector<JBBKItemModel> diseases;
    for (int i = 0; i < count; ++i) {
        // Initials cycle through the letters: disease 30 gets "EB" (30 % 26 = 4, 30 / 26 = 1). One
        // in nine, such as disease 4, gets "1", so the grouping also meets entries that start with
        // no letter.
        std::string jp = i % 9 == 4 ? "1" : std::string(1, char('A' + i % 26)) + char('A' + (i / 26) % 26);
        // Numbering from 100000 keeps the numbers equally long up to the largest run. Categories
        // are dealt in turn: with 100 diseases, the first ten categories get four and the other
        // twenty get three.
        diseases.push_back({"JB" + std::to_string(100000 + i), names::numbered(names::diseases(), i), jp, "jibing" + std::to_string(i),
                            "FL" + std::to_string(i % kCategories)});
    }
    std::vector<JBBKFLItemModel> categories;
    for (int c = 0; c < kCategories; ++c)
        categories.push_back({"FL" + std::to_string(c), names::numbered(names::diseaseCategories(), c), "http://example.invalid/" + std::to_string(c)});
    // The categories are inserted only if the diseases went in. A failure of either stops the
    // program, since timings over a partly filled store would mean nothing.
    if (!JBBKDataBase::sharedInstance().useTransactionInsertJBBKListWithArray(diseases) ||
        !JBBKFLDataBase::sharedInstance().insertJBBKFLListWithArray(categories))
        std::abort();
}

// Returns a reference into the record, so grouping reads the initials without copying the string.
const std::optional<std::string>& diseaseJP(const JBBKItemModel& m) { return m.JP; }

// The two pages' tables as the browser answers them: folded category headers, index rows.
struct BrowserPages : pf::TableViewDataSource, pf::TableViewDelegate {
    JBBKViewController::Groups groups;
    // The sections hold positions in this list, not records. Replacing or reordering it calls for
    // grouping again before the index table is next laid out.
    std::vector<JBBKItemModel> diseases;
    PinyinSections sections;
    // Tells the two tables apart in the callbacks below. It must be set before either table asks
    // for anything, because while it is null both are answered as the index.
    pf::TableView* categoryTable = nullptr;

    int numberOfSections(pf::TableView& tv) override {
        return &tv == categoryTable ? int(groups.titles.size()) : int(sections.sections().size());
    }
    int numberOfRows(pf::TableView& tv, int section) override {
        // Zero rows is what folds a category. It also means cellForRow has only index rows to
        // serve.
        return &tv == categoryTable ? 0 : int(sections.sections()[std::size_t(section)].size());
    }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override {
        auto cell = tv.dequeueReusableCellWithIdentifier("entry");
        if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, "entry");
        // Two steps lead to the record: section and row give a position, and the position gives
        // the disease.
        const auto entry = sections.sections()[std::size_t(path.section)][std::size_t(path.row)];
        cell->textLabel()->setText(diseases[entry].JBMC.value_or(""));
        return cell;
    }
    std::optional<std::string> titleForHeader(pf::TableView& tv, int section) override {
        // The category table gets its header from viewForHeader instead. The index table does the
        // opposite, with a title here and no view there.
        if (&tv == categoryTable) return std::nullopt;
        return sections.titles()[std::size_t(section)];
    }
    std::shared_ptr<pf::View> viewForHeader(pf::TableView& tv, int section) override {
        if (&tv != categoryTable) return nullptr;
        auto header = std::make_shared<pf::View>(pf::Rect(0, 0, 320, 45));
        auto name = std::make_shared<pf::Label>(pf::Rect(10, 0, 250, 45));
        name->setText(groups.titles[std::size_t(section)].JBFLMC.value_or(""));
        header->addSubview(name);
        return header;
    }
    // The 45 matches the header view built above. Thirty such headers come to 1,350 points, about
    // three times the table's height of 458.
    double heightForHeader(pf::TableView& tv, int) override { return &tv == categoryTable ? 45 : 25; }
};

void BM_DiseaseBrowser_Project(benchmark::State& state) {
    const int count = int(state.range(0));
    storeDiseases(count);
    for (auto _ : state) {
        BrowserPages pages;
        // The tables are declared after the pages they point to, so they are destroyed first and
        // never outlive their data source.
        pf::TableView categories(pf::Rect(0, 0, 320, 458)), index(pf::Rect(320, 0, 320, 458));
        pages.categoryTable = &categories;
        for (pf::TableView* t : {&categories, &index}) {
            t->setDataSource(&pages);
            t->setDelegate(&pages);
        }
        bench::measured([&] {
            pages.diseases = JBBKDataBase::sharedInstance().getJBBKList();
            const auto groups = JBBKFLDataBase::sharedInstance().getJBBKFLList();
            // Grouping needs both lists, so it follows the two reads. It must also come before the
            // reload, which takes the section count from the groups.
            pages.groups = JBBKViewController::compositorFL(pages.diseases, groups);
            categories.reloadData();
            categories.layoutIfNeeded();
            // The sections may be made this late because the category table, already laid out,
            // never looks at them. The index table does, so its reload has to wait for this line.
            pages.sections = PinyinSections::group(pages.diseases, diseaseJP);
            index.reloadData();
            index.layoutIfNeeded();
        });
        if (pages.diseases.size() != std::size_t(count) || pages.groups.titles.size() != std::size_t(kCategories))
            state.SkipWithError("the browser lost rows");
    }
}
BENCHMARK(BM_DiseaseBrowser_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DiseaseBrowser_Floor(benchmark::State& state) {
    const int count = int(state.range(0));
    storeDiseases(count);
    // The store is filled through the app's own classes and then read over a separate connection,
    // so the floor works on the same rows as the project run.
    const auto file = pf::AppHome::documents() / "baike_database.db";
    sqlite3* db = nullptr;
    // Opening read-only does not create a missing file, so a wrong path stops here instead of
    // timing an empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
    for (auto _ : state) {
        std::size_t rows = 0;
        bench::measured([&] {
            for (const char* sql : {"select JBBH, JBMC, JP, QP, JBFLBH from JBBK_TABLE",
                                    "select JBFLBH, JBFLMC, TPLJ from JBBKFL_TABLE"}) {
                sqlite3_stmt* select = nullptr;
                sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
                std::vector<std::vector<std::string>> out;
                while (sqlite3_step(select) == SQLITE_ROW) {
                    std::vector<std::string> row;
                    for (int c = 0; c < sqlite3_column_count(select); ++c) {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
                        // SQLite returns a null pointer for a NULL column, which a string cannot
                        // be built from, so it becomes "". The text is copied because SQLite's
                        // pointer is only good until the next step.
                        row.emplace_back(text ? text : "");
                    }
                    out.push_back(std::move(row));
                }
                sqlite3_finalize(select);
                rows += out.size();
                benchmark::DoNotOptimize(out.data());
            }
        });
        // Both selects count towards the total: 1,000 diseases give 1,030 rows.
        if (rows != std::size_t(count + kCategories)) state.SkipWithError("the floor lost rows");
    }
    sqlite3_close(db);
}
BENCHMARK(BM_DiseaseBrowser_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr int kPages = 50, kPageSize = 20;

const std::vector<std::string>& productReplies() {
    // Built once on first use and shared, so the project and floor runs read identical bytes.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (int page = 0; page < kPages; ++page) {
            std::string s;
            for (int i = 0; i < kPageSize; ++i) {
                // The running number sets the fields. Page 2, item 5 gives n = 45: number
                // YP10045-1, OTC 1, SFJY 1 (divisible by 3), XY 0 (divisible by 5) and YB 1 (45 %
                // 4 = 1). The flags thus vary from row to row.
                const int n = page * kPageSize + i;
                s += "<BK_YPXXInfo><YPBH>YP" + std::to_string(10000 + n) + "-1</YPBH><YPMC>" + names::numbered(names::medicines(), n) +
                     "</YPMC><GSMC>" + names::nth(names::makers(), n) + "</GSMC><OTC>" + std::to_string(n % 2) + "</OTC><SFJY>" +
                     std::to_string(n % 3 == 0) + "</SFJY><XY>" + std::to_string(n % 5 != 0) + "</XY><YB>" +
                     std::to_string(n % 4 == 1) + "</YB></BK_YPXXInfo>";
            }
            out.push_back(bench::encyclopediaListPage("GetYPXXList", "YPXXInfoList", s));
        }
        return out;
    }();
    return all;
}

// The product list's rows as the medicine list keeps and shows them.
struct ProductRows : pf::TableViewDataSource, pf::TableViewDelegate {
    // Appending to a deque leaves the records already held where they are, so later pages do not
    // move earlier ones.
    std::deque<YPBKProductModel> rows;
    int numberOfRows(pf::TableView&, int) override { return int(rows.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        // The cast gives null both when there is no cell to reuse and when the cell is of another
        // type. Either way a new one is made.
        auto cell = std::dynamic_pointer_cast<YPBKFLTableViewCell>(table.dequeueReusableCellWithIdentifier("cell_id"));
        if (!cell) cell = std::make_shared<YPBKFLTableViewCell>("cell_id");
        cell->setModel(rows[std::size_t(path.row)]);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return YPBKFLTableViewCell::kRowHeight; }
};

void BM_MedicineList_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    std::vector<pf::Bytes> replies;
    // The replies are turned into bytes here, ahead of the loop, so that the conversion is not
    // measured.
    for (const std::string& r : productReplies()) replies.emplace_back(r.begin(), r.end());
    for (auto _ : state) {
        ProductRows list;
        pf::TableView table(pf::Rect(0, 0, 320, 504));
        table.setDataSource(&list);
        table.setDelegate(&list);
        bench::measured([&] {
            for (const pf::Bytes& reply : replies) {
                // Moves the page's records out of the temporary result instead of copying them.
                auto page = std::move(*BaiKeCacheTool::readProductPage(reply, "GetYPXXList").value());
                std::vector<pf::IndexPath> added;
                // The paths are worked out while the list still has its old size: the third page
                // finds 40 rows and gets rows 40 to 59. Appending first would shift them by a
                // page.
                for (std::size_t i = 0; i < page.size(); ++i) added.push_back({0, int(list.rows.size() + i)});
                list.rows.insert(list.rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
                // The list already holds the new rows at this point, so numberOfRows agrees with
                // the insertion the table is told about.
                table.insertRowsAtIndexPaths(added, pf::TableViewRowAnimation::None);
                // Laying out inside the loop charges the run for 50 layouts, one for each page
                // that arrives, not a single one at the end.
                table.layoutIfNeeded();
            }
        });
        if (list.rows.size() != std::size_t(kPages * kPageSize)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kPages * kPageSize);
}
// The work is fixed by kPages * kPageSize, which is 1,000. The argument only labels the run, so
// change them together.
BENCHMARK(BM_MedicineList_Project)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MedicineList_Floor(benchmark::State& state) {
    const auto& replies = productReplies();
    for (auto _ : state) {
        bench::measured([&] {
            for (const std::string& reply : replies) bench::expatPass(reply);
        });
    }
    // Counts the same 1,000 products as the project run, which makes the two item rates
    // comparable.
    state.SetItemsProcessed(state.iterations() * kPages * kPageSize);
}
BENCHMARK(BM_MedicineList_Floor)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
