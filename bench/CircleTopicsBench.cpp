// A circle's three topic lists paged in: 1,200 topics as 60 URL-encoded GB 18030 replies of
// 20, twenty pages to each of 全部, 最热 and 新鲜, the way the pull-ups bring them.
// BM_CircleTopics_Project reads each reply (CommunityNetWork::readReply, URL-decoded),
// appends its topics to its list (CommunityCircleViewController::appendTopics) and reloads
// that list's table of the real rows; BM_CircleTopics_Floor is the plain decoding and parsing
// of the same replies.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "community/circles/CommunityCircleTableViewCell.h"
#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/CommunityNetWork.h"
#include "foundation/NSString_time.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/ui/TableView.h"

namespace {

constexpr int kLists = 3;
constexpr int kPagesPerList = 20;
constexpr int kPerPage = 20;

// Reply i belongs to list i % 3.
std::vector<pf::Bytes> circleReplies() {
    std::vector<pf::Bytes> replies;
    for (int p = 0; p < kLists * kPagesPerList; ++p) {
        pf::Array posts;
        for (int i = 0; i < kPerPage; ++i) {
            const int n = p * kPerPage + i;
            posts.push_back(pf::Value(pf::Dict{{"id", pf::Value(std::to_string(2000 + n))},
                                               {"userId", pf::Value(10377)},
                                               {"user", pf::Value("糖友老李")},
                                               {"isEssence", pf::Value(n % 5 == 0 ? "1" : "0")},
                                               {"isTop", pf::Value(n == 0 ? "1" : "0")},
                                               {"date", pf::Value("2016-03-01 09:30:00.0")},
                                               {"isFresh", pf::Value(n % 7 == 0 ? "1" : "0")},
                                               {"title", pf::Value("早餐怎么吃才能控糖？第" + std::to_string(n) + "帖")},
                                               {"number", pf::Value(n % 40)}}));
        }
        const pf::Value reply(pf::Dict{{"data", pf::Value(pf::Dict{{"number", pf::Value(15)},
                                                                   {"imageUrl", pf::Value("")},
                                                                   {"isAdd", pf::Value(1)},
                                                                   {"posts", pf::Value(std::move(posts))}})}});
        const std::string gb = *pf::Gb18030::encode(pf::Text::percentEscape(pf::Json::write(reply)));
        replies.emplace_back(gb.begin(), gb.end());
    }
    return replies;
}

// One list's table: the real rows over the records read so far.
class CircleList : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    int numberOfRows(pf::TableView&, int) override { return int(records.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier(CommunityCircleTableViewCell::kReuseIdentifier);
        static_cast<CommunityCircleTableViewCell&>(*cell).loadDataWithModel(*records[std::size_t(path.row)]);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return CommunityCircleViewController::kRowHeight; }
    std::vector<std::shared_ptr<CommunityArticleModel>> records;
};

void BM_CircleTopics_Project(benchmark::State& state) {
    const auto replies = circleReplies();
    std::int64_t bytes = 0;
    for (const auto& r : replies) bytes += std::int64_t(r.size());
    for (auto _ : state) {
        std::array<CircleList, kLists> lists;
        std::array<std::shared_ptr<pf::TableView>, kLists> tables;
        for (int i = 0; i < kLists; ++i) {
            tables[std::size_t(i)] = std::make_shared<pf::TableView>(pf::Rect(0, 0, 320, 394));
            tables[std::size_t(i)]->registerClass<CommunityCircleTableViewCell>(CommunityCircleTableViewCell::kReuseIdentifier);
            tables[std::size_t(i)]->setDataSource(&lists[std::size_t(i)]);
            tables[std::size_t(i)]->setDelegate(&lists[std::size_t(i)]);
        }
        bench::measured([&] {
            for (std::size_t p = 0; p < replies.size(); ++p) {
                const pf::Value reply = CommunityNetWork::readReply(replies[p], CommunityNetWork::ReplyText::Gb18030UrlDecoded);
                CircleList& list = lists[p % kLists];
                CommunityCircleViewController::appendTopics(*reply.get("data"), "2", list.records);
                tables[p % kLists]->reloadData();
                tables[p % kLists]->layoutIfNeeded();
            }
        });
        benchmark::DoNotOptimize(lists[0].records.size());
        for (int i = 0; i < kLists; ++i) {
            tables[std::size_t(i)]->setDataSource(nullptr);
            tables[std::size_t(i)]->setDelegate(nullptr);
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_CircleTopics_Floor(benchmark::State& state) {
    const auto replies = circleReplies();
    std::int64_t bytes = 0;
    for (const auto& r : replies) bytes += std::int64_t(r.size());
    for (auto _ : state) {
        bench::measured([&] {
            for (const pf::Bytes& reply : replies) {
                auto text = pf::Gb18030::decode(reply);
                auto decoded = NSString_time::URLDecoding(*text);
                benchmark::DoNotOptimize(pf::Json::parse(*decoded));
            }
        });
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

}  // namespace

BENCHMARK(BM_CircleTopics_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleTopics_Floor)->Unit(benchmark::kMillisecond);
