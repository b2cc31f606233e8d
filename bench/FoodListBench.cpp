// The catalogue's food list paged in: 100 / 1,000 / 10,000 foods arriving as GetSWXXList
// replies of ten, against its floor.
// - FoodList: each reply walked down to its YYCF_SWXX records (DietReply::records), the
//   records appended to the list and shown in the table, laid out with its visible food
//   rows filled, as the catalogue does for every page that arrives. Against the least a
//   list must do for the same result: the same XML-to-dictionary read of each reply, its
//   records found and moved into the list, each new row's top measured once, and the rows
//   in view after the first page made into the same cells with their name and efficacy
//   (without its "<br>" marks) and laid out (later pages add rows below the view, which fill
//   nothing).
// The replies are written before the clock from the demo's food materials (the reply
// catalogue's).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/DietFoods.h"
#include "bench/ListReplies.h"
#include "diet/DietCells.h"
#include "diet/DietReply.h"
#include "platform/core/Log.h"
#include "platform/core/XmlDictionary.h"
#include "platform/ui/TableView.h"

namespace {

constexpr int kPageSize = 10;
constexpr double kListWidth = 260, kListHeight = 299, kRowHeight = 50;

const std::vector<pf::Bytes>& replies(int foods) {
    static std::map<int, std::vector<pf::Bytes>> made;
    auto& out = made[foods];
    if (!out.empty()) return out;
    static const std::vector<bench::DemoFood> materials = bench::demoFoods("2");
    for (int page = 0; page < foods / kPageSize; ++page) {
        std::string rows;
        for (int i = page * kPageSize; i < (page + 1) * kPageSize; ++i)
            rows += bench::foodRecord(materials[std::size_t(i) % materials.size()], "SC" + std::to_string(i + 1));
        out.push_back(bench::soapListPage("GetSWXXList", "SWXXList", rows));
    }
    return out;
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
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
};

void BM_FoodList_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const int foods = int(state.range(0));
    const auto& data = replies(foods);
    for (auto _ : state) {
        FoodRows list;
        pf::TableView table(pf::Rect(0, 0, kListWidth, kListHeight));
        table.registerClass<SWTableViewCell>("SCRIGHT_CELL");
        table.setDataSource(&list);
        table.setDelegate(&list);
        bench::measured([&] {
            for (const pf::Bytes& reply : data) {
                auto records = diet::DietReply::records(reply, "GetSWXXList", "SWXXList", "YYCF_SWXX");
                if (list.foods.empty()) {
                    list.foods = std::move(records);
                    table.reloadData();
                } else {
                    std::vector<pf::IndexPath> added;
                    added.reserve(records.size());
                    for (auto& r : records) {
                        added.push_back(pf::IndexPath{0, int(list.foods.size())});
                        list.foods.push_back(std::move(r));
                    }
                    table.insertRowsAtIndexPaths(added, pf::TableViewRowAnimation::None);
                }
                table.layoutIfNeeded();
            }
        });
        if (list.foods.size() != std::size_t(foods) || table.visibleCells().empty()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * foods);
}

// The value under the first key of that name, depth first.
pf::Value* findKey(pf::Value& value, std::string_view key) {
    pf::Dict* fields = value.dict();
    if (!fields) return nullptr;
    if (pf::Value* found = fields->find(key)) return found;
    for (auto& [name, child] : *fields)
        if (pf::Value* found = findKey(child, key)) return found;
    return nullptr;
}

void BM_FoodList_Floor(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const int foods = int(state.range(0));
    const auto& data = replies(foods);
    for (auto _ : state) {
        pf::Array list;
        std::vector<double> tops;
        std::vector<std::shared_ptr<SWTableViewCell>> inView;
        bench::measured([&] {
            for (const pf::Bytes& reply : data) {
                auto document = pf::XmlDictionary::dictionaryFromXml(reply);
                if (!document) std::abort();
                pf::Value* held = findKey(*document, "SWXXList");
                pf::Value* records = held ? findKey(*held, "YYCF_SWXX") : nullptr;
                if (!records || !records->array()) std::abort();
                const bool first = list.empty();
                for (pf::Value& record : *records->array()) {
                    tops.push_back(double(list.size()) * kRowHeight);
                    list.push_back(std::move(record));
                }
                if (!first) continue;
                for (std::size_t row = 0; row < list.size() && tops[row] < kListHeight; ++row) {
                    auto cell = std::make_shared<SWTableViewCell>(pf::TableViewCellStyle::Default, "SCRIGHT_CELL");
                    cell->nameLabel()->setText(list[row].text("MC").value_or(""));
                    std::string efficacy = list[row].text("GX").value_or("");
                    for (auto at = efficacy.find("<br>"); at != std::string::npos; at = efficacy.find("<br>", at))
                        efficacy.erase(at, 4);
                    cell->detailLabel()->setText(efficacy);
                    cell->setFrame(pf::Rect(0, tops[row], kListWidth, kRowHeight));
                    cell->layoutIfNeeded();
                    inView.push_back(std::move(cell));
                }
            }
        });
        if (list.size() != std::size_t(foods) || inView.empty()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * foods);
}

}  // namespace

BENCHMARK(BM_FoodList_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoodList_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
