#include "platform/AppHome.h"

#include <cstdlib>
#include <mutex>

namespace pf {

namespace {
std::mutex gMutex;
std::filesystem::path gRoot;
std::filesystem::path gResources;

std::filesystem::path defaultRoot() {
    if (const char* env = std::getenv("YH_HOME"); env && *env) return env;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".youheng-home";
    return std::filesystem::temp_directory_path() / "youheng-home";
}

std::filesystem::path ensure(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p;
}
}  // namespace

void AppHome::setRoot(const std::filesystem::path& root) {
    std::lock_guard lock(gMutex);
    gRoot = root;
}

std::filesystem::path AppHome::root() {
    std::lock_guard lock(gMutex);
    if (gRoot.empty()) gRoot = defaultRoot();
    return gRoot;
}

std::filesystem::path AppHome::documents() { return ensure(root() / "Documents"); }
std::filesystem::path AppHome::library() { return ensure(root() / "Library"); }
std::filesystem::path AppHome::caches() { return ensure(root() / "Library" / "Caches"); }
std::filesystem::path AppHome::applicationSupport() { return ensure(root() / "Library" / "Application Support"); }
std::filesystem::path AppHome::preferences() { return ensure(root() / "Library" / "Preferences"); }
std::filesystem::path AppHome::tmp() { return ensure(root() / "tmp"); }

std::filesystem::path AppHome::resources() {
    std::lock_guard lock(gMutex);
    if (gResources.empty()) {
        if (const char* env = std::getenv("YH_RESOURCES"); env && *env)
            gResources = env;
        else
            gResources = std::filesystem::path(YH_SOURCE_DIR) / "resources";
    }
    return gResources;
}

void AppHome::setResources(const std::filesystem::path& dir) {
    std::lock_guard lock(gMutex);
    gResources = dir;
}

}  // namespace pf
