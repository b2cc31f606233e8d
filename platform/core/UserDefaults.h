#pragma once
// The key-value user-defaults store. Entries are pf::Value; they live in one SQLite file in
// the application home's Preferences folder ("defaults.sqlite", write-ahead log, one row
// per key), read on first use. Every set and removal is written at once as its own small
// transaction, without a sync to the disk: a set that has returned survives the process
// being killed right after it, and costs the same however many keys are stored.
// A defaults file of the earlier JSON form ("defaults.json") is taken over on first use.
// Registered defaults are answered for absent keys and never written. Thread safe.
//
// Absent, a stored null and an empty text are three different things: objectForKey
// gives nothing, a null Value and an empty text respectively.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pf {

class UserDefaults {
public:
    static UserDefaults& standard();
    // Forgets everything in memory (registered defaults included) and closes the file; the
    // next use reads the file of the application home current at that time.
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

    // Writes what could not be written when it was set (a full disk, say); true when
    // every entry is stored. Touches nothing on disk when there is nothing to write.
    bool synchronize();
    // Adds values answered for keys that have no stored entry (kept in memory only).
    void registerDefaults(const Dict& defaults);

    // The store file (for inspection by tests and tools).
    static std::filesystem::path storePath();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

private:
    UserDefaults() = default;
    void loadLocked();
    // Opens the store file: SQLITE_OK when it reads and takes writes. A file that reads but
    // cannot be made ready for writes (a full disk) stays open to be read, and the code says
    // why; any other failure leaves it closed.
    int openLocked(const std::filesystem::path& file);
    // Readies the open store for writes: its log, its table, its statements.
    int prepareWritesLocked();
    void takeOverLegacyLocked();
    // Reads the entries of db, those within the bounds (see readEntriesLocked's comment).
    void readEntriesLocked(sqlite3* db, bool overBound);
    // Reads a store that cannot be opened for writes, as it stands, touching nothing.
    void readKeptLocked(const std::filesystem::path& file);
    void closeLocked();
    // Writes one entry (nullopt: removes it); SQLITE_OK, or why the store could not take it.
    int writeLocked(const std::string& key, const std::optional<Value>& value);
    // Records the entry as unwritten when writing it failed.
    void storeLocked(const std::string& key, std::optional<Value> value);
    std::optional<Value> lookupLocked(const std::string& key);

    std::mutex mutex_;
    bool loaded_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    std::unordered_map<std::string, Value> registered_;
    // Entries whose write failed, kept until synchronize() writes them (nullopt: removal).
    std::map<std::string, std::optional<Value>> unwritten_;
};

}  // namespace pf
