// The news tab's category list paged in: 100 / 1,000 / 10,000 news records arriving as list
// replies of twenty, against its floor.
// - NewsPaging: each reply parsed as JSON and read into news records, its records appended to the category's records,
//   the display list grown by them (the first picture article as the banner, the other
//   picture and text articles after it) and shown in the table, laid out with its visible
//   banner and news rows filled, as the tab does for every page that arrives; the first page
//   also replaces the category's offline copy in the news cache. Against the least a list
//   must do for the same result: the same JSON parse and record reading of each reply, the first page's records
//   written to the cache's table with one prepared statement in one transaction (on a store
//   opened before the clock), each record moved into one display list (banner first), each
//   new row's height and top measured once, and the rows in view after the first page made
//   into the same cells and laid out (later pages add rows below the view, which fill
//   nothing).
// The replies are written before the clock, their titles the demo's (the reply catalogue's);
// the stores live in a scratch home in memory. The pictures of the first page are in the image cache, as they are once a member has
// seen the list: the rows show them from there and start no download.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/NewsTexts.h"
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

constexpr int kPageSize = 20, kCategory = 7;
constexpr double kListWidth = 320, kListHeight = 415;

const std::vector<std::string>& replies(int records) {
    static std::map<int, std::vector<std::string>> made;
    auto& out = made[records];
    if (!out.empty()) return out;
    for (int page = 0; page < records / kPageSize; ++page) {
        pf::Array data;
        for (int i = 0; i < kPageSize; ++i) {
            const int id = page * kPageSize + i + 1;
            const std::string picture = "http://127.0.0.1:1/demo/news-pictures/" + std::to_string(id);
            data.push_back(pf::Value(pf::Dict{
                {"ID", pf::Value(id)},
                {"CategoryID", pf::Value(kCategory)},
                {"Title", pf::Value(bench::newsTitle(id))},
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
}

// The category's list as the tab keeps and shows it.
struct NewsRowsSource : pf::TableViewDataSource, pf::TableViewDelegate {
    std::vector<NewsRecord> records;
    NewsList1ViewController::Rows shown;
    int numberOfRows(pf::TableView&, int) override { return int(shown.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        const NewsListRow& element = shown[std::size_t(path.row)];
        if (element.isBanner()) {
            auto cell = table.dequeueReusableCellWithIdentifier(BannersTableViewCell::kReuseIdentifier);
            static_cast<BannersTableViewCell&>(*cell).loadViewWithData(element.banner);
            return cell;
        }
        auto cell = table.dequeueReusableCellWithIdentifier(ContentTableViewCell::kReuseIdentifier);
        static_cast<ContentTableViewCell&>(*cell).loadViewWithDictionary(element.news);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath& path) override {
        return shown[std::size_t(path.row)].isBanner() ? BannersTableViewCell::kHeight : ContentTableViewCell::kHeight;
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

// A scratch home whose image cache holds the first page's pictures.
struct NewsHome {
    bench::ScopedFolder folder;
    explicit NewsHome(const std::string& name) : folder(bench::memoryFolder(name)) {
        pf::Log::setQuiet(true);
        pf::AppHome::setRoot(folder.path());
    }
};

void BM_NewsPaging_Project(benchmark::State& state) {
    const int rows = int(state.range(0));
    NewsHome home("news-paging");
    const auto& data = replies(rows);
    cacheFirstPagePictures(data.front());
    for (auto _ : state) {
        NewsRowsSource list;
        pf::TableView table(pf::Rect(0, 0, kListWidth, kListHeight));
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
                const std::vector<NewsRecord> page = NewsRecord::readList(*items->array());
                if (first) {
                    std::vector<NewsInfomation> stored;
                    for (const NewsRecord& record : page) stored.push_back(NewsDataBase::rowOf(record));
                    NewsDataBase::shareNewsDataBase().replaceCategory(kCategory, stored);
                }
                list.records.insert(list.records.end(), page.begin(), page.end());
                if (first) {
                    NewsList1ViewController::appendSorted(list.shown, page);
                    table.reloadData();
                    first = false;
                } else {
                    NewsList1ViewController::showPage(table, list.shown, page);
                }
                table.layoutIfNeeded();
            }
        });
        if (list.records.size() != std::size_t(rows) || table.visibleCells().empty()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The bare statement's run, aborting on a failure.
void step(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

void bindText(sqlite3_stmt* statement, int column, const std::optional<std::string>& text) {
    if (!text) {
        sqlite3_bind_null(statement, column);
        return;
    }
    sqlite3_bind_text(statement, column, text->data(), int(text->size()), SQLITE_TRANSIENT);
}

void BM_NewsPaging_Floor(benchmark::State& state) {
    const int rows = int(state.range(0));
    NewsHome home("news-paging-floor");
    const auto& data = replies(rows);
    cacheFirstPagePictures(data.front());
    sqlite3* db = nullptr;
    if (sqlite3_open((home.folder.path() / "news.db").c_str(), &db) != SQLITE_OK) std::abort();
    step(db, NewsDataBase::kCreate);
    sqlite3_stmt *remove = nullptr, *insert = nullptr;
    if (sqlite3_prepare_v2(db, "delete from informations where pagecategory=?", -1, &remove, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "insert into informations(paperID,pagecategory,title,content,author,favorite,time,"
                           "imageurl) values(?,?,?,?,?,?,?,?)",
                           -1, &insert, nullptr) != SQLITE_OK)
        std::abort();
    for (auto _ : state) {
        std::vector<NewsListRow> shown;
        std::vector<double> tops, heights;
        std::vector<std::shared_ptr<pf::TableViewCell>> inView;
        bench::measured([&] {
            bool first = true;
            double bottom = 0;
            for (const std::string& reply : data) {
                auto parsed = pf::Json::parse(reply);
                pf::Dict* top = parsed ? parsed->dict() : nullptr;
                pf::Value* items = top ? top->find("data") : nullptr;
                if (!items || !items->array()) std::abort();
                std::vector<NewsRecord> records = NewsRecord::readList(*items->array());
                if (first) {
                    step(db, "begin");
                    sqlite3_bind_int64(remove, 1, kCategory);
                    if (sqlite3_step(remove) != SQLITE_DONE) std::abort();
                    sqlite3_reset(remove);
                    for (const NewsRecord& record : records) {
                        sqlite3_bind_int64(insert, 1, record.ID->integer());
                        sqlite3_bind_int64(insert, 2, pf::Value(*record.CategoryID).intValue());
                        bindText(insert, 3, record.Title);
                        bindText(insert, 4, record.Style);
                        bindText(insert, 5, record.Author);
                        bindText(insert, 6, record.Favorite.Count);
                        bindText(insert, 7, record.Time);
                        bindText(insert, 8, record.Images.Small);
                        if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
                        sqlite3_reset(insert);
                    }
                    step(db, "commit");
                }
                // The records move into the display list, the first picture article leading it.
                const std::size_t before = shown.size();
                for (NewsRecord& record : records) {
                    const std::string style = record.Style.value_or("");
                    if (style == "IMG" && (shown.empty() || !shown.front().isBanner()))
                        shown.insert(shown.begin(), NewsListRow{.banner = {std::move(record)}, .news = {}});
                    else if (style == "IMG" || style == "TXT")
                        shown.push_back(NewsListRow{.banner = {}, .news = std::move(record)});
                }
                for (std::size_t row = before; row < shown.size(); ++row) {
                    const double h = shown[row].isBanner() ? BannersTableViewCell::kHeight : ContentTableViewCell::kHeight;
                    tops.push_back(bottom);
                    heights.push_back(h);
                    bottom += h;
                }
                if (first) {
                    for (std::size_t row = 0; row < shown.size() && tops[row] < kListHeight; ++row) {
                        std::shared_ptr<pf::TableViewCell> cell;
                        if (shown[row].isBanner()) {
                            auto made = std::make_shared<BannersTableViewCell>(pf::TableViewCellStyle::Default,
                                                                               BannersTableViewCell::kReuseIdentifier);
                            made->loadViewWithData(shown[row].banner);
                            cell = made;
                        } else {
                            auto made = std::make_shared<ContentTableViewCell>(pf::TableViewCellStyle::Default,
                                                                               ContentTableViewCell::kReuseIdentifier);
                            made->loadViewWithDictionary(shown[row].news);
                            cell = made;
                        }
                        cell->setFrame(pf::Rect(0, tops[row], kListWidth, heights[row]));
                        cell->layoutIfNeeded();
                        inView.push_back(std::move(cell));
                    }
                    first = false;
                }
            }
        });
        if (shown.size() != std::size_t(rows) || inView.empty()) std::abort();
    }
    sqlite3_finalize(remove);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace

BENCHMARK(BM_NewsPaging_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewsPaging_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
