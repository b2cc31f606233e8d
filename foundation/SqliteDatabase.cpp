#include "foundation/SqliteDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "foundation/SqliteDataReader.h"
#include "foundation/SqliteStatement.h"
#include "platform/core/AppHome.h"
#include "platform/core/DatabaseCheck.h"
#include "platform/core/TestResets.h"

namespace {

void setError(SqliteError* error, int code, std::string description) {
    // A write the disk had no room for: the member is told his phone's storage is full.
    if (pf::storageFull(code)) pf::AppHome::noteStorageFull();
    fillSqliteError(error, code, std::move(description));
}

bool onlySpaceOrComments(const char* tail) {
    // What SQLite leaves after the first statement: blanks, stray semicolons or comments
    // are fine, anything else is a second statement.
    std::string rest(tail ? tail : "");
    std::size_t i = 0;
    while (i < rest.size()) {
        unsigned char c = static_cast<unsigned char>(rest[i]);
        if (std::isspace(c) || c == ';') {
            ++i;
        } else if (rest.compare(i, 2, "--") == 0) {
            i = rest.find('\n', i);
            if (i == std::string::npos) return true;
        } else if (rest.compare(i, 2, "/*") == 0) {
            i = rest.find("*/", i + 2);
            if (i == std::string::npos) return true;
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

// How many prepared statements a connection keeps; a store uses a handful.
constexpr std::size_t kStatementCacheSize = 64;

// Prepares one statement, refusing a text that holds more than one; null on failure with
// code and message set.
sqlite3_stmt* prepareSingle(sqlite3* db, const std::string& sql, int* code, std::string* message) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt, &tail);
    if (rc != SQLITE_OK || !stmt) {
        *code = rc != SQLITE_OK ? rc : SQLITE_MISUSE;
        *message = rc != SQLITE_OK ? sqlite3_errmsg(db) : "no statement in the text";
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!onlySpaceOrComments(tail)) {
        *code = SQLITE_MISUSE;
        *message = "a statement with bound values must stand alone";
        sqlite3_finalize(stmt);
        return nullptr;
    }
    *code = SQLITE_OK;
    return stmt;
}

// The store files of the home looked at in this process (see open).
std::mutex gCheckedMutex;
std::set<std::string> gChecked;

// True the first time a file of the application home is opened in this process.
bool firstOpenOfStore(const std::string& file) {
    const std::string home = pf::AppHome::root().string() + "/";
    if (file.rfind(home, 0) != 0) return false;
    std::lock_guard lock(gCheckedMutex);
    return gChecked.insert(file).second;
}

// A store that could not be looked at (a full disk) is looked at again at its next open.
void forgetCheckedStore(const std::string& file) {
    std::lock_guard lock(gCheckedMutex);
    gChecked.erase(file);
}

}  // namespace

void SqliteDatabase::forgetCheckedStoresForTesting() {
    std::lock_guard lock(gCheckedMutex);
    gChecked.clear();
}

// What the member loses with a store made anew, where he would miss it; the stores of lists
// fetched again from the server (institutions, relations, news, the encyclopedia) lose nothing
// he would miss.
std::string SqliteDatabase::lossOfStore(const std::string& file) {
    static const std::pair<const char*, const char*> kLosses[] = {
        {"person.sqlite", "家庭成员"},        {"physicalReport.sqlite", "本地报告"},
        {"phsicalImage.sqlite", "本地报告"},  {"physicalTxt.sqlite", "本地报告"},
        {"bloodPressure.db", "测量记录"},     {"bloodSugar.db", "测量记录"},
        {"dialogue.db", "咨询消息"},          {"planDatabase.db", "健康计划"},
    };
    const std::string name = std::filesystem::path(file).filename().string();
    for (const auto& [store, loss] : kLosses)
        if (name == store) return loss;
    return "";
}

SqliteDatabase::SqliteDatabase(std::string filename) : filename_(std::move(filename)) {}

SqliteDatabase::~SqliteDatabase() { close(); }

int SqliteDatabase::open(bool forOneThread) {
    close();
    const bool onDisk = !filename_.empty() && filename_ != ":memory:" && filename_.rfind("file:", 0) != 0;
    // A file of the member's data is the owner's alone (its journal and log take its bits);
    // a failure here is left to the open below to report.
    if (onDisk) pf::AppHome::makePrivateFile(filename_);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (forOneThread ? SQLITE_OPEN_NOMUTEX : 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(filename_.c_str(), &db, flags, nullptr);
    // A store of the home is looked at whole at its first open in the process: one that
    // cannot be opened or read is set aside and made anew, once, so that no store is read
    // again and again in its damaged state.
    // Only a file that does not read as a database is set aside: one the disk cannot write
    // (full) is kept as it is, and looked at again at its next open.
    if (onDisk && firstOpenOfStore(filename_)) {
        const int check = pf::storeFileInTheWay(filename_) ? SQLITE_NOTADB
                          : rc == SQLITE_OK ? pf::checkDatabase(db)
                                            : (db ? sqlite3_extended_errcode(db) : rc);
        if (pf::storeDamaged(check)) {
            sqlite3_close_v2(db);
            db = nullptr;
            pf::AppHome::setAside(filename_, lossOfStore(filename_));
            pf::AppHome::makePrivateFile(filename_);
            rc = sqlite3_open_v2(filename_.c_str(), &db, flags, nullptr);
        } else if (check != SQLITE_OK) {
            forgetCheckedStore(filename_);
            if (pf::storageFull(check)) pf::AppHome::noteStorageFull();
            if (rc == SQLITE_OK) rc = check;
        }
    }
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return rc;
    }
    database_ = db;
    return SQLITE_OK;
}

void SqliteDatabase::close() {
    if (!database_) return;
    // A reader left open keeps its statement; the connection goes once it is finalized.
    cache_.clear();
    sqlite3_close_v2(database_);
    database_ = nullptr;
}

int SqliteDatabase::executeNonQuery(const std::string& sql, SqliteError* error) {
    return executeNonQuery(sql, true, error);
}

int SqliteDatabase::executeNonQuery(const std::string& sql, bool openAutomatically, SqliteError* error) {
    if (openAutomatically) {
        int rc = open();
        if (rc != SQLITE_OK) {
            setError(error, rc, "open database failed");
            return rc;
        }
    }
    int rc = SQLITE_MISUSE;
    if (database_) {
        char* message = nullptr;
        rc = sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) setError(error, rc, message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
    } else {
        setError(error, rc, "no open database");
    }
    if (openAutomatically) close();
    return rc;
}

int SqliteDatabase::executeNonQuery(const std::string& sql, std::int32_t* outputLastInsertRowId,
                                    SqliteError* error) {
    return runReadingRowId([&] { return executeNonQuery(sql, false, error); }, outputLastInsertRowId, error);
}

int SqliteDatabase::runReadingRowId(const std::function<int()>& run, std::int32_t* out, SqliteError* error) {
    int rc = open();
    if (rc != SQLITE_OK) {
        setError(error, rc, "open database failed");
        return rc;
    }
    rc = run();
    if (rc == SQLITE_OK) rc = readLastRowId(out, error);
    close();
    return rc;
}

int SqliteDatabase::readLastRowId(std::int32_t* out, SqliteError* error) {
    auto reader = executeQuery("select last_insert_rowid()");
    if (!reader) {
        setError(error, 0, "select last insert rowid failed");
        return SQLITE_ERROR;
    }
    if (reader->read() && out) *out = reader->integerValueForColumnIndex(0);
    reader->close();
    return SQLITE_OK;
}

std::shared_ptr<SqliteCachedStatement> SqliteDatabase::lendBound(const std::string& sql, const Binder& bind,
                                                                 int* code, std::string* message) {
    std::shared_ptr<SqliteCachedStatement> lent;
    auto found = cache_.find(sql);
    if (found != cache_.end() && !found->second->lent) {
        lent = found->second;
    } else {
        sqlite3_stmt* stmt = prepareSingle(database_, sql, code, message);
        if (!stmt) return nullptr;
        lent = std::make_shared<SqliteCachedStatement>(stmt);
        // A text already in use (a reader still reading it) runs on a statement of its own.
        if (found == cache_.end() && cache_.size() < kStatementCacheSize) cache_.emplace(sql, lent);
    }
    lent->lent = true;
    *code = bind(lent->statement, message);
    if (*code != SQLITE_OK) {
        lent->giveBack();
        return nullptr;
    }
    return lent;
}

int SqliteDatabase::runBound(const std::string& sql, const Binder& bind, bool openAutomatically, SqliteError* error) {
    if (openAutomatically) {
        int rc = open();
        if (rc != SQLITE_OK) {
            setError(error, rc, "open database failed");
            return rc;
        }
    }
    const int rc = runBound(sql, bind, error);
    if (openAutomatically) close();
    return rc;
}

int SqliteDatabase::runBound(const std::string& sql, const Binder& bind, SqliteError* error) {
    if (!database_) {
        setError(error, SQLITE_MISUSE, "no open database");
        return SQLITE_MISUSE;
    }
    int code = SQLITE_OK;
    std::string message;
    auto lent = lendBound(sql, bind, &code, &message);
    if (!lent) {
        setError(error, code, message);
        return code;
    }
    int rc = sqlite3_step(lent->statement);
    while (rc == SQLITE_ROW) rc = sqlite3_step(lent->statement);
    if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    } else {
        setError(error, rc, sqlite3_errmsg(database_));
    }
    lent->giveBack();
    return rc;
}

