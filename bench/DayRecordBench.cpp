// The diet home's day meal record with 100 / 1,000 / 10,000 foods recorded on the day, in
// records of ten foods whose meal codes take turns, against its floor.
// - DayRecord: the record page (FootRecordView) loading the day and then loading it again, as
//   it does each time the home comes back into view: each GetSYJLList reply arriving over a
//   loopback server, read, every food made a tile in its meal's strip (the tiles of the
//   earlier load taken away first) and the page laid out. Against the least a day record
//   must do for the same result, twice: the same reply fetched over the same server with
//   plain libcurl, expat building a minimal tree of it (ExpatPass.h), each food element
//   moved into its meal's list by the record's meal code, and the tiles in view of each
//   strip made into the same tiles and laid out.
// The reply is written before the clock from the demo's foods (the reply catalogue's).
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/DietFoods.h"
#include "bench/LoopbackPages.h"
#include "diet/DietTiles.h"
#include "diet/FootRecordView.h"

namespace {

constexpr int kFoodsPerRecord = 10;

bench::LoopbackPages& setting() {
    static bench::LoopbackPages s("day-record");
    return s;
}

// The day's reply with `foods` foods (one reply, served for every load).
std::shared_ptr<const std::vector<std::string>> dayReply(int foods) {
    static std::map<int, std::shared_ptr<const std::vector<std::string>>> made;
    auto& reply = made[foods];
    if (reply) return reply;
    static const std::vector<bench::DemoFood> all = bench::demoFoods();
    std::string records;
    for (int first = 0; first < foods; first += kFoodsPerRecord) {
        std::string meal;
        for (int i = first; i < first + kFoodsPerRecord && i < foods; ++i)
            meal += bench::foodRecord(all[std::size_t(i) % all.size()], "SP" + std::to_string(i));
        records += "<YYCF_SYJL><CB>" + std::to_string(first / kFoodsPerRecord % 4 + 1) + "</CB><SWXXList>" + meal +
                   "</SWXXList></YYCF_SYJL>";
    }
    return reply = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{bench::operatorReply(
               "GetSYJLList", "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><SYJLList>" +
                                  records + "</SYJLList>")});
}

void BM_DayRecord_Project(benchmark::State& state) {
    auto& s = setting();
    const int foods = int(state.range(0));
    const auto reply = dayReply(foods);
    for (auto _ : state) {
        state.PauseTiming();
        s.serve("GetSYJLList", reply);
        state.ResumeTiming();
        auto page = std::make_shared<FootRecordView>();
        page->setFrame(pf::Rect(0, 0, bench::kPageWidth, bench::kPageHeight));
        bench::measured([&] {
            // Held, so that no new tile can take its place in memory.
            std::shared_ptr<pf::View> before;
            for (int load = 0; load < 2; ++load) {
                page->refreshFootRecord();
                // The load has come when the breakfast strip holds new tiles.
                bench::LoopbackPages::waitFor([&] {
                    const auto& tiles = page->strip(1)->container()->subviews();
                    return !tiles.empty() && tiles.front() != before;
                });
                page->layoutIfNeeded();
                before = page->strip(1)->container()->subviews().front();
            }
        });
        if (page->eatmealRecordArray().size() != std::size_t((foods + kFoodsPerRecord - 1) / kFoodsPerRecord)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * foods);
}

void BM_DayRecord_Floor(benchmark::State& state) {
    auto& s = setting();
    const int foods = int(state.range(0));
    const auto reply = dayReply(foods);
    // The tiles a strip shows without scrolling.
    const double strip = bench::kPageWidth - FootRecordView::kBadgeWidth;
    const auto inView = std::size_t((strip - FootScrollView::kLead) / FootScrollView::kTileWidth) + 1;
    for (auto _ : state) {
        state.PauseTiming();
        s.serve("GetSYJLList", reply);
        state.ResumeTiming();
        std::array<std::vector<bench::XmlNode>, 4> meals;
        std::vector<std::shared_ptr<FootView>> tiles;
        bench::measured([&] {
            for (int load = 0; load < 2; ++load) {
                for (auto& meal : meals) meal.clear();
                tiles.clear();
                bench::XmlNode reply = bench::expatTree(s.fetch("GetSYJLList"));
                bench::XmlNode* list = bench::findElement(reply, "SYJLList");
                if (!list) std::abort();
                for (bench::XmlNode& record : list->children) {
                    std::size_t meal = 4;
                    bench::XmlNode* foodsOf = nullptr;
                    for (bench::XmlNode& field : record.children) {
                        if (field.name == "CB" && field.text.size() == 1 && field.text[0] >= '1' && field.text[0] <= '4')
                            meal = std::size_t(field.text[0] - '1');
                        else if (field.name == "SWXXList")
                            foodsOf = &field;
                    }
                    if (meal == 4 || !foodsOf) continue;
                    for (bench::XmlNode& food : foodsOf->children) meals[meal].push_back(std::move(food));
                }
                for (const auto& meal : meals) {
                    for (std::size_t i = 0; i < meal.size() && i < inView; ++i) {
                        const pf::Value fields = bench::fieldsOf(meal[i]);
                        auto tile = std::make_shared<FootView>();
                        tile->setText(fields.text("MC").value_or(""));
                        tile->setMC(fields.text("MC").value_or(""));
                        tile->setSWBH(fields.text("SWBH").value_or(""));
                        tile->setFLDH(fields.text("FLDH").value_or(""));
                        tile->setFrame(pf::Rect(FootScrollView::kLead + double(i) * FootScrollView::kTileWidth, 0,
                                                FootScrollView::kTileWidth, FootRecordView::kRowHeight));
                        tile->layoutIfNeeded();
                        tiles.push_back(std::move(tile));
                    }
                }
            }
        });
        std::size_t kept = 0;
        for (const auto& meal : meals) kept += meal.size();
        if (kept != std::size_t(foods) || tiles.empty()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * foods);
}

}  // namespace

BENCHMARK(BM_DayRecord_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayRecord_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
