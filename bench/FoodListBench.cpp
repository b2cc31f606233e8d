// The catalogue's food list paged in: 1,000 foods arriving as 100 GetSWXXList replies of
// ten, against its floor.
// - FoodList: each reply walked down to its YYCF_SWXX records (DietReply::records), the
//   records appended to the list and the table reloaded and laid out with its visible food
//   rows filled, as the catalogue does for every page that arrives; against the
//   XML-to-dictionary parser reading the same replies and nothing more.
// The replies are written before the clock.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "diet/DietCells.h"
#include "diet/DietReply.h"
#include "platform/core/Log.h"
#include "platform/ui/TableView.h"

namespace {

constexpr int kPages = 100;

const std::vector<pf::Bytes>& replies() {
    static const std::vector<pf::Bytes> all = [] {
        std::vector<pf::Bytes> out;
        for (int page = 0; page < kPages; ++page) {
            std::string rows;
            for (int i = 0; i < 10; ++i) {
                const std::string n = std::to_string(page * 10 + i + 1);
                rows += "<YYCF_SWXX><SWBH>SC" + n + "</SWBH><MC>食材" + n +
                        "</MC><TBLJ></TBLJ><GX>生津止渴&lt;br&gt;健胃消食&lt;br&gt; 凉血平肝</GX><FLDH>2</FLDH></YYCF_SWXX>";
            }
            out.push_back(bench::soapListPage("GetSWXXList", "SWXXList", rows));
        }
        return out;
    }();
    return all;
}

// The food list's rows as the catalogue keeps and shows them.
struct FoodRows : pf::TableViewDataSource, pf::TableViewDelegate {
    pf::Array foods;
    int numberOfRows(pf::TableView&, int) override { return int(foods.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("SCRIGHT_CELL", path);
        auto* row = static_cast<SWTableViewCell*>(cell.get());
        const pf::Value& record = foods[std::size_t(path.row)];
        row->nameLabel()->setText(diet::DietReply::text(record, "MC"));
        row->detailLabel()->setText(diet::DietReply::withoutBr(diet::DietReply::text(record, "GX")));
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 50; }
};

void BM_FoodList_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const auto& data = replies();
    for (auto _ : state) {
        FoodRows list;
        pf::TableView table(pf::Rect(0, 0, 260, 299));
        table.registerClass<SWTableViewCell>("SCRIGHT_CELL");
        table.setDataSource(&list);
        table.setDelegate(&list);
        bench::measured([&] {
            for (const pf::Bytes& reply : data) {
                auto records = diet::DietReply::records(reply, "GetSWXXList", "SWXXList", "YYCF_SWXX");
                for (auto& r : records) list.foods.push_back(std::move(r));
                table.reloadData();
                table.layoutIfNeeded();
            }
        });
        if (list.foods.size() != std::size_t(kPages) * 10) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kPages * 10);
}

void BM_FoodList_Floor(benchmark::State& state) {
    bench::xmlDictionaryFloor(state, replies(), std::size_t(kPages) * 10);
}

}  // namespace

BENCHMARK(BM_FoodList_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoodList_Floor)->Unit(benchmark::kMillisecond);
