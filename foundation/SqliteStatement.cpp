#include "foundation/SqliteStatement.h"

#include <sqlite3.h>

void fillSqliteError(SqliteError* error, int code, std::string description) {
    if (!error) return;
    error->domain = SqliteError::kDomain;
    error->code = code;
    error->localizedDescription = std::move(description);
}

namespace {

// SQLITE_RANGE with its message unless the statement has exactly `count` markers.
int checkMarkers(sqlite3_stmt* stmt, std::size_t count, std::string* message) {
    const int markers = sqlite3_bind_parameter_count(stmt);
    if (markers == static_cast<int>(count)) return SQLITE_OK;
    *message = "the statement has " + std::to_string(markers) + " markers for " + std::to_string(count) + " values";
    return SQLITE_RANGE;
}

}  // namespace

int bindSqliteTexts(sqlite3_stmt* stmt, std::span<const std::string_view> texts, std::string* message) {
    if (int rc = checkMarkers(stmt, texts.size(), message); rc != SQLITE_OK) return rc;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // An empty view may point nowhere, which SQLite would take for null.
        const char* text = texts[i].data() ? texts[i].data() : "";
        const int rc = sqlite3_bind_text64(stmt, static_cast<int>(i) + 1, text, texts[i].size(), SQLITE_STATIC,
                                           SQLITE_UTF8);
        if (rc != SQLITE_OK) {
            *message = sqlite3_errstr(rc);
            return rc;
        }
    }
    return SQLITE_OK;
}

int bindSqliteValues(sqlite3_stmt* stmt, const pf::Array& values, std::string* message, bool copyTexts) {
    if (int rc = checkMarkers(stmt, values.size(), message); rc != SQLITE_OK) return rc;
    const int markers = static_cast<int>(values.size());
    for (int i = 0; i < markers; ++i) {
        const int rc = bindSqliteValue(stmt, i + 1, values[static_cast<std::size_t>(i)], message, copyTexts);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

int bindSqliteValue(sqlite3_stmt* stmt, int position, const pf::Value& v, std::string* message, bool copyTexts) {
    const auto keep = copyTexts ? SQLITE_TRANSIENT : SQLITE_STATIC;
    int rc = SQLITE_OK;
    switch (v.type()) {
        case pf::Value::Type::Null: rc = sqlite3_bind_null(stmt, position); break;
        case pf::Value::Type::Bool:
        case pf::Value::Type::Int: rc = sqlite3_bind_int64(stmt, position, v.intValue()); break;
        case pf::Value::Type::Double: rc = sqlite3_bind_double(stmt, position, v.doubleValue()); break;
        case pf::Value::Type::String: {
            const std::string& s = *v.string();
            rc = sqlite3_bind_text64(stmt, position, s.data(), s.size(), keep, SQLITE_UTF8);
            break;
        }
        case pf::Value::Type::Data: {
            const pf::Bytes& b = *v.data();
            rc = sqlite3_bind_blob64(stmt, position, b.data(), b.size(), keep);
            break;
        }
        default:
            *message = "a list or dictionary cannot be bound";
            return SQLITE_MISMATCH;
    }
    if (rc != SQLITE_OK) *message = sqlite3_errstr(rc);
    return rc;
}

std::unique_ptr<SqliteStatement> SqliteStatement::prepare(SqliteDatabase& db, const std::string& sql,
                                                         SqliteError* error) {
    sqlite3* connection = db.database();
    if (!connection) {
        fillSqliteError(error, SQLITE_MISUSE, "no open database");
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(connection, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        fillSqliteError(error, rc != SQLITE_OK ? rc : SQLITE_MISUSE,
                 rc != SQLITE_OK ? sqlite3_errmsg(connection) : "no statement in the text");
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return std::unique_ptr<SqliteStatement>(new SqliteStatement(connection, stmt));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

int SqliteStatement::bind(const pf::Array& values, SqliteError* error) {
    sqlite3_reset(stmt_);
    std::string message;
    const int rc = bindSqliteValues(stmt_, values, &message);
    if (rc != SQLITE_OK) fillSqliteError(error, rc, message);
    return rc;
}

bool SqliteStatement::step() { return sqlite3_step(stmt_) == SQLITE_ROW; }

void SqliteStatement::reset() { sqlite3_reset(stmt_); }

int SqliteStatement::run(const pf::Array& values, SqliteError* error) {
    const int rc = bind(values, error);
    if (rc != SQLITE_OK) return rc;
    return execute(error);
}

int SqliteStatement::bindValue(int position, const pf::Value& value, SqliteError* error) {
    std::string message;
    const int rc = bindSqliteValue(stmt_, position, value, &message);
    if (rc != SQLITE_OK) fillSqliteError(error, rc, message);
    return rc;
}

int SqliteStatement::execute(SqliteError* error) {
    int rc = sqlite3_step(stmt_);
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    fillSqliteError(error, rc, sqlite3_errmsg(db_));
    return rc;
}

int SqliteStatement::runTexts(std::span<const std::string_view> texts, SqliteError* error) {
    sqlite3_reset(stmt_);
    std::string message;
    int rc = bindSqliteTexts(stmt_, texts, &message);
    if (rc == SQLITE_OK) {
        rc = execute(error);
    } else {
        fillSqliteError(error, rc, message);
    }
    // The texts were bound where they are and may go once this returns.
    sqlite3_clear_bindings(stmt_);
    return rc;
}

SqliteCachedStatement::~SqliteCachedStatement() { sqlite3_finalize(statement); }

void SqliteCachedStatement::giveBack() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    lent = false;
}
