#pragma once
// The keychain: a small store of secrets (passwords, tokens, keys) kept apart from user
// defaults, in Library/Keychain of the application home. The folder is readable by the
// owner only (0700), the file too (0600); every change replaces the file atomically.
// Values are never written to the console. Thread safe.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace pf {

class SecureStore {
public:
    static SecureStore& shared();
    // Forgets what is in memory; the next use reads the current application home.
    static void resetForTesting();

    // False when the secret could not be stored.
    bool set(const std::string& key, const std::string& value);
    std::optional<std::string> get(const std::string& key);
    bool remove(const std::string& key);
    bool removeAll();

    // The file the secrets live in (for inspection by tests and tools).
    static std::filesystem::path storePath();

    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

private:
    SecureStore() = default;
    void loadLocked();
    // Writes the given secrets and adopts them; on failure memory keeps what the disk
    // still holds.
    bool commitLocked(std::map<std::string, std::string> items);

    std::mutex mutex_;
    bool loaded_ = false;
    std::map<std::string, std::string> items_;
};

}  // namespace pf
