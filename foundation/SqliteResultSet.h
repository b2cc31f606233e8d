#pragma once
// The rows of one query, read by column name (case-insensitive, as SQLite compares column
// names) or by index. Owns its statement until close() or destruction; use it only inside
// the queue turn that made it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"

class SqliteDataReader;

class SqliteResultSet {
public:
    explicit SqliteResultSet(std::shared_ptr<SqliteDataReader> reader);
    ~SqliteResultSet();
    SqliteResultSet(const SqliteResultSet&) = delete;
    SqliteResultSet& operator=(const SqliteResultSet&) = delete;

    // Steps to the next row; false at the end and on any error.
    bool next();
    void close();

    int columnCount() const;
    std::string columnName(int index) const;
    // The index of a column, or -1 when the result has no column of that name.
    int columnIndex(const std::string& name) const;

    // Reads of the current row. An unknown column reads as NULL: absent text, 0, false.
    bool columnIsNull(const std::string& name) const;
    std::optional<std::string> stringForColumn(const std::string& name) const;
    std::optional<std::string> stringForColumnIndex(int index) const;
    std::int32_t intForColumn(const std::string& name) const;
    std::int64_t longForColumn(const std::string& name) const;
    double doubleForColumn(const std::string& name) const;
    bool boolForColumn(const std::string& name) const;
    // The current row as a dictionary in column order (NULL columns as null values).
    pf::Dict resultDictionary() const;

private:
    std::shared_ptr<SqliteDataReader> reader_;
    std::map<std::string, int> columns_;  // lower-cased name -> first index
};
