#include "platform/core/AppHome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <utility>

#include "platform/core/Log.h"

namespace pf {

namespace {
std::mutex gMutex;
std::filesystem::path gRoot;
// The root was made private in this process (see makePrivate).
bool gPrivate = false;
std::filesystem::path gResources;

constexpr mode_t kFolderMode = 0700, kFileMode = 0600;

std::filesystem::path defaultRoot() {
    if (const char* env = std::getenv("YH_HOME"); env && *env) return env;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".youheng-home";
    return std::filesystem::temp_directory_path() / "youheng-home";
}

// Narrows an entry of the home to its owner, never through a symbolic link; what the
// process does not own is left as it is.
// An entry already owner-only is not written again, so a start touches only what is loose.
void narrow(const std::filesystem::path& p, const std::filesystem::file_status& status) {
    const auto mode = static_cast<mode_t>(status.permissions());
    if (status.type() == std::filesystem::file_type::directory) {
        if (mode != kFolderMode) ::chmod(p.c_str(), kFolderMode);
    } else if (status.type() == std::filesystem::file_type::regular) {
        if ((mode & ~kFileMode) != 0) ::chmod(p.c_str(), kFileMode);
    }
}

// The application's files are its own, as in a phone's sandbox: from here on the process
// makes every file and folder for its owner only, whatever umask it was started with, and
// what an earlier start (or an older version) left readable to others is narrowed. A root
// that is clearly not an application home is left alone.
void makePrivate(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    ::umask(077);
    if (!AppHome::isSeparateFolder(root)) return;
    std::error_code ec;
    fs::create_directories(root, ec);
    const fs::file_status rootStatus = fs::symlink_status(root, ec);
    if (rootStatus.type() != fs::file_type::directory) return;
    narrow(root, rootStatus);
    // Symbolic links are not followed: what they point at is not the home's.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        narrow(it->path(), it->symlink_status(ec));
        ec.clear();
    }
}

std::filesystem::path ensure(const std::filesystem::path& p) {
    // A folder made now is owner-only even if the umask was widened after the start.
    for (std::filesystem::path made = AppHome::root(); const auto& part : p.lexically_relative(made)) {
        made /= part;
        if (::mkdir(made.c_str(), kFolderMode) == 0) ::chmod(made.c_str(), kFolderMode);
    }
    return p;
}
}  // namespace

void AppHome::setRoot(const std::filesystem::path& root) {
    std::lock_guard lock(gMutex);
    gRoot = root;
    gPrivate = false;
}

std::filesystem::path AppHome::root() {
    std::lock_guard lock(gMutex);
    if (gRoot.empty()) gRoot = defaultRoot();
    if (!gPrivate) {
        gPrivate = true;
        makePrivate(gRoot);
    }
    return gRoot;
}

bool AppHome::isSeparateFolder(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(root, ec);
    if (root.empty() || ec || canonical == canonical.root_path()) return false;
    // The user's home, or a folder that holds it (YH_HOME=/home), is never one.
    const char* home = std::getenv("HOME");
    if (!home || !*home) return true;
    const fs::path user = fs::weakly_canonical(fs::path(home), ec);
    if (ec) return true;
    const fs::path inside = user.lexically_relative(canonical);
    return inside.empty() || *inside.begin() == "..";
}

bool AppHome::makePrivateFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, kFileMode) == 0;
    return ::close(fd) == 0 && ok;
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

std::optional<std::string> AppHome::readFile(const std::filesystem::path& file, std::size_t maxBytes,
                                             bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents;
    // Read in pieces up to one byte past the bound: a file that grows while it is read, or
    // one whose size the system does not tell (a device, a pipe), is held to it too.
    char piece[64 * 1024];
    while (in) {
        in.read(piece, sizeof piece);
        contents.append(piece, static_cast<std::size_t>(in.gcount()));
        if (contents.size() > maxBytes) {
            if (tooLarge) *tooLarge = true;
            return std::nullopt;
        }
    }
    if (in.bad()) return std::nullopt;
    return contents;
}

namespace {
std::mutex gLossMutex;
std::vector<std::string> gLosses;
std::function<void()> gLossListener;
std::set<std::string> gNoted;
bool gStorageFull = false, gStorageFullNoted = false;
}  // namespace

bool AppHome::setAside(const std::filesystem::path& file, const std::string& what) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;  // nothing lost
    std::filesystem::path aside = file;
    aside += ".damaged";
    std::filesystem::remove_all(aside, ec);
    std::filesystem::rename(file, aside, ec);
    if (ec) std::filesystem::remove_all(file, ec);  // not even renamed: the store is made anew all the same
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path p = file;
        p += companion;
        std::error_code ignored;
        std::filesystem::remove(p, ignored);
    }
    const bool gone = !std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    Log::write("store set aside: " + file.filename().string() + (gone ? "" : " (cannot be moved)"));
    noteLoss(what);
    return gone;
}

void AppHome::noteLoss(const std::string& what) {
    if (what.empty()) return;
    std::function<void()> listener;
    {
        std::lock_guard lock(gLossMutex);
        // Told once in a session: what is waiting or was told already is not kept again.
        if (!gNoted.insert(what).second) return;
        gLosses.push_back(what);
        listener = gLossListener;
    }
    if (listener) listener();
}

void AppHome::noteStorageFull() {
    std::function<void()> listener;
    {
        std::lock_guard lock(gLossMutex);
        // Told once in a session, however many writes find no room.
        if (gStorageFullNoted) return;
        gStorageFullNoted = gStorageFull = true;
        listener = gLossListener;
    }
    if (listener) listener();
}

bool AppHome::takeStorageFull() {
    std::lock_guard lock(gLossMutex);
    return std::exchange(gStorageFull, false);
}

void AppHome::setLossListener(std::function<void()> listener) {
    std::lock_guard lock(gLossMutex);
    gLossListener = std::move(listener);
}

void AppHome::resetLossesForTesting() {
    std::lock_guard lock(gLossMutex);
    gLosses.clear();
    gNoted.clear();
    gStorageFull = gStorageFullNoted = false;
    gLossListener = nullptr;
}

std::vector<std::string> AppHome::takeLosses() {
    std::lock_guard lock(gLossMutex);
    return std::exchange(gLosses, {});
}

namespace {

// Writes the contents into tmp (made afresh with exactly the mode bits), syncs it when asked
// and renames it over the file; nothing of tmp is left when a step fails.
bool writeThroughTemporary(const std::filesystem::path& file, const std::filesystem::path& tmp,
                           std::string_view contents, unsigned mode, bool sync) {
    // A leftover from an interrupted write is removed; O_EXCL then refuses anything that
    // reappears in its place, so the contents never go through a file made by another.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    // The bits asked for, neither widened nor narrowed by the umask.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ok = false;
        } else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    if (ok && sync && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace

bool AppHome::writeFileAtomically(const std::filesystem::path& file, std::string_view contents, unsigned mode) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    return writeThroughTemporary(file, tmp, contents, mode, true);
}

bool AppHome::writeFileReplacing(const std::filesystem::path& file, std::string_view contents) {
    static std::atomic<std::uint64_t> writes{0};
    std::filesystem::path tmp = file;
    tmp += "." + std::to_string(::getpid()) + "-" + std::to_string(++writes) + ".part";
    return writeThroughTemporary(file, tmp, contents, kFileMode, false);
}

}  // namespace pf
