#pragma once
// Helpers the benchmarks share: scratch folders that are emptied on entry and removed on
// exit, so that a run never reads what an earlier run left.
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// A fresh folder below the system's temporary folder (on the disk, where a sync costs
// what it costs on the device's storage).
inline std::filesystem::path diskFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("yh-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A fresh folder in memory when the machine has one (/dev/shm), else on the disk: for
// benchmarks of CPU work around file access, where the disk would only add noise.
inline std::filesystem::path memoryFolder(const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) return diskFolder(name);
    auto dir = std::filesystem::path("/dev/shm") / ("yh-bench-" + name);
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

}  // namespace bench
