// Pictures sized to their views, and dropped when no view wants them:
// - CachedFling (200 pictures): a list flung over 200 pictures of the disk cache (640 x 480
//   JPEGs), its ten row views of 100 x 75 points given the next row's address as each comes
//   into view, all 200 at once (a fast fling ends before the first picture is read); the
//   time from the fling's end until its last ten rows show their pictures (counter
//   `decodes`: the pictures decoded, `dropped`: the decodings let go). Floor: the last ten
//   rows' files read and decoded at their views' size, one after another.
// - DownloadedPicture (200 views): 200 live image views of 100 x 75 points, each given a
//   640 x 480 JPEG of its own from a loopback server, until every one shows it (counter
//   `kb_per_view`: the pixels each holds, 4 bytes a pixel). Floor: the same JPEGs decoded at
//   their views' size from memory, no transport (its `kb_per_view`: the view's own pixels).
// - TopicRowPicture (200 rows): 200 of 话题's topic cards, each given a topic with a 640 x 480
//   JPEG of its own from a loopback server before the row is laid out (as a list fills a
//   row, then lays it out), then laid out with a place of 100 x 75 points for the picture,
//   until every card shows it (counter `kb_per_view`: the pixels each card's picture holds).
//   Floor: the same JPEGs decoded at the place's size from memory, no transport.
// - DoctorBackdrop: 医生详情's 640 x 600 background asked for by its name as the screen does
//   at each opening (`Image::imageNamed`, a view made for it), after the views of the
//   earlier opening have gone. Floor: one look-up of a shared picture in a map under a lock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "community/circles/CommunityArticleModel.h"
#include "community/circles/CommunityTopicTableViewCell.h"
#include "platform/core/OutsideWork.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"
#include "tests/support/LoopbackServer.h"

