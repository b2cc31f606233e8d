// The disease encyclopedia's server search on the phone.
//
// BM_ServerSearch_Project: a search paged to 1,000 hits: 50 GetJBJGList replies of 20 read
// into hits, each page's hits appended as rows of the table with its pull-up footer, the
// footer cycled (loading, then back at rest) and the table laid out with its visible rows
// filled. BM_ServerSearch_Floor: an expat pass over the same 50 replies. The hits are the
// demo encyclopedia's diseases (the reply catalogue's), numbered.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/EncyclopediaNames.h"
#include "bench/ListReplies.h"
#include "bench/ExpatPass.h"
#include "encyclopedia/browse/BaiKeSearchViewController.h"
#include "platform/core/Log.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/components/RefreshFooter.h"

namespace {

constexpr int kSearchPages = 50, kSearchPageSize = 20;

const std::vector<std::string>& searchReplies() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (int page = 0; page < kSearchPages; ++page) {
            std::string s;
            for (int i = 0; i < kSearchPageSize; ++i) {
                const int n = page * kSearchPageSize + i;
                const std::string name = bench::encyclopedia::numbered(bench::encyclopedia::diseases(), n);
                s += "<BK_JBJG><JBJGLB>" + std::string(n % 7 == 0 ? "1" : "2") + "</JBJGLB><JBJGBH>JB" +
                     std::to_string(100000 + n) + "</JBJGBH><JBJGMC>" + name + "</JBJGMC></BK_JBJG>";
            }
            out.push_back(bench::encyclopediaListPage("GetJBJGList", "JBJGList", s));
        }
        return out;
    }();
    return all;
}

// The hits as the search keeps and shows them.
struct SearchRows : pf::TableViewDataSource, pf::TableViewDelegate {
    std::deque<BaiKeSearchHit> hits;
    int numberOfRows(pf::TableView&, int) override { return int(hits.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("BaiKeSearchHitCell");
        if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, "BaiKeSearchHitCell");
        cell->textLabel()->setText(hits[std::size_t(path.row)].name.value_or(""));
        return cell;
    }
};

void BM_ServerSearch_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    std::vector<pf::Bytes> replies;
    for (const std::string& r : searchReplies()) replies.emplace_back(r.begin(), r.end());
    for (auto _ : state) {
        SearchRows list;
        pf::TableView table(pf::Rect(0, 0, 320, 504));
        table.setDataSource(&list);
        table.setDelegate(&list);
        auto footer = pf::RefreshFooter::footerWithRefreshingBlock([] {});
        table.setRefreshFooter(footer);
        bench::measured([&] {
            for (const pf::Bytes& reply : replies) {
                footer->beginRefreshing();
                auto read = BaiKeNetworkService::readSearchHits(reply, BaiKeNetworkService::kDiseaseSearch);
                std::vector<BaiKeSearchHit> page = read.value() ? std::move(*read.value()) : std::vector<BaiKeSearchHit>{};
                if (list.hits.empty()) {  // the first page: the table reloads
                    list.hits.assign(std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
                    table.reloadData();
                    footer->endRefreshing();
                    table.layoutIfNeeded();
                    continue;
                }
                std::vector<pf::IndexPath> added;
                for (std::size_t i = 0; i < page.size(); ++i) added.push_back({0, int(list.hits.size() + i)});
                list.hits.insert(list.hits.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
                table.insertRowsAtIndexPaths(added, pf::TableViewRowAnimation::None);
                footer->endRefreshing();
                table.layoutIfNeeded();
            }
        });
        if (list.hits.size() != std::size_t(kSearchPages * kSearchPageSize)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kSearchPages * kSearchPageSize);
}
BENCHMARK(BM_ServerSearch_Project)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ServerSearch_Floor(benchmark::State& state) {
    const auto& replies = searchReplies();
    for (auto _ : state) {
        bench::measured([&] {
            for (const std::string& reply : replies) bench::expatPass(reply);
        });
    }
    state.SetItemsProcessed(state.iterations() * kSearchPages * kSearchPageSize);
}
BENCHMARK(BM_ServerSearch_Floor)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
