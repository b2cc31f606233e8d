#pragma once
// A thin wrapper of one SQLite file for the stores that keep their own SQL. The file is
// opened for one operation at a time: a connection exists only between open() and close().
// Results are SQLite's result codes; failures also fill an optional error out-argument.
//
// Anything that came from outside (server replies, typed text) goes into SQL only as a
// bound value: the operations taking `values` bind them to the statement's "?" markers,
// so a value holding ', ; or -- is stored and matched literally.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Value.h"

struct sqlite3;
struct sqlite3_stmt;
struct SqliteCachedStatement;
class SqliteDataReader;

// Errors of the wrapper: domain "SQLITE_ERROR_DOMAIN", SQLite's result code (or 0 when the
// row id could not be read) and a readable description.
struct SqliteError {
    static constexpr const char* kDomain = "SQLITE_ERROR_DOMAIN";
    std::string domain = kDomain;
    int code = 0;
    std::string localizedDescription;
};

class SqliteDatabase {
public:
    // Remembers a copy of the path; nothing is opened.
    explicit SqliteDatabase(std::string filename);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::string& filename() const { return filename_; }
    // The current connection, null when none is open.
    sqlite3* database() const { return database_; }

    // Opens (creating the file when missing) and makes the connection current; 0 on
    // success, else SQLite's code, with the failed connection closed again. A connection
    // opened for one thread takes no lock on each call: its owner never uses it from two
    // threads at once.
    // A file of the application home is looked at whole the first time the process opens
    // it: one that does not read as a database is set aside (pf::AppHome::setAside) and made
    // anew; one the disk cannot serve (full) is kept, the member told that the phone's
    // storage is full (pf::AppHome::noteStorageFull, as for every write that finds no room),
    // and looked at again at its next open.
    int open(bool forOneThread = false);
    // Tests start with no file looked at yet.
    static void forgetCheckedStoresForTesting();
    // What the member loses with the store file (a path or a bare name) made anew, where he
    // would miss it ("家庭成员", "本地报告", ...); "" for the stores of lists fetched again.
    static std::string lossOfStore(const std::string& file);
    // Closes the current connection; nothing happens when none is open.
    void close();

    // Runs the whole SQL text (every statement in it, in order), opening and closing the file.
    int executeNonQuery(const std::string& sql, SqliteError* error = nullptr);
    // As above; with openAutomatically false the caller's open connection is used.
    int executeNonQuery(const std::string& sql, bool openAutomatically, SqliteError* error);
    // Opens, runs the statement, reads the last inserted row id into the out-argument, closes.
    int executeNonQuery(const std::string& sql, std::int32_t* outputLastInsertRowId, SqliteError* error);

    // One statement with its "?" markers bound to `values` in order (null, boolean,
    // integer, double, text; byte data as a blob). The number of values must equal the
    // number of markers, and the text must hold one statement only.
    int executeNonQuery(const std::string& sql, const pf::Array& values, SqliteError* error = nullptr);
    int executeNonQuery(const std::string& sql, const pf::Array& values, bool openAutomatically,
                        SqliteError* error);
    int executeNonQuery(const std::string& sql, const pf::Array& values, std::int32_t* outputLastInsertRowId,
                        SqliteError* error);
    // One statement whose markers all take texts, bound where they are (no copy; they only
    // need to last until the call returns): for writing many rows of texts at once.
    int executeNonQuery(const std::string& sql, std::span<const std::string_view> texts, bool openAutomatically,
                        SqliteError* error);

    // Prepares the first statement of the text on the open connection; null when there is
    // no open connection or SQLite cannot prepare it.
    std::shared_ptr<SqliteDataReader> executeQuery(const std::string& sql);
    // The same with bound values; null also when the values do not fit the markers.
    std::shared_ptr<SqliteDataReader> executeQuery(const std::string& sql, const pf::Array& values);

private:
    // Binds a lent statement's markers; SQLite's code, with a message on failure.
    using Binder = std::function<int(sqlite3_stmt*, std::string*)>;
    int runBound(const std::string& sql, const Binder& bind, SqliteError* error);
    // The same, opening and closing the file around it when asked to.
    int runBound(const std::string& sql, const Binder& bind, bool openAutomatically, SqliteError* error);
    // Opens, runs the statement on that connection, reads the last inserted row id, closes.
    int runReadingRowId(const std::function<int()>& run, std::int32_t* out, SqliteError* error);
    int readLastRowId(std::int32_t* out, SqliteError* error);
    // The statements with bound values run on the open connection stay prepared until it
    // closes, so a store writing many rows in one transaction prepares each text once.
    // Null with code and message on failure; the statement comes back bound and lent.
    std::shared_ptr<SqliteCachedStatement> lendBound(const std::string& sql, const Binder& bind, int* code,
                                                     std::string* message);

    std::string filename_;
    sqlite3* database_ = nullptr;
    std::unordered_map<std::string, std::shared_ptr<SqliteCachedStatement>> cache_;
};
