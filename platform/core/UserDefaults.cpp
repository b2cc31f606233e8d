#include "platform/core/UserDefaults.h"

#include <sqlite3.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AppHome.h"
#include "platform/core/DatabaseCheck.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"

namespace pf {

namespace {

using Json = nlohmann::ordered_json;

// Byte data and dictionaries that could be mistaken for it are wrapped in one-member
// objects, so that every Value type reads back as the type it was written as.
constexpr const char* kDataTag = "$data";
constexpr const char* kDictTag = "$dict";

// Version of the store's layout, kept in the file's user_version. 0: a new file that has
// not yet taken over the earlier JSON file.
constexpr int kStoreVersion = 1;

Json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return v.boolValue();
        case Value::Type::Int: return v.intValue();
        case Value::Type::Double: return v.doubleValue();
        case Value::Type::String: return *v.string();
        case Value::Type::Data: {
            Json j = Json::object();
            j[kDataTag] = Crypto::base64Encode(*v.data());
            return j;
        }
        case Value::Type::Array: {
            Json j = Json::array();
            for (const auto& e : *v.array()) j.push_back(toJson(e));
            return j;
        }
        case Value::Type::Dict: {
            Json j = Json::object();
            for (const auto& [k, e] : *v.dict()) j[k] = toJson(e);
            if (j.size() == 1 && (j.contains(kDataTag) || j.contains(kDictTag))) {
                Json w = Json::object();
                w[kDictTag] = std::move(j);
                return w;
            }
            return j;
        }
    }
    return nullptr;
}

Value fromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer: return Value(j.get<std::int64_t>());
        case Json::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(INT64_MAX) ? Value(static_cast<double>(u)) : Value(static_cast<std::int64_t>(u));
        }
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
        case Json::value_t::array: {
            Array a;
            for (const auto& e : j) a.push_back(fromJson(e));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            if (j.size() == 1 && j.contains(kDataTag) && j[kDataTag].is_string())
                return Value(Crypto::base64Decode(j[kDataTag].get<std::string>()).value_or(Bytes{}));
            const Json& body = (j.size() == 1 && j.contains(kDictTag) && j[kDictTag].is_object()) ? j[kDictTag] : j;
            Dict d;
            for (const auto& [k, e] : body.items()) d.set(k, fromJson(e));
            return Value(std::move(d));
        }
        default: return Value();
    }
}

std::string encode(const Value& v) { return toJson(v).dump(-1, ' ', false, Json::error_handler_t::replace); }

// The statement's result code, extended (SQLITE_OK when it ran).
int execCode(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db);
}
bool exec(sqlite3* db, const char* sql) { return execCode(db, sql) == SQLITE_OK; }

// Whether the open connection reads its entries' table (or the file holds none yet).
bool readable(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    const bool ok = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) == SQLITE_OK &&
                    sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return ok;
}

// A path as the path of a "file:" address: '%', '?' and '#' escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* const kHex = "0123456789ABCDEF";
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Runs a prepared statement with a key (and a value) bound; SQLITE_OK when it completed,
// its extended result code otherwise.
int runKeyed(sqlite3_stmt* stmt, const std::string& key, const std::string* value) {
    if (!stmt) return SQLITE_MISUSE;
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) sqlite3_bind_text64(stmt, 2, value->data(), value->size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(sqlite3_db_handle(stmt));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

std::filesystem::path legacyPath() { return AppHome::preferences() / "defaults.json"; }

void removeStoreFiles(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path p = file;
        p += suffix;
        std::filesystem::remove(p, ec);
    }
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults instance;
    return instance;
}

std::filesystem::path UserDefaults::storePath() { return AppHome::preferences() / "defaults.sqlite"; }

void UserDefaults::resetForTesting() {
    UserDefaults& d = standard();
    std::lock_guard lock(d.mutex_);
    d.closeLocked();
    d.loaded_ = false;
    d.values_.clear();
    d.registered_.clear();
    d.unwritten_.clear();
}

