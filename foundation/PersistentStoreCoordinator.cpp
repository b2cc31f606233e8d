#include "foundation/PersistentStoreCoordinator.h"

#include <sqlite3.h>

#include <map>

#include "foundation/SqliteDataReader.h"
#include "foundation/StoreSql.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

using store_sql::quoted;
using store_sql::setError;

}  // namespace

const char* storeColumnType(AttributeType type) {
    switch (type) {
        case AttributeType::String: return "TEXT";
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
        case AttributeType::Boolean: return "INTEGER";
        case AttributeType::Double:
        case AttributeType::Date: return "REAL";
    }
    return "TEXT";
}

namespace {
// Runs a journal_mode pragma and answers the mode the file has afterwards ("" when the
// pragma failed, with SQLite's message in message).
std::string switchJournal(sqlite3* connection, const char* pragma, std::string* message) {
    std::string mode;
    char* error = nullptr;
    int rc = sqlite3_exec(
        connection, pragma,
        [](void* out, int columns, char** values, char**) {
            if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &mode, &error);
    if (rc != SQLITE_OK) {
        if (message) *message = error ? error : sqlite3_errstr(rc);
        mode.clear();
    }
    sqlite3_free(error);
    return mode;
}

void keepLogFile(sqlite3* connection, bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(connection, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}
}  // namespace

bool useWriteAheadLog(sqlite3* connection) {
    if (!connection) return false;
    std::string message;
    const std::string mode = switchJournal(connection, "PRAGMA journal_mode=WAL", &message);
    if (mode != "wal") {
        pf::Log::write("store journal not switched: " + (message.empty() ? mode : message));
        return false;
    }
    // The log file stays beside the store when the last connection closes (its pages are
    // folded into the store first, as before): the next start's first commit appends to a
    // file that exists, instead of making a new one, whose header and folder entry would
    // each need a disk sync of their own.
    keepLogFile(connection, true);
    // A commit is on disk when it returns (this is SQLite's default; said here so that it
    // stays). The file keeps the log either way.
    char* error = nullptr;
    if (sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, &error) != SQLITE_OK) {
        pf::Log::write(std::string("store sync level not set: ") + (error ? error : ""));
        sqlite3_free(error);
    }
    return true;
}

PersistentStoreCoordinator::PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model)
    : model_(std::move(model)) {}

bool PersistentStoreCoordinator::addSQLiteStore(const std::filesystem::path& path, StoreOptions options,
                                                StoreError* error) {
    database_.reset();
    storePath_.clear();
    if (!model_) {
        setError(error, 1, "no object model");
        return false;
    }
    auto db = std::make_unique<SqliteDatabase>(path.string());
    int rc = db->open();
    if (rc != SQLITE_OK) {
        setError(error, rc, "the store file cannot be opened", path.string());
        return false;
    }
    if (options.writeAheadLog) useWriteAheadLog(db->database());
    SqliteError sqlError;
    if (db->executeNonQuery("BEGIN IMMEDIATE", false, &sqlError) != SQLITE_OK) {
        setError(error, sqlError.code, "the store file cannot be read", sqlError.localizedDescription);
        return false;
    }
    auto fail = [&](int code, std::string description, std::string details) {
        db->executeNonQuery("ROLLBACK", false, nullptr);
        setError(error, code, std::move(description), std::move(details));
        return false;
    };
    const bool mayMigrate = options.migratePersistentStoresAutomatically && options.inferMappingModelAutomatically;
    for (const auto& entity : model_->entities()) {
        std::map<std::string, std::string> columns;  // name -> declared type
        auto reader = db->executeQuery("PRAGMA table_info(" + quoted(entity.name) + ")");
        if (!reader) return fail(SQLITE_NOTADB, "the store file cannot be read", sqlite3_errmsg(db->database()));
        while (reader->read())
            columns[reader->stringValueForColumnIndex(1).value_or("")] =
                pf::Text::uppercase(reader->stringValueForColumnIndex(2).value_or(""));
        reader->close();

        std::string sql;
        if (columns.empty()) {
            sql = "CREATE TABLE " + quoted(entity.name) +
                  " (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT, Z_OPT INTEGER NOT NULL DEFAULT 1";
            for (const auto& a : entity.attributes) sql += ", " + quoted(a.name) + " " + storeColumnType(a.type);
            sql += ")";
        } else {
            for (const auto& a : entity.attributes) {
                auto it = columns.find(a.name);
                if (it == columns.end()) {
                    if (!mayMigrate)
                        return fail(134100, "the model does not match the store", entity.name + "." + a.name);
                    sql += "ALTER TABLE " + quoted(entity.name) + " ADD COLUMN " + quoted(a.name) + " " +
                           storeColumnType(a.type) + ";";
                } else if (it->second != storeColumnType(a.type)) {
                    return fail(134110, "no mapping can be inferred for a changed attribute type",
                                entity.name + "." + a.name + " is " + it->second);
                }
            }
        }
        if (!sql.empty() && db->executeNonQuery(sql, false, &sqlError) != SQLITE_OK)
            return fail(sqlError.code, "the store cannot be brought to the model", sqlError.localizedDescription);
    }
    if (db->executeNonQuery("COMMIT", false, &sqlError) != SQLITE_OK)
        return fail(sqlError.code, "the store cannot be brought to the model", sqlError.localizedDescription);
    database_ = std::move(db);
    storePath_ = path.string();
    return true;
}
