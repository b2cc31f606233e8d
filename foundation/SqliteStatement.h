#pragma once
// One statement prepared once on an open SqliteDatabase and run many times with other
// bound values: the stores' saves prepare each of their statements once per save. Values
// bind to the "?" markers as SqliteDatabase binds them (null, boolean, integer, double,
// text; byte data as a blob). Finalized on destruction; used while the connection is open.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "foundation/SqliteDatabase.h"
#include "platform/core/Value.h"

struct sqlite3_stmt;

// Binds the values to the statement's markers in order; SQLite's result code, with a
// readable message on failure (more or fewer values than markers is SQLITE_RANGE). With
// copyTexts false, texts and byte data are bound where they are: the values must then
// last until the statement is reset and its bindings cleared.
int bindSqliteValues(sqlite3_stmt* stmt, const pf::Array& values, std::string* message, bool copyTexts = true);
// The same for texts only, always bound where they are.
int bindSqliteTexts(sqlite3_stmt* stmt, std::span<const std::string_view> texts, std::string* message);
// Binds one value to the marker at the position (from 1), as bindSqliteValues binds each.
int bindSqliteValue(sqlite3_stmt* stmt, int position, const pf::Value& value, std::string* message,
                    bool copyTexts = true);
// Fills the caller's error (when one was asked for) with a code and description.
void fillSqliteError(SqliteError* error, int code, std::string description);

// A statement kept prepared by an open SqliteDatabase for the next run of the same SQL
// text. Lent to one run at a time; finalized when the last holder lets go (the connection
// drops its cache when it closes, a reader still reading keeps its statement).
struct SqliteCachedStatement {
    explicit SqliteCachedStatement(sqlite3_stmt* s) : statement(s) {}
    ~SqliteCachedStatement();
    SqliteCachedStatement(const SqliteCachedStatement&) = delete;
    SqliteCachedStatement& operator=(const SqliteCachedStatement&) = delete;
    // Rewinds the statement, drops its bound values and marks it free again.
    void giveBack();
    sqlite3_stmt* statement;
    bool lent = false;
};

class SqliteStatement {
public:
    // Null when the database has no open connection or the text does not prepare as one
    // statement; the error says why.
    static std::unique_ptr<SqliteStatement> prepare(SqliteDatabase& db, const std::string& sql,
                                                    SqliteError* error = nullptr);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Rewinds the statement and binds the values; SQLITE_OK or the failing code.
    int bind(const pf::Array& values, SqliteError* error = nullptr);
    // Steps once: true while a row is available (read it through statement()).
    bool step();
    // Ends a run that stopped before its last row.
    void reset();
    // Binds and runs to the end; SQLITE_OK or the failing code.
    int run(const pf::Array& values, SqliteError* error = nullptr);
    // Binds one value to the marker at the position (from 1) of a statement not running;
    // SQLITE_OK or the failing code.
    int bindValue(int position, const pf::Value& value, SqliteError* error = nullptr);
    // Runs with the values bound so far to the end and rewinds; SQLITE_OK or the failing code.
    int execute(SqliteError* error = nullptr);
    // Binds the texts to the markers where they are (no copy: they need only last for the
    // call), runs to the end, rewinds and drops the bindings: for writing many rows of texts
    // with one statement. SQLITE_OK or the failing code (SQLITE_RANGE when the number of
    // texts is not the number of markers).
    int runTexts(std::span<const std::string_view> texts, SqliteError* error = nullptr);

    sqlite3_stmt* statement() const { return stmt_; }

private:
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};
