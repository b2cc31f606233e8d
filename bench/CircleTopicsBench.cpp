// A circle's three topic lists paged in: 100 / 1,000 / 10,000 topics as URL-encoded GB 18030
// replies of 20, the pages taking turns between 全部, 最热 and 新鲜, the way the pull-ups bring
// them. BM_CircleTopics_Project reads each reply (CommunityNetWork::readReply, URL-decoded),
// appends its topics to its list (community_calls::readCirclePage) and shows
// them in that list's table of the real rows (its first page reloading it, each later one
// inserted below); BM_CircleTopics_Floor does the least a list must do for
// the same result: the same decoding and parsing of each reply, each post made a record, and
// the rows in view after each list's first page made into the same rows and laid out.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "community/circles/CommunityCircleTableViewCell.h"
#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/CommunityCalls.h"
#include "community/circles/CommunityNetWork.h"
#include "foundation/NSString_time.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/TableView.h"
#include "tools/CircleDemoReplies.h"

namespace {

constexpr int kLists = 3;
constexpr int kPerPage = 20;
constexpr double kListWidth = 320, kListHeight = 394;

// Reply i belongs to list i % 3. The topics are those the demo serves for 糖友交流圈's 全部
// list, repeated and numbered up to the size.
std::vector<pf::Bytes> circleReplies(int topics) {
    const std::string page = circle_demo::topicPage("http://127.0.0.1/", "2", 1, 1, 100);
    const pf::Value served = CommunityNetWork::readReply(pf::Bytes(page.begin(), page.end()));
    const pf::Array* demo = served.get("data") ? CommunityNetWork::listOf(*served.get("data"), "posts") : nullptr;
    if (!demo || demo->empty()) std::abort();
    std::vector<pf::Bytes> replies;
    for (int p = 0; p < topics / kPerPage; ++p) {
        pf::Array posts;
        for (int i = 0; i < kPerPage; ++i) {
            const int n = p * kPerPage + i;
            pf::Value post = (*demo)[std::size_t(n) % demo->size()];
            post.dict()->set("id", pf::Value(std::to_string(2000 + n)));
            posts.push_back(std::move(post));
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
    const auto replies = circleReplies(int(state.range(0)));
    std::int64_t bytes = 0;
    for (const auto& r : replies) bytes += std::int64_t(r.size());
    for (auto _ : state) {
        std::array<CircleList, kLists> lists;
        std::array<std::shared_ptr<pf::TableView>, kLists> tables;
        for (int i = 0; i < kLists; ++i) {
            tables[std::size_t(i)] = std::make_shared<pf::TableView>(pf::Rect(0, 0, kListWidth, kListHeight));
            tables[std::size_t(i)]->registerClass<CommunityCircleTableViewCell>(CommunityCircleTableViewCell::kReuseIdentifier);
            tables[std::size_t(i)]->setDataSource(&lists[std::size_t(i)]);
            tables[std::size_t(i)]->setDelegate(&lists[std::size_t(i)]);
        }
        bench::measured([&] {
            for (std::size_t p = 0; p < replies.size(); ++p) {
                const pf::Value reply = CommunityNetWork::readReply(replies[p], CommunityNetWork::ReplyText::Gb18030UrlDecoded);
                // As the page shows a page: a list's first reloads its table, a later one goes
                // in below the topics shown.
                CircleList& list = lists[p % kLists];
                const std::size_t before = list.records.size();
                const auto page = community_calls::readCirclePage(reply, "2");
                list.records.insert(list.records.end(), page.value()->topics.begin(), page.value()->topics.end());
                pf::showRowsAddedBelow(*tables[p % kLists], 0, before, list.records.size());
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
    const auto replies = circleReplies(int(state.range(0)));
    std::int64_t bytes = 0;
    for (const auto& r : replies) bytes += std::int64_t(r.size());
    for (auto _ : state) {
        std::array<std::vector<std::shared_ptr<CommunityArticleModel>>, kLists> records;
        std::vector<std::shared_ptr<CommunityCircleTableViewCell>> inView;
        bench::measured([&] {
            for (std::size_t p = 0; p < replies.size(); ++p) {
                auto text = pf::Gb18030::decode(replies[p]);
                auto decoded = text ? NSString_time::URLDecoding(*text) : std::nullopt;
                auto parsed = decoded ? pf::Json::parse(*decoded) : std::nullopt;
                const pf::Value* posts = parsed ? parsed->get("data") : nullptr;
                posts = posts ? posts->get("posts") : nullptr;
                if (!posts || !posts->array()) std::abort();
                auto& list = records[p % kLists];
                for (const pf::Value& entry : *posts->array())
                    list.push_back(std::make_shared<CommunityArticleModel>(CommunityArticleModel::fromCircleEntry(entry, "2")));
                if (p >= kLists) continue;
                // A list's first page fills the rows in view; later pages add rows below them.
                double top = 0;
                for (std::size_t row = 0; row < list.size() && top < kListHeight; ++row) {
                    auto cell = std::make_shared<CommunityCircleTableViewCell>(
                        pf::TableViewCellStyle::Default, CommunityCircleTableViewCell::kReuseIdentifier);
                    cell->loadDataWithModel(*list[row]);
                    cell->setFrame(pf::Rect(0, top, kListWidth, CommunityCircleViewController::kRowHeight));
                    cell->layoutIfNeeded();
                    top += CommunityCircleViewController::kRowHeight;
                    inView.push_back(std::move(cell));
                }
            }
        });
        if (records[0].size() + records[1].size() + records[2].size() != std::size_t(state.range(0))) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

}  // namespace

BENCHMARK(BM_CircleTopics_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleTopics_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
