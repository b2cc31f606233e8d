#include "family/StoreJournal.h"

#include <sqlite3.h>

#include <string>

#include "foundation/ReportSQlite.h"
#include "platform/core/Log.h"

bool StoreJournal::useWriteAheadLog(sqlite3* connection) {
    if (!connection) return false;
    std::string mode;
    char* message = nullptr;
    int rc = sqlite3_exec(
        connection, "PRAGMA journal_mode=WAL",
        [](void* out, int columns, char** values, char**) {
            if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &mode, &message);
    // SQLITE_OK alone does not prove the switch: SQLite answers with the mode now in force, so an
    // in-memory database returns "memory" and counts as not switched.
    if (rc != SQLITE_OK || mode != "wal") {
        pf::Log::write(std::string("store journal not switched: ") +
                       (message ? message : (rc != SQLITE_OK ? sqlite3_errstr(rc) : mode.c_str())));
        sqlite3_free(message);
        return false;
    }
    // A commit is on disk when it returns (this is SQLite's default; said here so that it
    // stays). The file keeps the log either way.
    if (sqlite3_exec(connection, "PRAGMA synchronous=FULL", nullptr, nullptr, &message) != SQLITE_OK) {
        pf::Log::write(std::string("store sync level not set: ") + (message ? message : ""));
        sqlite3_free(message);
    }
    // A sync level that could not be set is logged but does not change the result, which tells
    // about the journal mode.
    return true;
}

bool StoreJournal::useWriteAheadLog(const std::shared_ptr<ReportSQlite>& store) {
    if (!store || !store->coordinator() || !store->coordinator()->database()) return false;
    return useWriteAheadLog(store->coordinator()->database()->database());
}

std::shared_ptr<ReportSQlite> StoreJournal::openStore(std::int32_t type) {
    auto store = ReportSQlite::initCoredataSqlite(type);
    // The result is not used: a store that keeps its old journal is returned all the same.
    useWriteAheadLog(store);
    return store;
}
