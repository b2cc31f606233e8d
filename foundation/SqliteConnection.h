#pragma once
// The open connection that a SqliteDatabaseQueue hands to the work it runs. Values from
// outside go into SQL only bound to "?" markers (the bound-value operations of
// SqliteDatabase); executeStatements is for the program's own fixed SQL (create tables).
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SqliteDatabase.h"
#include "platform/core/Value.h"

class SqliteResultSet;

class SqliteConnection {
public:
    explicit SqliteConnection(SqliteDatabase& database) : database_(database) {}

    // One statement with its values bound; true when it ran to the end.
    bool executeUpdate(const std::string& sql, const pf::Array& values = {});
    // Every statement of a fixed SQL text, in order; true when all ran.
    bool executeStatements(const std::string& sql);
    // One query with its values bound; null when it cannot be prepared or bound.
    std::shared_ptr<SqliteResultSet> executeQuery(const std::string& sql, const pf::Array& values = {});

    std::int64_t lastInsertRowId() const;
    // Rows changed by the last insert, update or delete.
    int changes() const;
    const SqliteError& lastError() const { return lastError_; }

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

private:
    SqliteDatabase& database_;
    SqliteError lastError_;
};
