#pragma once
// Helpers the benchmarks share: scratch folders that are emptied on entry and removed on
// exit, so that a run never reads what an earlier run left, and named for the process, so
// that runs at once (bench/instructions.sh starts several) never share one; the CPU clocks;
// and the mark of the measured work that bench/instructions.sh counts under callgrind.
#include <valgrind/callgrind.h>

#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bench {

// A fresh folder below the system's temporary folder (on the disk, where a sync costs
// what it costs on the device's storage).
inline std::filesystem::path diskFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("yh-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A fresh folder in memory when the machine has one (/dev/shm), else on the disk: for
// benchmarks of CPU work around file access, where the disk would only add noise.
inline std::filesystem::path memoryFolder(const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) return diskFolder(name);
    auto dir = std::filesystem::path("/dev/shm") / ("yh-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class ScopedFolder {
public:
    explicit ScopedFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ~ScopedFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// Runs one iteration's measured work. Under callgrind started with --instr-atstart=no
// (bench/instructions.sh), the instructions of every thread are counted while it runs,
// from its second call in the process on: the first call pays what a process pays once
// (first statements prepared, tables and caches filled) and is left out, so that the
// count is that of a steady iteration. Outside valgrind the marks cost a few instructions.
template <class Work>
void measured(Work&& work) {
    static int calls = 0;
    const bool counted = ++calls > 1;
    if (counted) CALLGRIND_START_INSTRUMENTATION;
    work();
    if (counted) CALLGRIND_STOP_INSTRUMENTATION;
}

// The application's home in the folder, its log quiet, and the calling thread the main run
// loop's, on a virtual clock standing at the current moment (timers run as the benchmark
// advances it).
inline void enterHomeOnVirtualClock(const std::filesystem::path& home) {
    pf::AppHome::setRoot(home);
    pf::Log::setQuiet(true);
    auto& loop = pf::RunLoop::main();
    loop.adoptCurrentThreadAsMain();
    loop.useVirtualClock(loop.now());
}

// The floors' statement storing one row of the report store's table, its 20 columns bound
// in turn.
inline const std::string kReportRowInsert =
    "INSERT INTO HRSql3(HYBH,YYBH,BGBH,YYMC,TJRQ,JCYS,CXMM,TJDW,XM,XB,NL,YYDH,FMDZ,BGXQ,SCSJ,YLZD1,YLZD2,YLZD3,YLZD4,"
    "YLZD5) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// The CPU time of the whole process (every thread) in seconds.
inline double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU time of the calling thread in seconds.
inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace bench
