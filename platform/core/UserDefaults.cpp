#include "platform/core/UserDefaults.h"

#include <sqlite3.h>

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

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Runs a prepared statement with a key (and a value) bound; true when it completed.
bool runKeyed(sqlite3_stmt* stmt, const std::string& key, const std::string* value) {
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) sqlite3_bind_text64(stmt, 2, value->data(), value->size(), SQLITE_STATIC, SQLITE_UTF8);
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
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

bool UserDefaults::openLocked(const std::filesystem::path& file) {
    closeLocked();
    // Settings hold the member's account: the file (and its log) is the owner's alone.
    AppHome::makePrivateFile(file);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        closeLocked();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Closing leaves the log to be read at the next open instead of syncing it into the
    // file then.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // With a write-ahead log, a committed set is in the operating system's hands once the
    // call returns; synchronous=NORMAL leaves the disk syncs to the occasional checkpoint.
    const bool ok = databaseIntact(db_) && exec(db_, "PRAGMA synchronous=NORMAL") && exec(db_, "PRAGMA journal_mode=WAL") &&
                    exec(db_,
                         "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                         "WITHOUT ROWID") &&
                    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", -1, &put_,
                                       nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?", -1, &remove_, nullptr) == SQLITE_OK;
    if (!ok) closeLocked();
    return ok;
}

void UserDefaults::loadLocked() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    const std::filesystem::path file = storePath();
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    const bool tooLarge = !sizeError && size > kMaxDefaultsFileBytes;
    if (tooLarge || !openLocked(file)) {
        Log::write("UserDefaults: unreadable store, starting empty");
        closeLocked();
        AppHome::setAside(file, "设置");
        removeStoreFiles(file);
        if (!openLocked(file)) {
            Log::write("UserDefaults: the store cannot be created; entries are kept in memory only");
            return;
        }
    }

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
                        ok = ok && runKeyed(put_, k, &value);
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

    // A value past the bound is never read (its length is in the row's header): it is
    // dropped like an unreadable entry.
    if (exec(db_, ("DELETE FROM entries WHERE length(CAST(value AS BLOB)) > " +
                   std::to_string(kMaxDefaultsValueBytes)).c_str()) &&
        sqlite3_changes(db_) > 0)
        Log::write("UserDefaults: over-large entry dropped");
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            if (!k || !v) continue;
            Json j = Json::parse(v, v + sqlite3_column_bytes(stmt, 1), nullptr, false);
            if (j.is_discarded()) {
                Log::write("UserDefaults: unreadable entry skipped");
                continue;
            }
            values_.insert_or_assign(std::string(k, std::size_t(sqlite3_column_bytes(stmt, 0))), fromJson(j));
        }
    }
    sqlite3_finalize(stmt);
}

bool UserDefaults::writeLocked(const std::string& key, const std::optional<Value>& value) {
    if (!db_) return false;
    if (!value) return runKeyed(remove_, key, nullptr);
    const std::string text = encode(*value);
    return runKeyed(put_, key, &text);
}

void UserDefaults::storeLocked(const std::string& key, std::optional<Value> value) {
    if (writeLocked(key, value)) {
        unwritten_.erase(key);
        return;
    }
    if (unwritten_.empty()) Log::write("UserDefaults: an entry could not be written; kept for synchronize");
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
    for (auto it = unwritten_.begin(); it != unwritten_.end();)
        it = writeLocked(it->first, it->second) ? unwritten_.erase(it) : std::next(it);
    return unwritten_.empty();
}

void UserDefaults::registerDefaults(const Dict& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [k, v] : defaults) registered_.insert_or_assign(k, v);
}

}  // namespace pf
