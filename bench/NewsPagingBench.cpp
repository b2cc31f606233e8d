// The news tab's category list paged in: 1,200 news records arriving as 60 list replies of
// twenty, against its floor.
// - NewsPaging: each reply parsed as JSON, its records appended to the category's records,
//   the display list grown by them (the first picture article as the banner, the other
//   picture and text articles after it) and the table reloaded and laid out with its
//   visible banner and news rows filled, as the tab does for every page that arrives; the
//   first page also replaces the category's offline copy in the news cache. Against
//   `pf::Json` parsing the same replies and nothing more.
// The replies are written before the clock; the cache lives in a scratch home in memory.
// The pictures of the first page are in the image cache, as they are once a member has
// seen the list: the rows show them from there and start no download.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "news/BannersTableViewCell.h"
#include "news/ContentTableViewCell.h"
#include "news/NewsDataBase.h"
#include "news/NewsList1ViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/TableView.h"

namespace {

constexpr int kPages = 60, kPageSize = 20, kCategory = 7;

const std::vector<std::string>& replies() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (int page = 0; page < kPages; ++page) {
            pf::Array data;
            for (int i = 0; i < kPageSize; ++i) {
                const int id = page * kPageSize + i + 1;
                const std::string picture = "http://127.0.0.1:1/demo/news-pictures/" + std::to_string(id);
                data.push_back(pf::Value(pf::Dict{
                    {"ID", pf::Value(id)},
                    {"CategoryID", pf::Value(kCategory)},
                    {"Title", pf::Value("每天一杯温水的好处" + std::to_string(id))},
                    {"Style", pf::Value(i < 2 ? "IMG" : "TXT")},
                    {"Author", pf::Value("悠衡健康编辑部")},
                    {"Favorite", pf::Value(pf::Dict{{"Count", pf::Value(id % 40)}, {"Have", pf::Value(0)}})},
                    {"Time", pf::Value("2016-05-03 08:30:00")},
                    {"Images", pf::Value(pf::Dict{{"Small", pf::Value(picture + "-small.png")},
                                                  {"Large", pf::Value(picture + "-large.png")}})},
                    {"FXCS", pf::Value(id % 25)},
                }));
            }
            out.push_back(pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(data))}})));
        }
        return out;
    }();
    return all;
}

// The category's list as the tab keeps and shows it.
struct NewsRowsSource : pf::TableViewDataSource, pf::TableViewDelegate {
    pf::Array records, shown;
    int numberOfRows(pf::TableView&, int) override { return int(shown.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        const pf::Value& element = shown[std::size_t(path.row)];
        if (const pf::Array* banner = element.array()) {
            auto cell = table.dequeueReusableCellWithIdentifier(BannersTableViewCell::kReuseIdentifier);
            static_cast<BannersTableViewCell&>(*cell).loadViewWithData(*banner);
            return cell;
        }
        auto cell = table.dequeueReusableCellWithIdentifier(ContentTableViewCell::kReuseIdentifier);
        static_cast<ContentTableViewCell&>(*cell).loadViewWithDictionary(element);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath& path) override {
        return shown[std::size_t(path.row)].isArray() ? BannersTableViewCell::kHeight : ContentTableViewCell::kHeight;
    }
};

// Puts a picture into the image cache's folder for every picture address of the first page.
void cacheFirstPagePictures(const std::string& reply) {
    pf::ImageContext drawn(pf::Size{80, 60}, true, 1);
    drawn.context().setFillColor(pf::Color::rgb(36, 157, 216));
    drawn.context().fillRect(pf::Rect(0, 0, 80, 60));
    const auto png = drawn.image()->pngData();
    if (!png) std::abort();
    auto& downloader = pf::ImageDownloader::shared();
    const auto parsed = pf::Json::parse(reply);
    for (const pf::Value& record : *parsed->get("data")->array())
        for (const char* size : {"Small", "Large"}) {
            const auto path = downloader.cachePath(record.get("Images")->text(size).value_or(""));
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()),
                                                        static_cast<std::streamsize>(png->size()));
        }
}

void BM_NewsPaging_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    bench::ScopedFolder home(bench::memoryFolder("news-paging"));
    pf::AppHome::setRoot(home.path());
    const auto& data = replies();
    cacheFirstPagePictures(data.front());
    for (auto _ : state) {
        NewsRowsSource list;
        pf::TableView table(pf::Rect(0, 0, 320, 415));
        table.registerClass<BannersTableViewCell>(BannersTableViewCell::kReuseIdentifier);
        table.registerClass<ContentTableViewCell>(ContentTableViewCell::kReuseIdentifier);
        table.setDataSource(&list);
        table.setDelegate(&list);
        bench::measured([&] {
            bool first = true;
            for (const std::string& reply : data) {
                auto parsed = pf::Json::parse(reply);
                const pf::Value* items = parsed ? parsed->get("data") : nullptr;
                if (!items || !items->array()) std::abort();
                if (first) {
                    std::vector<NewsInfomation> rows;
                    for (const pf::Value& record : *items->array()) rows.push_back(NewsDataBase::rowOf(record));
                    NewsDataBase::shareNewsDataBase().replaceCategory(kCategory, rows);
                    first = false;
                }
                list.records.insert(list.records.end(), items->array()->begin(), items->array()->end());
                NewsList1ViewController::appendSorted(list.shown, *items->array());
                table.reloadData();
                table.layoutIfNeeded();
            }
        });
        if (list.records.size() != std::size_t(kPages) * kPageSize) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kPages * kPageSize);
}

void BM_NewsPaging_Floor(benchmark::State& state) {
    const auto& data = replies();
    for (auto _ : state) {
        std::size_t parsed = 0;
        bench::measured([&] {
            for (const std::string& reply : data) {
                if (!pf::Json::parse(reply)) std::abort();
                ++parsed;
            }
        });
        if (parsed != std::size_t(kPages)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kPages * kPageSize);
}

}  // namespace

BENCHMARK(BM_NewsPaging_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewsPaging_Floor)->Unit(benchmark::kMillisecond);
