// The settings' caches folder at a size no phone's caches reach in a year (10,000 files in
// 200 folders, besides the report photographs waiting for upload): measured, cleared and
// measured again as the settings screen does, against the floor of one std::filesystem walk
// summing the sizes and removing the same entries.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "personal/PrivateSetupViewController.h"

namespace {

namespace fs = std::filesystem;
// Their product, 10,000, is also the argument of both rows, but neither body reads it: the size
// changes only here.
constexpr int kFolders = 200, kFilesPerFolder = 50;
// Taken from the screen's class so that both sides spare the same folder.
constexpr const char* kSpared = PrivateSetupViewController::kSparedFolder;

// Existing files are truncated and rewritten, so filling again over a spared folder that is still
// there gives the same tree, not a larger one. A folder's texts take 10 x 9 + 40 x 10 = 490 bytes,
// so the tree holds 200 x 490 + 5 x 10 = 98,050.
void fill(const fs::path& caches) {
    for (int f = 0; f < kFolders; ++f) {
        const fs::path folder = caches / ("cache-" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) std::ofstream(folder / (std::to_string(i) + ".img")) << "picture " << i;
    }
    fs::create_directories(caches / kSpared);
    for (int i = 0; i < 5; ++i) std::ofstream(caches / kSpared / (std::to_string(i) + ".jpg")) << "photograph";
}

void BM_CacheClearing_Project(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("caches-project"));
    for (auto _ : state) {
        // Each iteration empties the tree, so it is filled again with the clock stopped.
        state.PauseTiming();
        fill(dir.path());
        state.ResumeTiming();
        bench::measured([&] {
            float before = PrivateSetupViewController::folderSizeAtPath(dir.path());
            PrivateSetupViewController::clearFolder(dir.path(), kSpared);
            float after = PrivateSetupViewController::folderSizeAtPath(dir.path());
            benchmark::DoNotOptimize(before);
            benchmark::DoNotOptimize(after);
        });
    }
}
BENCHMARK(BM_CacheClearing_Project)->Arg(kFolders * kFilesPerFolder)->Unit(benchmark::kMillisecond);

void BM_CacheClearing_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("caches-floor"));
    for (auto _ : state) {
        state.PauseTiming();
        fill(dir.path());
        state.ResumeTiming();
        bench::measured([&] {
            std::error_code ec;
            std::uintmax_t total = 0;
            for (fs::recursive_directory_iterator it(dir.path(), ec), end; !ec && it != end; it.increment(ec)) {
                // A separate code for the size: an entry that gives none, such as a directory, is
                // left out of the sum without ending the walk, which stops on ec.
                std::error_code sizeError;
                const auto size = it->file_size(sizeError);
                if (!sizeError) total += size;
            }
            // Only the top level is listed, since remove_all takes each folder with its 50 files.
            // Constructing the iterator sets ec anew, so an error in the first walk does not carry
            // over.
            for (fs::directory_iterator it(dir.path(), ec), end; !ec && it != end; it.increment(ec))
                if (it->path().filename() != kSpared) {
                    std::error_code removeError;
                    fs::remove_all(it->path(), removeError);
                }
            // Keeps the sum in use, so that the compiler cannot drop the work behind it.
            benchmark::DoNotOptimize(total);
        });
    }
}
BENCHMARK(BM_CacheClearing_Floor)->Arg(kFolders * kFilesPerFolder)->Unit(benchmark::kMillisecond);

}  // namespace
