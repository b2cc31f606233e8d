#include "platform/core/SecureStore.h"

#include <sys/stat.h>

#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace pf {

namespace {

std::filesystem::path folder() { return AppHome::library() / "Keychain"; }

// What the member loses with the store: his stored sign-in (password, gesture pattern).
constexpr const char* kLoss = "登录信息";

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
    bool tooLarge = false;
    auto text = AppHome::readFile(storePath(), kMaxSecureStoreBytes, &tooLarge);
    std::error_code ec;
    if (!text && !tooLarge && !std::filesystem::exists(std::filesystem::symlink_status(storePath(), ec))) return;
    auto parsed = text ? Json::parse(*text) : std::nullopt;
    const Dict* stored = parsed ? parsed->dict() : nullptr;
    if (!stored) {
        // Damaged or not the store's: set aside, so the next secret stored starts it anew and
        // the member is told once that his sign-in was lost.
        Log::write("SecureStore: unreadable store, starting empty");
        AppHome::setAside(storePath(), kLoss);
        return;
    }
    for (const auto& [k, v] : *stored)
        if (const std::string* secret = v.string()) items_[k] = *secret;
}

bool SecureStore::commitLocked(std::map<std::string, std::string> items) {
    if (!ensureFolder()) {
        Log::write("SecureStore: cannot prepare the keychain folder");
        return false;
    }
    Dict stored;
    for (const auto& [k, v] : items) stored.set(k, Value(v));
    // Owner-only from its creation on, so the secrets are never readable by others.
    if (!AppHome::writeFileAtomically(storePath(), Json::write(Value(std::move(stored))), 0600)) {
        Log::write("SecureStore: cannot write the keychain");
        return false;
    }
    items_ = std::move(items);
    return true;
}

bool SecureStore::set(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    loadLocked();
    // The same secret again (the login key on every refresh) costs no write.
    if (auto it = items_.find(key); it != items_.end() && it->second == value) return true;
    auto items = items_;
    items[key] = value;
    return commitLocked(std::move(items));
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
    if (!items_.contains(key)) return true;
    auto items = items_;
    items.erase(key);
    return commitLocked(std::move(items));
}

bool SecureStore::removeAll() {
    std::lock_guard lock(mutex_);
    loadLocked();
    return commitLocked({});
}

}  // namespace pf
