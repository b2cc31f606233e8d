// A topic's reply floors paged in: 100 / 1,000 / 10,000 floors as URL-encoded GB 18030
// replies of 10, the way the topic page's pull-ups bring them. BM_TopicFloors_Project reads
// each reply (URL decoding first, as the page does), builds the floor records with their
// reply-text and quoted-floor heights (CommunityArticleViewController::appendFloors) and
// shows them in a table of the real reply rows, the first page reloading it and each later
// one inserted below; the rows read the heights kept, never measuring again.
// BM_TopicFloors_Floor is the same decoding and parsing of the replies and one measure of
// each of the same texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "community/circles/CommunityArticleViewController.h"
#include "community/circles/CommunityCalls.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunityPostTableViewCell.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/ui/TableRows.h"
#include "platform/ui/TableView.h"
#include "tools/TopicDemoReplies.h"

namespace {

constexpr int kPerPage = 10;
constexpr double kWidth = 320;

// The floors are those the demo serves for its first topic, repeated and numbered up to the
// size; a floor quoting another quotes the one as far above it as in the demo. The floors
// come without pictures: the rows fetch none.
std::vector<pf::Bytes> floorReplies(int floors) {
    const std::string page = topic_demo::detailPage("", 1, 100);
    const pf::Value served =
        CommunityNetWork::readReply(pf::Bytes(page.begin(), page.end()), CommunityNetWork::ReplyText::Gb18030UrlDecoded);
    const pf::Array* demo = served.get("data") ? CommunityNetWork::listOf(*served.get("data"), "replay") : nullptr;
    if (!demo || demo->empty()) std::abort();
    std::vector<pf::Bytes> replies;
    for (int p = 0; p < floors / kPerPage; ++p) {
        pf::Array replay;
        for (int i = 0; i < kPerPage; ++i) {
            const int n = p * kPerPage + i + 1;
            pf::Value record = (*demo)[std::size_t(n - 1) % demo->size()];
            pf::Dict& f = *record.dict();
            const std::string quoted = f.find("two_squence") ? f.find("two_squence")->description() : std::string();
            if (!quoted.empty()) {
                const int above = int(f.find("squence")->intValue()) - pf::Text::intValue(quoted);
                f.set("two_squence", pf::Value(std::to_string(n - above)));
                f.set("two_replyId", pf::Value(std::to_string(5000 + n - above)));
            }
            for (const char* picture : {"one_userImageUrl", "one_imageUrl", "two_imageUrl"}) f.set(picture, pf::Value(""));
            f.set("squence", pf::Value(n));
            f.set("one_replyId", pf::Value(std::to_string(5000 + n)));
            replay.push_back(std::move(record));
        }
        const pf::Value reply(pf::Dict{{"data", pf::Value(pf::Dict{{"replay", pf::Value(std::move(replay))}})}});
        // The server URL-encodes its text: the bytes are plain ASCII, valid GB 18030.
        const std::string encoded = pf::Text::percentEscapeKeeping(pf::Json::write(reply), "-_.*");
        replies.emplace_back(encoded.begin(), encoded.end());
    }
    return replies;
}

// The topic page's list: the real reply rows over the floors read so far.
class FloorTable : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    int numberOfRows(pf::TableView&, int) override { return int(floors.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        const std::size_t row = std::size_t(path.row);
        auto cell = table.dequeueReusableCellWithIdentifier(CommunityPostTableViewCell::kReuseIdentifier);
        if (!cell)
            cell = std::make_shared<CommunityPostTableViewCell>(pf::TableViewCellStyle::Default,
                                                                CommunityPostTableViewCell::kReuseIdentifier,
                                                                heights[row], contents[row]);
        static_cast<CommunityPostTableViewCell&>(*cell).loadDataWithModel(floors[row], path, heights[row], contents[row]);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath& path) override { return heights[std::size_t(path.row)]; }
    std::vector<std::shared_ptr<CommunityPostModel>> floors;
    std::vector<double> heights, contents;
};

void BM_TopicFloors_Project(benchmark::State& state) {
    const auto replies = floorReplies(int(state.range(0)));
    std::int64_t bytes = 0;
    for (const auto& r : replies) bytes += std::int64_t(r.size());
    for (auto _ : state) {
        FloorTable source;
        auto table = std::make_shared<pf::TableView>(pf::Rect(0, 0, kWidth, 449));
        table->setDataSource(&source);
        table->setDelegate(&source);
        bench::measured([&] {
            for (const pf::Bytes& bytesOfPage : replies) {
                const pf::Value reply =
                    CommunityNetWork::readReply(bytesOfPage, CommunityNetWork::ReplyText::Gb18030UrlDecoded);
                // As the page shows a page: the first reloads the list, a later one goes in
                // below the floors shown.
                const std::size_t before = source.floors.size();
                CommunityArticleViewController::appendFloors(community_calls::readTopicPage(reply).value()->floors, kWidth,
                                                             source.floors, source.heights, source.contents);
                pf::showRowsAddedBelow(*table, 0, before, source.floors.size());
                table->layoutIfNeeded();
            }
        });
        benchmark::DoNotOptimize(source.floors.size());
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_TopicFloors_Floor(benchmark::State& state) {
    const auto replies = floorReplies(int(state.range(0)));
    std::int64_t bytes = 0;
    for (const auto& r : replies) bytes += std::int64_t(r.size());
    for (auto _ : state) {
        bench::measured([&] {
            for (const pf::Bytes& bytesOfPage : replies) {
                const pf::Value reply =
                    CommunityNetWork::readReply(bytesOfPage, CommunityNetWork::ReplyText::Gb18030UrlDecoded);
                for (const pf::Value& f : *CommunityNetWork::listOf(*reply.get("data"), "replay")) {
                    benchmark::DoNotOptimize(CommunityFloor::textHeight(*f.get("one_content")->string(), kWidth - 70));
                    const std::string& quoted = *f.get("two_content")->string();
                    if (!f.get("two_userName")->string()->empty())
                        benchmark::DoNotOptimize(CommunityFloor::textHeight(quoted, kWidth - 80));
                }
            }
        });
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

}  // namespace

BENCHMARK(BM_TopicFloors_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicFloors_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
