#include "foundation/SqliteConnection.h"

#include <sqlite3.h>

#include "foundation/SqliteResultSet.h"

bool SqliteConnection::executeUpdate(const std::string& sql, const pf::Array& values) {
    lastError_ = {};
    return database_.executeNonQuery(sql, values, false, &lastError_) == SQLITE_OK;
}

bool SqliteConnection::executeStatements(const std::string& sql) {
    lastError_ = {};
    return database_.executeNonQuery(sql, false, &lastError_) == SQLITE_OK;
}

std::shared_ptr<SqliteResultSet> SqliteConnection::executeQuery(const std::string& sql, const pf::Array& values) {
    lastError_ = {};
    auto reader = database_.executeQuery(sql, values);
    if (!reader) {
        sqlite3* db = database_.database();
        lastError_.code = db ? sqlite3_errcode(db) : SQLITE_MISUSE;
        lastError_.localizedDescription = db ? sqlite3_errmsg(db) : "no open database";
        return nullptr;
    }
    return std::make_shared<SqliteResultSet>(std::move(reader));
}

std::int64_t SqliteConnection::lastInsertRowId() const {
    return database_.database() ? sqlite3_last_insert_rowid(database_.database()) : 0;
}

int SqliteConnection::changes() const { return database_.database() ? sqlite3_changes(database_.database()) : 0; }

bool SqliteConnection::beginTransaction() { return executeStatements("begin exclusive transaction"); }
bool SqliteConnection::commit() { return executeStatements("commit transaction"); }
bool SqliteConnection::rollback() { return executeStatements("rollback transaction"); }

bool SqliteConnection::inTransaction() const {
    return database_.database() && !sqlite3_get_autocommit(database_.database());
}