void UserDefaults::closeLocked() {
    sqlite3_finalize(put_);
    sqlite3_finalize(remove_);
    put_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int UserDefaults::openLocked(const std::filesystem::path& file) {
    closeLocked();
    // Settings hold the member's account: the file (and its log) is the owner's alone.
    AppHome::makePrivateFile(file);
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        rc = db_ ? sqlite3_extended_errcode(db_) : rc;
        closeLocked();
        return rc;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Closing leaves the log to be read at the next open instead of syncing it into the
    // file then.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    rc = checkDatabase(db_);
    if (rc == SQLITE_OK) rc = prepareWritesLocked();
    // A store that reads but cannot be made ready for writes (a full disk) stays open to be
    // read; one that does not read is closed.
    if (rc != SQLITE_OK && (storeDamaged(rc) || !readable(db_))) closeLocked();
    return rc;
}

int UserDefaults::prepareWritesLocked() {
    if (put_ && remove_) return SQLITE_OK;
    // With a write-ahead log, a committed set is in the operating system's hands once the
    // call returns; synchronous=NORMAL leaves the disk syncs to the occasional checkpoint.
    int rc = execCode(db_, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) rc = execCode(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK)
        rc = execCode(db_,
                      "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                      "WITHOUT ROWID");
    if (rc == SQLITE_OK && !put_ &&
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", -1, &put_, nullptr) !=
            SQLITE_OK)
        rc = sqlite3_extended_errcode(db_);
    if (rc == SQLITE_OK && !remove_ &&
        sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?", -1, &remove_, nullptr) != SQLITE_OK)
        rc = sqlite3_extended_errcode(db_);
    return rc;
}

void UserDefaults::loadLocked() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    const std::filesystem::path file = storePath();
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    const bool existed = !sizeError;
    if (existed && size == 0) {
        // A store is written as it is made: a file of no bytes lost what it held (a crash on
        // a full disk). It is made anew in its place.
        Log::write("UserDefaults: empty store file, its entries are lost");
        AppHome::noteLoss("设置");
    }
    int rc = storeFileInTheWay(file) ? SQLITE_NOTADB : openLocked(file);
    if (storeDamaged(rc)) {
        Log::write("UserDefaults: unreadable store, starting empty");
        closeLocked();
        AppHome::setAside(file, "设置");
        removeStoreFiles(file);
        rc = openLocked(file);
    }
    if (rc != SQLITE_OK) {
        // Kept as it is: what it holds is read where it can be, and what cannot be written is
        // held in memory until synchronize() finds room.
        Log::write(std::string("UserDefaults: the store cannot take writes (") + sqlite3_errstr(rc) +
                   "); entries are kept in memory until it can");
        if (storageFull(rc)) AppHome::noteStorageFull();
        // A file this start made and could not write leaves no empty store behind, which the
        // next start would take for a lost one: the entries are held in memory.
        std::error_code ec;
        if (!existed && std::filesystem::file_size(file, ec) == 0 && !ec) {
            closeLocked();
            removeStoreFiles(file);
            return;
        }
        if (!db_) {
            readKeptLocked(file);
            return;
        }
    }

    if (put_) takeOverLegacyLocked();
    readEntriesLocked(db_, existed && size > kMaxDefaultsFileBytes);
}

void UserDefaults::takeOverLegacyLocked() {
    // Take over the earlier JSON file once, in the same transaction that marks the store as
    // taken over, so that an interrupted first start simply repeats it.
    sqlite3_stmt* stmt = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    std::error_code ec;
    if (version < kStoreVersion) {
        bool ok = exec(db_, "BEGIN IMMEDIATE");
        if (ok) {
            if (auto text = AppHome::readFile(legacyPath(), kMaxDefaultsFileBytes)) {
                Json j = Json::parse(*text, nullptr, false);
                if (j.is_discarded() || !j.is_object()) {
                    Log::write("UserDefaults: unreadable earlier defaults file, not taken over");
                } else {
                    for (const auto& [k, e] : j.items()) {
                        const std::string value = encode(fromJson(e));
                        ok = ok && runKeyed(put_, k, &value) == SQLITE_OK;
                    }
                }
            }
            ok = ok && exec(db_, ("PRAGMA user_version = " + std::to_string(kStoreVersion)).c_str()) &&
                 exec(db_, "COMMIT");
            if (!ok) exec(db_, "ROLLBACK");
        }
        if (!ok) Log::write("UserDefaults: the earlier defaults file could not be taken over");
        else std::filesystem::remove(legacyPath(), ec);
    } else {
        std::filesystem::remove(legacyPath(), ec);  // left by a start interrupted after taking it over
    }
}

void UserDefaults::readEntriesLocked(sqlite3* db, bool overBound) {
    const bool writable = db == db_ && put_;
    // A value past the bound is never read (its length is in the row's header): it is
    // dropped like an unreadable entry.
    const std::string within = "length(CAST(value AS BLOB)) <= " + std::to_string(kMaxDefaultsValueBytes);
    if (writable && exec(db, ("DELETE FROM entries WHERE NOT (" + within + ")").c_str()) && sqlite3_changes(db) > 0)
        Log::write("UserDefaults: over-large entry dropped");
    // The entries are read up to the file's bound, the shortest first: a file over it keeps
    // what fits, and only the rest is lost.
    std::size_t total = 0;
    std::vector<std::string> beyond;
    sqlite3_stmt* stmt = nullptr;
    const std::string select = "SELECT key, value FROM entries WHERE " + within +
                               (overBound ? " ORDER BY length(CAST(key AS BLOB)) + length(CAST(value AS BLOB))" : "");
    if (sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            if (!k || !v) continue;
            std::string key(k, std::size_t(sqlite3_column_bytes(stmt, 0)));
            const std::size_t bytes = key.size() + std::size_t(sqlite3_column_bytes(stmt, 1));
            if (total + bytes > kMaxDefaultsFileBytes) {
                beyond.push_back(std::move(key));
                continue;
            }
            total += bytes;
            Json j = Json::parse(v, v + sqlite3_column_bytes(stmt, 1), nullptr, false);
            if (j.is_discarded()) {
                Log::write("UserDefaults: unreadable entry skipped");
                continue;
            }
            values_.insert_or_assign(std::move(key), fromJson(j));
        }
    }
    sqlite3_finalize(stmt);
    if (!beyond.empty()) {
        Log::write("UserDefaults: " + std::to_string(beyond.size()) + " entries beyond the store's bound dropped");
        AppHome::noteLoss("设置");
        if (writable) {
            exec(db, "BEGIN IMMEDIATE");
            for (const std::string& key : beyond) runKeyed(remove_, key, nullptr);
            exec(db, "COMMIT");
        }
    }
    // What a file over its bound holds beyond its entries (pages left free) is given back.
    // The file shrinks as the log is folded into it.
    if (overBound && writable && !(exec(db, "VACUUM") && exec(db, "PRAGMA wal_checkpoint(TRUNCATE)")))
        Log::write("UserDefaults: the store could not be made smaller");
}

void UserDefaults::readKeptLocked(const std::filesystem::path& file) {
    // Read as it stands on the disk, nothing written beside it: with its log, its index kept
    // in memory where its file cannot be made; failing that, the file alone (the entries of
    // its last checkpoint).
    for (const char* how : {"?mode=ro&readonly_shm=1", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = "file:" + uriPath(file.string()) + how;
        const bool read = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                          nullptr) == SQLITE_OK &&
                          checkDatabase(db) == SQLITE_OK;
        if (read) {
            std::error_code ec;
            const auto size = std::filesystem::file_size(file, ec);
            readEntriesLocked(db, !ec && size > kMaxDefaultsFileBytes);
        }
        sqlite3_close_v2(db);
        if (read) return;
    }
    Log::write("UserDefaults: the kept store cannot be read either");
}

int UserDefaults::writeLocked(const std::string& key, const std::optional<Value>& value) {
    if (!db_) return SQLITE_CANTOPEN;
    if (const int rc = prepareWritesLocked(); rc != SQLITE_OK) return rc;
    if (!value) return runKeyed(remove_, key, nullptr);
    const std::string text = encode(*value);
    return runKeyed(put_, key, &text);
}

void UserDefaults::storeLocked(const std::string& key, std::optional<Value> value) {
    const int rc = writeLocked(key, value);
    if (rc == SQLITE_OK) {
        unwritten_.erase(key);
        return;
    }
    if (unwritten_.empty()) Log::write("UserDefaults: an entry could not be written; kept for synchronize");
    if (storageFull(rc)) AppHome::noteStorageFull();
    unwritten_.insert_or_assign(key, std::move(value));
}

std::optional<Value> UserDefaults::lookupLocked(const std::string& key) {
    loadLocked();
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    if (auto it = registered_.find(key); it != registered_.end()) return it->second;
    return std::nullopt;
}

std::optional<Value> UserDefaults::objectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return lookupLocked(key);
}

