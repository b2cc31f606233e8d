// Replays every seed corpus and reproducer file of the fuzz targets through the entry
// points the fuzzer uses, so that a fault once found cannot return unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "tests/fuzz/FuzzEntries.h"
#include "tests/support/AppTest.h"

namespace fuzz {
// Test names and messages show the target by its name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public pf::test::AppTest, public ::testing::WithParamInterface<fuzz::Target> {};

TEST_P(FuzzReplay, EveryCorpusAndReproducerFileRunsClean) {
    const fuzz::Target& target = GetParam();
    const fs::path folder = fs::path(YH_FUZZ_DIR) / target.name;
    std::size_t seeds = 0;
    for (const char* kind : {"corpus", "reproducers"}) {
        if (!fs::is_directory(folder / kind)) continue;
        for (const auto& file : fs::directory_iterator(folder / kind)) {
            if (!file.is_regular_file()) continue;
            SCOPED_TRACE(file.path().string());
            const auto bytes = readFile(file.path());
            target.entry(bytes.data(), bytes.size());
            if (std::string(kind) == "corpus") ++seeds;
        }
    }
    // A target without seeds would replay nothing.
    EXPECT_GT(seeds, 0u) << folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::targets()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
