// The search results paged in: 1,000 foods arriving as 100 GetSWXXListByGJZ replies of ten,
// against its floor.
// - SearchResults: each reply walked down to its YYCF_SWXX records, the records appended to
//   the rows, inserted at the list's end and laid out with its visible SearchResultTableViewCells
//   filled (name, efficacy text with its markers as blanks, rows grey and white in turn),
//   as the results screen does for every page a pull-up brings; against the
//   XML-to-dictionary parser reading the same replies and nothing more.
// The replies are written before the clock from the demo's foods (the reply catalogue's).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/DietFoods.h"
#include "bench/ListReplies.h"
#include "diet/DietCells.h"
#include "diet/DietReply.h"
#include "diet/RecipesSearchResultViewController.h"
#include "platform/core/Log.h"
#include "platform/ui/TableView.h"

namespace {

constexpr int kPages = 100;

const std::vector<pf::Bytes>& replies() {
    static const std::vector<pf::Bytes> all = [] {
        std::vector<pf::Bytes> out;
        static const std::vector<bench::DemoFood> foods = bench::demoFoods();
        for (int page = 0; page < kPages; ++page) {
            std::string rows;
            for (int i = page * 10; i < (page + 1) * 10; ++i)
                rows += bench::foodRecord(foods[std::size_t(i) % foods.size()], "SP" + std::to_string(i + 1));
            out.push_back(bench::soapListPage("GetSWXXListByGJZ", "SWXXList", rows));
        }
        return out;
    }();
    return all;
}

// The results list's rows as the results screen keeps and shows them.
struct ResultRows : pf::TableViewDataSource, pf::TableViewDelegate {
    pf::Array foods;
    int numberOfRows(pf::TableView&, int) override { return int(foods.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier(RecipesSearchResultViewController::kCellIdentifier, path);
        static_cast<SearchResultTableViewCell*>(cell.get())->loadDataToCellWithDict(KeyValueFiller::fill<diet::Food>(foods[std::size_t(path.row)]));
        const pf::Color back =
            path.row % 2 == 0 ? RecipesSearchResultViewController::kEvenRow : pf::Color::whiteColor();
        cell->setBackgroundColor(back);
        cell->contentView()->setBackgroundColor(back);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override {
        return RecipesSearchResultViewController::kRowHeight;
    }
};

void BM_SearchResults_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const auto& data = replies();
    for (auto _ : state) {
        ResultRows list;
        pf::TableView table(pf::Rect(0, 0, 320, 394));
        table.registerClass<SearchResultTableViewCell>(RecipesSearchResultViewController::kCellIdentifier);
        table.setDataSource(&list);
        table.setDelegate(&list);
        bench::measured([&] {
            for (const pf::Bytes& reply : data) {
                auto records = diet::DietReply::records(reply, "GetSWXXListByGJZ", "SWXXList", "YYCF_SWXX");
                std::vector<pf::IndexPath> added;
                for (auto& r : records) {
                    added.push_back(pf::IndexPath{0, int(list.foods.size())});
                    list.foods.push_back(std::move(r));
                }
                table.insertRowsAtIndexPaths(added, pf::TableViewRowAnimation::None);
                table.layoutIfNeeded();
            }
        });
        if (list.foods.size() != std::size_t(kPages) * 10) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kPages * 10);
}

void BM_SearchResults_Floor(benchmark::State& state) {
    bench::xmlDictionaryFloor(state, replies(), std::size_t(kPages) * 10);
}

}  // namespace

BENCHMARK(BM_SearchResults_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchResults_Floor)->Unit(benchmark::kMillisecond);
