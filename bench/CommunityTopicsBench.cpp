// The community tab's topic list paged in: 100 / 1,000 / 10,000 topics as GB 18030 replies of
// 20, the way the tab's pull-ups bring them. BM_CommunityTopics_Project reads each reply into
// topic records and row heights (CommunityRootViewController::appendTopics) and shows them in
// a topic table of the real cards, the first page reloading it and each later one inserted
// below; BM_CommunityTopics_Floor does the least a
// list must do for the same result: the same Gb18030::decode and pf::Json::parse of each
// reply, each entry made a record with its row height, and the rows in view after the first
// page made into the same cards and laid out (later pages add rows below the view).
//
// TopicPictures: the same tab's topics, every one with a picture, whose pictures arrive
// one by one, each in a turn of the run loop of its own (as the downloads answer), and the
// list laid out once they are all in. BM_TopicPictures_Project fits each row to its
// picture as the tab does (CommunityRootViewController::fitPicture on the tab's topic list
// of the real cards, its pages taken before the clock); BM_TopicPictures_Floor receives the
// pictures the same way and does the fitting once per row into a list of heights, the rows
// in view then made into the same cards and laid out. The pictures' sizes are known: no
// picture is fetched or decoded on either side. Both sides' times are those of the work
// measured alone: the list the project's side builds for each run (its topics, its pages,
// its first layout) is no part of either's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "community/circles/CommunityCalls.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunityRootViewController.h"
#include "community/circles/CommunityTopicTableViewCell.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/TableView.h"
#include "tools/CommunityDemoReplies.h"

namespace {

constexpr int kPerPage = 20;
constexpr double kListWidth = 320, kListHeight = 480;

// The topics are those the demo serves on the tab, repeated and numbered up to the size. Its
// pictures' addresses are given without a host: a row shows the place of a topic's picture
// without fetching it.
std::vector<pf::Bytes> topicReplies(int topics) {
    const std::string page = community_demo::topicPage("", 1, 100);
    const pf::Value served = CommunityNetWork::readReply(pf::Bytes(page.begin(), page.end()));
    const pf::Array* demo = CommunityNetWork::listOf(served);
    if (!demo || demo->empty()) std::abort();
    std::vector<pf::Bytes> replies;
    for (int p = 0; p < topics / kPerPage; ++p) {
        pf::Array data;
        for (int i = 0; i < kPerPage; ++i) {
            const int n = p * kPerPage + i;
            pf::Value topic = (*demo)[std::size_t(n) % demo->size()];
            topic.dict()->set("id", pf::Value(std::to_string(2000 + n)));
            data.push_back(std::move(topic));
        }
        const std::string gb = *pf::Gb18030::encode(pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}})));
        replies.emplace_back(gb.begin(), gb.end());
    }
    return replies;
}

// The topics table of the tab: the real cards over the records read so far.
class TopicTable : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    int numberOfRows(pf::TableView&, int) override { return int(records.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier(CommunityTopicTableViewCell::kReuseIdentifier);
        static_cast<CommunityTopicTableViewCell&>(*cell).loadDataWithModel(*records[std::size_t(path.row)], path,
                                                                           heights[std::size_t(path.row)]);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath& path) override { return heights[std::size_t(path.row)]; }
    std::vector<std::shared_ptr<CommunityArticleModel>> records;
    std::vector<double> heights;
};

