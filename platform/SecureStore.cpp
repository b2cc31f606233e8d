#include "platform/SecureStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AppHome.h"
#include "platform/Log.h"

namespace pf {

namespace {

std::filesystem::path folder() { return AppHome::library() / "Keychain"; }

bool ensureFolder() {
    std::filesystem::path dir = folder();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return false;
    return ::chmod(dir.c_str(), 0700) == 0;
}

}  // namespace

SecureStore& SecureStore::shared() {
    static SecureStore instance;
    return instance;
}

void SecureStore::resetForTesting() {
    SecureStore& s = shared();
    std::lock_guard lock(s.mutex_);
    s.loaded_ = false;
    s.items_.clear();
}

std::filesystem::path SecureStore::storePath() { return folder() / "secrets.json"; }

void SecureStore::loadLocked() {
    if (loaded_) return;
    loaded_ = true;
    items_.clear();
    std::ifstream in(storePath(), std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::write("SecureStore: unreadable store, starting empty");
        return;
    }
    for (const auto& [k, v] : j.items())
        if (v.is_string()) items_[k] = v.get<std::string>();
}

bool SecureStore::writeLocked() {
    if (!ensureFolder()) {
        Log::write("SecureStore: cannot prepare the keychain folder");
        return false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : items_) j[k] = v;
    std::string contents = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::filesystem::path file = storePath();
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    ::unlink(tmp.c_str());
    // Created owner-only from the start, so the secrets are never readable by others.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::write("SecureStore: cannot write the keychain");
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) ok = false;
        else p += n, left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    ::close(fd);
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::write("SecureStore: cannot write the keychain");
    }
    return ok;
}

bool SecureStore::set(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    loadLocked();
    auto old = items_.find(key);
    std::optional<std::string> previous;
    if (old != items_.end()) previous = old->second;
    items_[key] = value;
    if (writeLocked()) return true;
    // Keep memory and disk in step when the write failed.
    if (previous) items_[key] = *previous;
    else items_.erase(key);
    return false;
}

std::optional<std::string> SecureStore::get(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadLocked();
    auto it = items_.find(key);
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

bool SecureStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadLocked();
    if (items_.erase(key) == 0) return true;
    return writeLocked();
}

bool SecureStore::removeAll() {
    std::lock_guard lock(mutex_);
    loadLocked();
    items_.clear();
    return writeLocked();
}

}  // namespace pf