namespace {

constexpr int kPictures = 200;
constexpr int kRowsShown = 10;
const pf::Rect kRowPicture(0, 0, 100, 75);

// A downloaded photograph: bands of colour with a gradient across, as JPEG at quality 0.85,
// each a little different.
pf::Bytes photoJpeg(int n) {
    pf::GraphicsContext canvas(pf::Size{640, 480}, true, 1.0);
    for (int band = 0; band < 12; ++band) {
        canvas.setFillColor(pf::Color::rgb((200 + n * 7 - band * 5) % 256, 190 - band * 3, 170 + band * 2));
        canvas.fillRect(pf::Rect(0, band * 40.0, 640, 40));
        canvas.setFillColor(pf::Color{0.1, 0.2, 0.3, 0.2});
        canvas.fillRect(pf::Rect(band * 53.0, 0, 27, 480));
    }
    return canvas.makeImage()->jpegData(0.85).value();
}

pf::Size rowCover() {
    const double scale = pf::Window::screenScale();
    return pf::Size{kRowPicture.width() * scale, kRowPicture.height() * scale};
}

struct Setting {
    bench::ScopedFolder home{bench::memoryFolder("picture-fling")};
    pf::test::LoopbackServer server;
    std::vector<std::string> urls;
    std::vector<pf::Bytes> bodies;
    Setting() {
        bench::enterHomeOnVirtualClock(home.path());
        for (int i = 0; i < kPictures; ++i) {
            bodies.push_back(photoJpeg(i));
            const std::string path = "/photo" + std::to_string(i) + ".jpg";
            server.answer(path, 200, "image/jpeg", std::string(bodies.back().begin(), bodies.back().end()));
            urls.push_back(server.url(path.substr(1)));
        }
    }
    // Every picture in the disk cache, none in memory.
    void cacheAll() {
        auto& downloader = pf::ImageDownloader::shared();
        for (int i = 0; i < kPictures; ++i) {
            const auto file = downloader.cachePath(urls[i]);
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bodies[i].data()), std::streamsize(bodies[i].size()));
        }
        downloader.clearMemory();
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

bool allShown(const std::vector<std::shared_ptr<pf::ImageView>>& views, const std::shared_ptr<pf::Image>& placeholder) {
    for (const auto& v : views)
        if (!v->image() || v->image() == placeholder) return false;
    return true;
}

void BM_CachedFling_Project(benchmark::State& state) {
    auto& s = setting();
    s.cacheAll();
    auto& downloader = pf::ImageDownloader::shared();
    auto placeholder = pf::Image::imageNamed("photo_default.png");
    std::size_t decodes = 0, dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        downloader.clearMemory();
        std::vector<std::shared_ptr<pf::ImageView>> rows;
        for (int i = 0; i < kRowsShown; ++i) rows.push_back(std::make_shared<pf::ImageView>(kRowPicture));
        const std::size_t madeBefore = downloader.decodesMade(), droppedBefore = downloader.decodesDropped();
        for (int row = 0; row < kPictures; ++row) pf::ImageDownloader::setImage(*rows[row % kRowsShown], s.urls[row], placeholder);
        state.ResumeTiming();
        double seconds = 0;
        bench::measured([&] {
            const auto start = std::chrono::steady_clock::now();
            if (!pf::RunLoop::main().runUntil([&] { return allShown(rows, placeholder); }, 60)) std::abort();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
        state.PauseTiming();
        pf::OutsideWork::runMainLoopUntilIdle(30);
        decodes += downloader.decodesMade() - madeBefore;
        dropped += downloader.decodesDropped() - droppedBefore;
        state.ResumeTiming();
    }
    state.counters["decodes"] = benchmark::Counter(double(decodes), benchmark::Counter::kAvgIterations);
    state.counters["dropped"] = benchmark::Counter(double(dropped), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CachedFling_Project)->Arg(kPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CachedFling_Floor(benchmark::State& state) {
    auto& s = setting();
    s.cacheAll();
    const pf::Size cover = rowCover();
    for (auto _ : state) {
        double seconds = 0;
        bench::measured([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int row = kPictures - kRowsShown; row < kPictures; ++row) {
                std::ifstream in(pf::ImageDownloader::shared().cachePath(s.urls[row]), std::ios::binary);
                const pf::Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                benchmark::DoNotOptimize(pf::Image::imageWithData(data, 1, cover).get());
            }
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_CachedFling_Floor)->Arg(kPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

double kilobytesHeld(const std::vector<std::shared_ptr<pf::Image>>& pictures) {
    double bytes = 0;
    for (const auto& p : pictures) bytes += 4.0 * p->pixelWidth() * p->pixelHeight();
    return bytes / 1024 / double(pictures.size());
}

// The same for the pictures the views show.
double kilobytesShown(const std::vector<std::shared_ptr<pf::ImageView>>& views) {
    std::vector<std::shared_ptr<pf::Image>> held;
    for (const auto& v : views) held.push_back(v->image());
    return kilobytesHeld(held);
}

// Timing paused and both caches emptied: every picture comes from the server again.
void pauseWithCachesEmpty(benchmark::State& state) {
    state.PauseTiming();
    pf::ImageDownloader::shared().clearMemory();
    pf::ImageDownloader::shared().clearDisk();
}

void BM_DownloadedPicture_Project(benchmark::State& state) {
    auto& s = setting();
    double kb = 0;
    for (auto _ : state) {
        pauseWithCachesEmpty(state);
        std::vector<std::shared_ptr<pf::ImageView>> views;
        for (int i = 0; i < kPictures; ++i) views.push_back(std::make_shared<pf::ImageView>(kRowPicture));
        state.ResumeTiming();
        double seconds = 0;
        bench::measured([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kPictures; ++i) pf::ImageDownloader::setImage(*views[i], s.urls[i]);
            if (!pf::RunLoop::main().runUntil([&] { return allShown(views, nullptr); }, 60)) std::abort();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
        kb = kilobytesShown(views);
    }
    state.counters["kb_per_view"] = kb;
}
BENCHMARK(BM_DownloadedPicture_Project)->Arg(kPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DownloadedPicture_Floor(benchmark::State& state) {
    auto& s = setting();
    const pf::Size cover = rowCover();
    double kb = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<pf::Image>> held;
        double seconds = 0;
        bench::measured([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kPictures; ++i) held.push_back(pf::Image::imageWithData(s.bodies[i], 1, cover));
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
        kb = kilobytesHeld(held);
    }
    state.counters["kb_per_view"] = kb;
}
BENCHMARK(BM_DownloadedPicture_Floor)->Arg(kPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

// A topic card whose picture's place is the row picture's size.
constexpr double kCardSide = 5;
const double kCardHeight = CommunityTopicTableViewCell::kFixedHeight + kRowPicture.height();

void BM_TopicRowPicture_Project(benchmark::State& state) {
    auto& s = setting();
    auto& downloader = pf::ImageDownloader::shared();
    double kb = 0;
    for (auto _ : state) {
        pauseWithCachesEmpty(state);
        std::vector<std::shared_ptr<CommunityTopicTableViewCell>> cards;
        std::vector<CommunityArticleModel> topics(kPictures);
        for (int i = 0; i < kPictures; ++i) {
            cards.push_back(std::make_shared<CommunityTopicTableViewCell>(pf::TableViewCellStyle::Default,
                                                                          CommunityTopicTableViewCell::kReuseIdentifier));
            topics[std::size_t(i)].setContentImageUrl(s.urls[std::size_t(i)]);
        }
        std::vector<std::shared_ptr<pf::ImageView>> pictures;
        for (const auto& card : cards) pictures.push_back(card->contentImageView());
        state.ResumeTiming();
        double seconds = 0;
        bench::measured([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kPictures; ++i) {
                CommunityTopicTableViewCell& card = *cards[std::size_t(i)];
                card.loadDataWithModel(topics[std::size_t(i)], pf::IndexPath::forRow(i, 0), kCardHeight);
                card.setFrame(pf::Rect(0, 0, kRowPicture.width() + 2 * kCardSide, kCardHeight));
                card.layoutIfNeeded();
            }
            if (!pf::RunLoop::main().runUntil([&] { return allShown(pictures, nullptr) && downloader.downloadsInFlight() == 0; }, 60))
                std::abort();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
        kb = kilobytesShown(pictures);
        state.PauseTiming();
        pf::OutsideWork::runMainLoopUntilIdle(30);
        state.ResumeTiming();
    }
    state.counters["kb_per_view"] = kb;
}
BENCHMARK(BM_TopicRowPicture_Project)->Arg(kPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same floor as the downloaded pictures': the cards' place is the row picture's size.
void BM_TopicRowPicture_Floor(benchmark::State& state) { BM_DownloadedPicture_Floor(state); }
BENCHMARK(BM_TopicRowPicture_Floor)->Arg(kPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr const char* kDoctorBackdrop = "doctor_background_image";

void BM_DoctorBackdrop_Project(benchmark::State& state) {
    setting();
    {
        // The first opening, before the clock.
        auto first = std::make_shared<pf::ImageView>(pf::Image::imageNamed(kDoctorBackdrop));
        if (first->image()->pixelWidth() != 640) std::abort();
    }
    for (auto _ : state)
        bench::measured([&] {
            auto view = std::make_shared<pf::ImageView>(pf::Image::imageNamed(kDoctorBackdrop));
            benchmark::DoNotOptimize(view.get());
        });
}
BENCHMARK(BM_DoctorBackdrop_Project);

void BM_DoctorBackdrop_Floor(benchmark::State& state) {
    setting();
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<pf::Image>> held{{kDoctorBackdrop, pf::Image::imageNamed(kDoctorBackdrop)}};
    const std::string name = kDoctorBackdrop;
    for (auto _ : state)
        bench::measured([&] {
            std::shared_ptr<pf::Image> found;
            {
                std::lock_guard lock(mutex);
                found = held.find(name)->second;
            }
            auto view = std::make_shared<pf::ImageView>(found);
            benchmark::DoNotOptimize(view.get());
        });
}
BENCHMARK(BM_DoctorBackdrop_Floor);

}  // namespace
