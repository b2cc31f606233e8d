#include "foundation/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>

#include "foundation/SqliteResultSet.h"
#include "foundation/SqliteStatement.h"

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

std::unique_ptr<SqliteStatement> SqliteConnection::prepare(const std::string& sql) {
    lastError_ = {};
    return SqliteStatement::prepare(database_, sql, &lastError_);
}

bool SqliteConnection::insertTexts(const std::string& table, const std::vector<std::string>& columns, std::size_t rows,
                                   const std::function<void(std::size_t, std::string_view*)>& rowAt) {
    lastError_ = {};
    const std::size_t width = columns.size();
    if (width == 0) {
        lastError_.code = SQLITE_MISUSE;
        lastError_.localizedDescription = "no columns to insert";
        return false;
    }
    // Up to 64 rows to a run, within the 999 markers every SQLite build allows: a run's fixed
    // cost (stepping in, finishing the statement) is paid once for them all.
    const std::size_t perRun = std::clamp<std::size_t>(999 / width, 1, 64);
    auto statementFor = [&](std::size_t count) {
        std::string row = "(";
        for (std::size_t c = 0; c < width; ++c) row += c ? ",?" : "?";
        row += ")";
        std::string sql = "INSERT INTO " + table + "(";
        for (std::size_t c = 0; c < width; ++c) sql += (c ? "," : "") + columns[c];
        sql += ") VALUES";
        for (std::size_t r = 0; r < count; ++r) sql += (r ? "," : "") + row;
        return prepare(sql);
    };
    std::unique_ptr<SqliteStatement> full, rest;  // the last run may be shorter
    std::vector<std::string_view> texts(perRun * width);
    for (std::size_t first = 0; first < rows;) {
        const std::size_t count = std::min(perRun, rows - first);
        std::unique_ptr<SqliteStatement>& statement = count == perRun ? full : rest;
        if (!statement && !(statement = statementFor(count))) return false;
        for (std::size_t r = 0; r < count; ++r) rowAt(first + r, texts.data() + r * width);
        if (statement->runTexts({texts.data(), count * width}, &lastError_) != SQLITE_OK) return false;
        first += count;
    }
    return true;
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
