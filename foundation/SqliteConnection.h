#pragma once
// The open connection that a SqliteDatabaseQueue hands to the work it runs. Values from
// outside go into SQL only bound to "?" markers (the bound-value operations of
// SqliteDatabase); executeStatements is for the program's own fixed SQL (create tables).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SqliteDatabase.h"
#include "platform/core/Value.h"

class SqliteResultSet;
class SqliteStatement;

class SqliteConnection {
public:
    explicit SqliteConnection(SqliteDatabase& database) : database_(database) {}

    // One statement with its values bound; true when it ran to the end.
    bool executeUpdate(const std::string& sql, const pf::Array& values = {});
    // Every statement of a fixed SQL text, in order; true when all ran.
    bool executeStatements(const std::string& sql);
    // One query with its values bound; null when it cannot be prepared or bound.
    std::shared_ptr<SqliteResultSet> executeQuery(const std::string& sql, const pf::Array& values = {});

    // One statement prepared to run many times while the connection stays open (rows written
    // in one go); null, with lastError set, when it cannot be prepared.
    std::unique_ptr<SqliteStatement> prepare(const std::string& sql);

    // Inserts rows of texts into one of the program's own tables (its name and columns are
    // fixed SQL, never outside input), many rows to each run of one prepared statement, the
    // texts bound where they are: they need only last for the call. rowAt(i, texts) fills row
    // i's texts, one per column. True when every row went in; false at the first failure,
    // with lastError set.
    bool insertTexts(const std::string& table, const std::vector<std::string>& columns, std::size_t rows,
                     const std::function<void(std::size_t row, std::string_view* texts)>& rowAt);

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
