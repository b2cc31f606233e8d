#include "platform/core/AppHome.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

std::filesystem::path AppHome::generatedResources() {
    if (const char* env = std::getenv("YH_GENERATED_RESOURCES"); env && *env) return env;
#ifdef YH_GENERATED_RESOURCES_DIR
    return YH_GENERATED_RESOURCES_DIR;
#else
    return resources();
#endif
}

void AppHome::setResources(const std::filesystem::path& dir) {
    std::lock_guard lock(gMutex);
    gResources = dir;
}

std::optional<std::string> AppHome::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool AppHome::writeFileAtomically(const std::filesystem::path& file, std::string_view contents, unsigned mode) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    // A leftover from an interrupted write is removed; O_EXCL then refuses anything that
    // reappears in its place, so the contents never go through a file made by another.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    const char* p = contents.data();
    std::size_t left = contents.size();
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ok = false;
        } else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace pf
