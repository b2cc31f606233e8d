#pragma once
// The key-value user-defaults store. Entries are pf::Value; they are kept as JSON in the
// application home's Preferences folder, read on first use and written back on every
// change (and on synchronize), so nothing is lost when the process ends abruptly.
// Registered defaults are answered for absent keys and never written. Thread safe.
//
// Absent, a stored null and an empty text are three different things: objectForKey
// gives nothing, a null Value and an empty text respectively.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace pf {

class UserDefaults {
public:
    static UserDefaults& standard();
    // Forgets everything in memory (registered defaults included); the next use reads the
    // file of the application home current at that time.
    static void resetForTesting();

    std::optional<Value> objectForKey(const std::string& key);
    // Stores the value as given; a null Value is stored as null (use removeObjectForKey
    // to remove a key).
    void setObject(Value value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // A text, or a number's decimal text ("1"/"0" for a boolean); nothing otherwise.
    std::optional<std::string> stringForKey(const std::string& key);
    // Numbers as numbers, texts read with the platform's text semantics, 0 otherwise.
    std::int64_t integerForKey(const std::string& key);
    float floatForKey(const std::string& key);
    double doubleForKey(const std::string& key);
    bool boolForKey(const std::string& key);
    std::optional<Array> arrayForKey(const std::string& key);
    std::optional<Dict> dictionaryForKey(const std::string& key);

    void setInteger(std::int64_t value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void setDouble(double value, const std::string& key);

    // Writes the entries to disk; false when the file could not be written.
    bool synchronize();
    // Adds values answered for keys that have no stored entry (kept in memory only).
    void registerDefaults(const Dict& defaults);

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

private:
    UserDefaults() = default;
    void loadLocked();
    bool writeLocked();
    std::optional<Value> lookupLocked(const std::string& key);

    std::mutex mutex_;
    bool loaded_ = false;
    std::filesystem::path file_;
    Dict values_;
    Dict registered_;
};

}  // namespace pf
