#pragma once
// Reads the rows of one prepared statement, which it owns until close().
#include <cstdint>
#include <optional>
#include <string>

struct sqlite3_stmt;

class SqliteDataReader {
public:
    explicit SqliteDataReader(sqlite3_stmt* statement);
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
    // Finalizes the statement; later calls do nothing.
    void close();

private:
    sqlite3_stmt* statement_ = nullptr;
};
