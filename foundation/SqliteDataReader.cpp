/*
 * Steps one prepared statement row by row and converts its columns; a null statement pointer marks
 * the reader as closed, so reads then answer no, zero or absent and a second close does nothing.
 */
#include "foundation/SqliteDataReader.h"

#include <sqlite3.h>

#include "foundation/SqliteStatement.h"

SqliteDataReader::SqliteDataReader(sqlite3_stmt* statement) : statement_(statement) {}

// The pointer is copied before the move empties lent, because statement_ is declared, and so
// initialised, ahead of lent_.
SqliteDataReader::SqliteDataReader(std::shared_ptr<SqliteCachedStatement> lent)
    : statement_(lent->statement), lent_(std::move(lent)) {}

SqliteDataReader::~SqliteDataReader() { close(); }

bool SqliteDataReader::read() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }

std::int32_t SqliteDataReader::integerValueForColumnIndex(int index) const {
    return statement_ ? sqlite3_column_int(statement_, index) : 0;
}

double SqliteDataReader::doubleValueForColumnIndex(int index) const {
    return statement_ ? sqlite3_column_double(statement_, index) : 0.0;
}

std::optional<std::string> SqliteDataReader::stringValueForColumnIndex(int index) const {
    if (!statement_) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(statement_, index);
    if (!text) return std::nullopt;
    // Taking the byte count, asked after the text call, keeps a text with embedded zero bytes
    // whole.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
}

void SqliteDataReader::close() {
    if (!statement_) return;
    if (lent_) {
        lent_->giveBack();
        lent_.reset();
    } else {
        sqlite3_finalize(statement_);
    }
    statement_ = nullptr;
}