void BM_CommunityTopics_Project(benchmark::State& state) {
    const auto replies = topicReplies(int(state.range(0)));
    std::int64_t bytes = 0;
    for (const auto& r : replies) bytes += std::int64_t(r.size());
    for (auto _ : state) {
        TopicTable source;
        auto table = std::make_shared<pf::TableView>(pf::Rect(0, 0, kListWidth, kListHeight));
        table->registerClass<CommunityTopicTableViewCell>(CommunityTopicTableViewCell::kReuseIdentifier);
        table->setDataSource(&source);
        table->setDelegate(&source);
        bench::measured([&] {
            for (const pf::Bytes& reply : replies) {
                // As the tab shows a page: the first reloads the list, a later one goes in
                // below the topics shown.
                const std::size_t before = source.records.size();
                const pf::Value read = CommunityNetWork::readReply(reply);
                CommunityRootViewController::appendTopics(*community_calls::readTopics(read).value(), source.records,
                                                          source.heights);
                pf::showRowsAddedBelow(*table, 0, before, source.records.size());
                table->layoutIfNeeded();
            }
        });
        benchmark::DoNotOptimize(source.records.size());
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_CommunityTopics_Floor(benchmark::State& state) {
    const auto replies = topicReplies(int(state.range(0)));
    std::int64_t bytes = 0;
    for (const auto& r : replies) bytes += std::int64_t(r.size());
    for (auto _ : state) {
        std::vector<std::shared_ptr<CommunityArticleModel>> records;
        std::vector<double> heights;
        std::vector<std::shared_ptr<CommunityTopicTableViewCell>> inView;
        bench::measured([&] {
            bool first = true;
            for (const pf::Bytes& reply : replies) {
                auto text = pf::Gb18030::decode(reply);
                auto parsed = text ? pf::Json::parse(*text) : std::nullopt;
                const pf::Value* data = parsed ? parsed->get("data") : nullptr;
                if (!data || !data->array()) std::abort();
                for (const pf::Value& entry : *data->array()) {
                    auto topic = std::make_shared<CommunityArticleModel>(CommunityArticleModel::fromTopicEntry(entry));
                    heights.push_back(topic->contentImageUrl().empty()
                                          ? CommunityRootViewController::kTopicRowWithoutPicture
                                          : CommunityRootViewController::kTopicRowWithPicture);
                    records.push_back(std::move(topic));
                }
                if (!first) continue;
                first = false;
                double top = 0;
                for (std::size_t row = 0; row < records.size() && top < kListHeight; top += heights[row++]) {
                    auto cell = std::make_shared<CommunityTopicTableViewCell>(
                        pf::TableViewCellStyle::Default, CommunityTopicTableViewCell::kReuseIdentifier);
                    cell->loadDataWithModel(*records[row], pf::IndexPath::forRow(int(row), 0), heights[row]);
                    cell->setFrame(pf::Rect(0, top, kListWidth, heights[row]));
                    cell->layoutIfNeeded();
                    inView.push_back(std::move(cell));
                }
            }
        });
        if (records.size() != std::size_t(state.range(0)) || inView.empty()) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The pictures of the topics: wide ones, fitted to the row's width, and narrow ones shown
// at their own size, in turns.
pf::Size pictureOf(std::size_t row) { return row % 3 == 0 ? pf::Size{200, 150} : pf::Size{600, 300 + double(row % 7) * 40}; }

// The tab's topics, each with a picture (the demo's topics numbered up to the size).
std::vector<std::shared_ptr<CommunityArticleModel>> topicsWithPictures(int count) {
    std::vector<std::shared_ptr<CommunityArticleModel>> records;
    std::vector<double> heights;
    for (const pf::Bytes& reply : topicReplies(count)) {
        const pf::Value read = CommunityNetWork::readReply(reply);
        CommunityRootViewController::appendTopics(*community_calls::readTopics(read).value(), records, heights);
    }
    // An address without a host, as above: the cards fetch nothing.
    for (auto& record : records) record->setContentImageUrl("community/topic-" + record->articleID() + ".png");
    return records;
}

void BM_TopicPictures_Project(benchmark::State& state) {
    using Topic = CommunityRootViewController::Topic;
    const auto records = topicsWithPictures(int(state.range(0)));
    for (auto _ : state) {
        paged_list::Options options;
        options.emptyShows = paged_list::EmptyShows::Nothing;
        auto list = std::make_shared<CommunityRootViewController::TopicList>(
            pf::Rect(0, 0, kListWidth, kListHeight), options,
            [](int, ServiceCallback<CommunityRootViewController::TopicList::Page>) {},
            CommunityRootViewController::topicRows({}));
        list->table().registerClass<CommunityTopicTableViewCell>(CommunityTopicTableViewCell::kReuseIdentifier);
        for (std::size_t start = 0; start < records.size(); start += kPerPage) {
            CommunityRootViewController::TopicList::Page page;
            for (std::size_t i = start; i < std::min(records.size(), start + kPerPage); ++i)
                page.rows.push_back(std::make_shared<Topic>(Topic{records[i], CommunityRootViewController::kTopicRowWithPicture}));
            list->takeAnswer(int(start / kPerPage) + 1, std::move(page));
            pf::RunLoop::main().drain();  // each page in a turn of its own
        }
        list->layoutIfNeeded();
        list->table().layoutIfNeeded();
        pf::RunLoop::main().drain();
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            for (std::size_t row = 0; row < records.size(); ++row) {
                const CommunityRootViewController::TopicRow at{std::uint32_t(row), list->rows()[row]->serial};
                pf::RunLoop::main().post([&list, at] { CommunityRootViewController::fitPicture(*list, at, pictureOf(at.row)); });
                pf::RunLoop::main().drain();
            }
            list->table().layoutIfNeeded();
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The rows grew to their pictures, and the table shows them so.
        const int last = int(records.size()) - 1;
        if (list->rows()[1]->height == CommunityRootViewController::kTopicRowWithPicture ||
            list->table().rectForRowAtIndexPath(pf::IndexPath::forRow(last, 0)).height() != list->rows().back()->height)
            std::abort();
        benchmark::DoNotOptimize(list->table().contentSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TopicPictures_Floor(benchmark::State& state) {
    const auto records = topicsWithPictures(int(state.range(0)));
    constexpr double kAroundPicture = 150, kMargin = 10;
    for (auto _ : state) {
        std::vector<double> heights(records.size(), CommunityRootViewController::kTopicRowWithPicture);
        std::vector<std::shared_ptr<CommunityTopicTableViewCell>> inView;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            for (std::size_t row = 0; row < records.size(); ++row) {
                pf::RunLoop::main().post([&heights, row] {
                    const pf::Size picture = pictureOf(row);
                    const double room = kListWidth - kMargin;
                    const double h = picture.width <= room ? picture.height : room * picture.height / picture.width;
                    heights[row] = h + (heights[row] - kAroundPicture);
                });
                pf::RunLoop::main().drain();
            }
            double top = 0;
            for (std::size_t row = 0; row < records.size() && top < kListHeight; top += heights[row++]) {
                auto cell = std::make_shared<CommunityTopicTableViewCell>(pf::TableViewCellStyle::Default,
                                                                          CommunityTopicTableViewCell::kReuseIdentifier);
                cell->loadDataWithModel(*records[row], pf::IndexPath::forRow(int(row), 0), heights[row]);
                cell->setFrame(pf::Rect(0, top, kListWidth, heights[row]));
                cell->layoutIfNeeded();
                inView.push_back(std::move(cell));
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (inView.empty()) std::abort();
        benchmark::DoNotOptimize(heights.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_CommunityTopics_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommunityTopics_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicPictures_Project)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicPictures_Floor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
