// Adding a batch of 20 camera-sized pictures to a photographed report, as the editor does
// for an album selection: each picture scaled to fit within 1.5 times the screen, both copies
// written as JPEG 1.0, the display copy hashed and compared with the pictures already in the
// report. The floor decodes, scales, encodes and writes the same two copies and nothing more.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/BenchSupport.h"
#include "platform/core/AppHome.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Screen.h"
#include "reports/entry/ReportPictures.h"

namespace {

// Two benchmarks take the same camera picture through the report's own picture code and through a
// bare equivalent. The JPEG is built once per benchmark, before the loop; each measured turn then
// makes an image from it kBatch times and stores a screen-sized and a full-sized copy. The project
// row goes through ReportPictures, with the home root set beforehand, while the floor uses the
// image and canvas classes directly. Each removes its folder after the last turn.
constexpr int kBatch = 20;

pf::Bytes cameraPicture() {
    pf::GraphicsContext canvas(pf::Size{1632, 1224}, true, 1.0);
    // The bands fill the height exactly, 24 * 51 = 1224, and the colours stay within 0 to 255: the
    // last band, 23, gets 85, 121, 216.
    for (int band = 0; band < 24; ++band) {
        canvas.setFillColor(pf::Color::rgb(200 - band * 5, 190 - band * 3, 170 + band * 2));
        canvas.fillRect(pf::Rect(0, band * 51.0, 1632, 51));
    }
    return canvas.makeImage()->jpegData(0.9).value();
}

void BM_PhotoBatch_Project(benchmark::State& state) {
    const auto root = bench::memoryFolder("photo-batch");
    pf::AppHome::setRoot(root);
    const pf::Bytes jpeg = cameraPicture();
    const pf::Size screen = pf::Screen::main().size();
    for (auto _ : state) bench::measured([&] {
        std::vector<ThumbInfo> report;
        const auto names = ReportPictures::batchNames(kBatch);
        for (int i = 0; i < kBatch; ++i) {
            auto image = pf::Image::imageWithData(jpeg);
            ReportPictures::store(ReportPictures::displayCopy(image, screen), names[std::size_t(i)]);
            ReportPictures::store(image, names[std::size_t(i)] + ReportPictures::kLargeSuffix);
            ThumbInfo picture = ReportPictures::addedPicture(names[std::size_t(i)]);
            bool present = false;
            // Once a match is found, the || asks for no further hashes, though the loop still runs
            // to the end of the report.
            for (const ThumbInfo& kept : report) present = present || kept.imageMD5() == picture.imageMD5();
            if (!present) report.push_back(picture);
        }
        benchmark::DoNotOptimize(report.size());
    });
    std::filesystem::remove_all(root);
}
// The argument only labels the row; the body reads kBatch, not state.range.
BENCHMARK(BM_PhotoBatch_Project)->Arg(kBatch)->Unit(benchmark::kMillisecond);

void BM_PhotoBatch_Floor(benchmark::State& state) {
    const auto root = bench::memoryFolder("photo-batch-floor");
    const pf::Bytes jpeg = cameraPicture();
    const pf::Size screen = pf::Screen::main().size();
    for (auto _ : state) bench::measured([&] {
        for (int i = 0; i < kBatch; ++i) {
            auto image = pf::Image::imageWithData(jpeg);
            // The smaller ratio wins, so both sides fit. On a 320 x 480 screen the ratios are 480
            // / 1632 = 0.294 and 720 / 1224 = 0.588, giving 480 x 360. Nothing caps f at 1, so a
            // large enough screen enlarges the picture.
            const double f = std::min(1.5 * screen.width / image->size().width, 1.5 * screen.height / image->size().height);
            // The canvas is one unit smaller each way than the drawn picture, which loses its
            // right and bottom edges.
            pf::GraphicsContext canvas(pf::Size{image->size().width * f - 1, image->size().height * f - 1}, true, 1.0);
            canvas.drawImage(*image, pf::Rect(0, 0, image->size().width * f, image->size().height * f));
            const auto small = canvas.makeImage()->jpegData(1.0).value();
            const auto large = image->jpegData(1.0).value();
            // The temporary stream closes at the end of the statement, so flushing the file falls
            // inside the clock.
            std::ofstream(root / ("d" + std::to_string(i)), std::ios::binary)
                .write(reinterpret_cast<const char*>(small.data()), std::streamsize(small.size()));
            std::ofstream(root / ("l" + std::to_string(i)), std::ios::binary)
                .write(reinterpret_cast<const char*>(large.data()), std::streamsize(large.size()));
        }
    });
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_PhotoBatch_Floor)->Arg(kBatch)->Unit(benchmark::kMillisecond);

}  // namespace
