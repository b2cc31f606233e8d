/*
 * Gives access by column name to the rows of a SqliteDataReader, through a lower-cased name index
 * built once in the constructor. The getters read the statement's current row directly, so their
 * answers change with each next(). After close() the index remains but the statement is gone, and
 * values come back as absent, zero, false or an empty dictionary.
 */
#include "foundation/SqliteResultSet.h"

#include <sqlite3.h>

#include "foundation/SqliteDataReader.h"
#include "platform/core/Text.h"

SqliteResultSet::SqliteResultSet(std::shared_ptr<SqliteDataReader> reader) : reader_(std::move(reader)) {
    // Walking backwards lets the first of several equal names win: for id, name, ID the entry "id"
    // is set to 2, then overwritten with 0.
    for (int i = columnCount() - 1; i >= 0; --i) columns_[pf::Text::lowercase(columnName(i))] = i;
}

SqliteResultSet::~SqliteResultSet() { close(); }

bool SqliteResultSet::next() { return reader_ && reader_->read(); }

void SqliteResultSet::close() {
    if (reader_) reader_->close();
}

int SqliteResultSet::columnCount() const {
    return reader_ && reader_->statement() ? sqlite3_column_count(reader_->statement()) : 0;
}

std::string SqliteResultSet::columnName(int index) const {
    if (!reader_ || !reader_->statement()) return {};
    const char* name = sqlite3_column_name(reader_->statement(), index);
    return name ? name : "";
}

int SqliteResultSet::columnIndex(const std::string& name) const {
    auto it = columns_.find(pf::Text::lowercase(name));
    return it == columns_.end() ? -1 : it->second;
}

bool SqliteResultSet::columnIsNull(const std::string& name) const {
    int i = columnIndex(name);
    // An unknown column counts as null. An index of 0 or more means reader_ was set at
    // construction, so only its statement is checked.
    return i < 0 || !reader_->statement() || sqlite3_column_type(reader_->statement(), i) == SQLITE_NULL;
}

std::optional<std::string> SqliteResultSet::stringForColumnIndex(int index) const {
    if (!reader_ || index < 0 || index >= columnCount()) return std::nullopt;
    return reader_->stringValueForColumnIndex(index);
}

std::optional<std::string> SqliteResultSet::stringForColumn(const std::string& name) const {
    return stringForColumnIndex(columnIndex(name));
}

std::int32_t SqliteResultSet::intForColumn(const std::string& name) const {
    int i = columnIndex(name);
    // SQLite keeps the low 32 bits of a wider integer, so 4294967297 reads as 1 here;
    // longForColumn returns it whole.
    return i < 0 ? 0 : reader_->integerValueForColumnIndex(i);
}

std::int64_t SqliteResultSet::longForColumn(const std::string& name) const {
    int i = columnIndex(name);
    return i < 0 || !reader_->statement() ? 0 : sqlite3_column_int64(reader_->statement(), i);
}

double SqliteResultSet::doubleForColumn(const std::string& name) const {
    int i = columnIndex(name);
    return i < 0 ? 0.0 : reader_->doubleValueForColumnIndex(i);
}

// Tested at 64 bits, so 4294967296 is true although its low 32 bits are zero; a real 0.5 is cut to
// 0 and gives false.
bool SqliteResultSet::boolForColumn(const std::string& name) const { return longForColumn(name) != 0; }

pf::Dict SqliteResultSet::resultDictionary() const {
    pf::Dict row;
    sqlite3_stmt* st = reader_ ? reader_->statement() : nullptr;
    for (int i = 0; st && i < columnCount(); ++i) {
        switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL:
                row.set(columnName(i), pf::Value());
                break;
            case SQLITE_INTEGER:
                row.set(columnName(i), pf::Value(sqlite3_column_int64(st, i)));
                break;
            case SQLITE_FLOAT:
                row.set(columnName(i), pf::Value(sqlite3_column_double(st, i)));
                break;
            case SQLITE_BLOB: {
                // An empty blob comes as a null pointer with length 0, which makes empty Bytes,
                // distinct from the NULL case above.
                auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(st, i));
                row.set(columnName(i), pf::Value(pf::Bytes(p, p + sqlite3_column_bytes(st, i))));
                break;
            }
            default:
                row.set(columnName(i), pf::Value(reader_->stringValueForColumnIndex(i).value_or("")));
                break;
        }
    }
    return row;
}
