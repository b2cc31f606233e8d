// Cost of the picture-file digest (streamed in 256-byte pieces) and of the parameter
// cipher on a typical request parameter text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "bench/BenchSupport.h"
#include "foundation/ParameterCipher.h"
#include "foundation/ui/GetImageMD5.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"

namespace {

// The picture is written once before the loop, so creating it stays out of the measured part. The
// throwaway home is set before the path is asked for, and the digest is handed the bare file name.
void BM_FileDigest(benchmark::State& state) {
    auto root = std::filesystem::temp_directory_path() / "yh-digest-bench";
    std::filesystem::remove_all(root);
    pf::AppHome::setRoot(root);
    const std::string name = "bench_picture.jpg";
    const std::filesystem::path path = VKNCommonUtil::pathFileWithFileName(name);
    std::filesystem::create_directories(path.parent_path());
    {
        // The inner block closes the stream, so buffered bytes reach the disk before the first
        // digest reads the file.
        std::ofstream out(path, std::ios::binary);
        // A fixed seed gives the same bytes on each run.
        std::mt19937 gen(7);
        for (std::int64_t i = 0; i < state.range(0); ++i) out.put(static_cast<char>(gen()));
    }
    for (auto _ : state) bench::measured([&] {
        benchmark::DoNotOptimize(GetImageMD5::GetImageMD5WithImagePath(name));
    });
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(root);
}
// Sizes are 65,536 and 2,097,152 bytes, or 256 and 8,192 pieces of 256.
BENCHMARK(BM_FileDigest)->Arg(64 << 10)->Arg(2 << 20);

// The JSON text is built once, outside the measured part, leaving only the enciphering inside.
void BM_ParameterCipher(benchmark::State& state) {
    const std::string params = pf::Json::write(pf::Value(pf::Dict{
        {"HYBH", "HY0000123456"}, {"KeyWord", "高血压 饮食"}, {"PageIndex", 1}, {"PageSize", 20}}));
    for (auto _ : state) bench::measured([&] {
        benchmark::DoNotOptimize(ParameterCipher::encipher(params, "SearchKey"));
    });
}
BENCHMARK(BM_ParameterCipher);

}  // namespace