void UserDefaults::setObject(Value value, const std::string& key) {
    std::lock_guard lock(mutex_);
    loadLocked();
    values_.insert_or_assign(key, value);
    storeLocked(key, std::move(value));
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadLocked();
    if (values_.erase(key)) storeLocked(key, std::nullopt);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v) return std::nullopt;
    if (v->isString() || v->isNumber()) return v->description();
    return std::nullopt;
}

// Value's number reads already take texts with the platform's text rules and give 0
// (false) for lists, dictionaries, data and null.
std::int64_t UserDefaults::integerForKey(const std::string& key) {
    auto v = objectForKey(key);
    return v ? v->intValue() : 0;
}

double UserDefaults::doubleForKey(const std::string& key) {
    auto v = objectForKey(key);
    return v ? v->doubleValue() : 0.0;
}

float UserDefaults::floatForKey(const std::string& key) { return static_cast<float>(doubleForKey(key)); }

bool UserDefaults::boolForKey(const std::string& key) {
    auto v = objectForKey(key);
    return v && v->boolValue();
}

std::optional<Array> UserDefaults::arrayForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v || !v->isArray()) return std::nullopt;
    return *v->array();
}

std::optional<Dict> UserDefaults::dictionaryForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v || !v->isDict()) return std::nullopt;
    return *v->dict();
}

void UserDefaults::setInteger(std::int64_t value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setBool(bool value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setDouble(double value, const std::string& key) { setObject(Value(value), key); }

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    loadLocked();
    // A store that could not be opened for writes is tried again: the disk may have room now.
    if (!unwritten_.empty() && !db_) {
        const std::filesystem::path file = storePath();
        std::error_code ec;
        const bool existed = std::filesystem::exists(file, ec);
        if (openLocked(file) != SQLITE_OK) {
            // Still no room: no empty store is left behind.
            closeLocked();
            if (!existed) removeStoreFiles(file);
        }
    }
    for (auto it = unwritten_.begin(); it != unwritten_.end();)
        it = writeLocked(it->first, it->second) == SQLITE_OK ? unwritten_.erase(it) : std::next(it);
    return unwritten_.empty();
}

void UserDefaults::registerDefaults(const Dict& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [k, v] : defaults) registered_.insert_or_assign(k, v);
}

}  // namespace pf