int SqliteDatabase::executeNonQuery(const std::string& sql, const pf::Array& values, SqliteError* error) {
    return executeNonQuery(sql, values, true, error);
}

int SqliteDatabase::executeNonQuery(const std::string& sql, const pf::Array& values, bool openAutomatically,
                                    SqliteError* error) {
    // The values outlive this run, which gives its statement back before it returns: the
    // texts are bound without a copy.
    return runBound(sql, [&](sqlite3_stmt* stmt, std::string* message) {
        return bindSqliteValues(stmt, values, message, false);
    }, openAutomatically, error);
}

int SqliteDatabase::executeNonQuery(const std::string& sql, std::span<const std::string_view> texts,
                                    bool openAutomatically, SqliteError* error) {
    return runBound(sql, [&](sqlite3_stmt* stmt, std::string* message) {
        return bindSqliteTexts(stmt, texts, message);
    }, openAutomatically, error);
}

int SqliteDatabase::executeNonQuery(const std::string& sql, const pf::Array& values,
                                    std::int32_t* outputLastInsertRowId, SqliteError* error) {
    return runReadingRowId([&] {
        return runBound(sql, [&](sqlite3_stmt* stmt, std::string* message) {
            return bindSqliteValues(stmt, values, message, false);
        }, error);
    }, outputLastInsertRowId, error);
}

std::shared_ptr<SqliteDataReader> SqliteDatabase::executeQuery(const std::string& sql) {
    if (!database_) return nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return std::make_shared<SqliteDataReader>(stmt);
}

std::shared_ptr<SqliteDataReader> SqliteDatabase::executeQuery(const std::string& sql, const pf::Array& values) {
    if (!database_) return nullptr;
    int code = SQLITE_OK;
    std::string message;
    // A reader steps after the values may have gone: its texts are copied.
    auto lent = lendBound(sql, [&](sqlite3_stmt* stmt, std::string* why) {
        return bindSqliteValues(stmt, values, why, true);
    }, &code, &message);
    if (!lent) return nullptr;
    return std::make_shared<SqliteDataReader>(std::move(lent));
}

namespace {
[[maybe_unused]] const bool kCheckedStoresReset = pf::TestResets::add([] { SqliteDatabase::forgetCheckedStoresForTesting(); });
}  // namespace
