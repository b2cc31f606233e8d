/*
 * Runs SQLite's quick check on an open connection and sorts result codes and file types into
 * yes-or-no answers for the stores. A failed check comes back as a code that storeDamaged and
 * storageFull can classify.
 */
#include "platform/core/DatabaseCheck.h"

#include <sqlite3.h>

#include <string_view>

namespace pf {

int checkDatabase(sqlite3* connection) {
    if (!connection) return SQLITE_MISUSE;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(connection, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // The text belongs to the statement, so it is compared before the finalize below.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rc = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_CORRUPT;
        } else {
            rc = sqlite3_extended_errcode(connection);
        }
    } else {
        rc = sqlite3_extended_errcode(connection);
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool databaseIntact(sqlite3* connection) { return checkDatabase(connection) == SQLITE_OK; }

bool storeFileInTheWay(const std::filesystem::path& file) {
    std::error_code ec;
    // The link itself is examined, not its target, so a link to a regular file still counts as in
    // the way.
    const auto type = std::filesystem::symlink_status(file, ec).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular;
}

bool storeDamaged(int code) {
    // An extended code carries its primary code in the low byte: 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool storageFull(int code) {
    switch (code) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_IOERR_WRITE:
        case SQLITE_IOERR_FSYNC:
        case SQLITE_IOERR_DIR_FSYNC:
        case SQLITE_IOERR_TRUNCATE:
        case SQLITE_IOERR_SHMSIZE: return true;
        default: return (code & 0xff) == SQLITE_FULL;
    }
}

}  // namespace pf
