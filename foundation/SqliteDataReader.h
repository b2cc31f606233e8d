#pragma once
// Reads the rows of one prepared statement, which it owns until close(). A statement lent
// from a connection's cache of prepared statements is rewound and handed back instead.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct sqlite3_stmt;
struct SqliteCachedStatement;

class SqliteDataReader {
public:
    explicit SqliteDataReader(sqlite3_stmt* statement);
    explicit SqliteDataReader(std::shared_ptr<SqliteCachedStatement> lent);
    ~SqliteDataReader();
    SqliteDataReader(const SqliteDataReader&) = delete;
    SqliteDataReader& operator=(const SqliteDataReader&) = delete;

    sqlite3_stmt* statement() const { return statement_; }

    // Yes while a next row is available; no at the end of the rows and on any error.
    bool read();
    std::int32_t integerValueForColumnIndex(int index) const;
    double doubleValueForColumnIndex(int index) const;
    // The column's text as UTF-8; absent for a NULL column.
    std::optional<std::string> stringValueForColumnIndex(int index) const;
    // Finalizes the statement (or hands a lent one back); later calls do nothing.
    void close();

private:
    sqlite3_stmt* statement_ = nullptr;
    std::shared_ptr<SqliteCachedStatement> lent_;
};
