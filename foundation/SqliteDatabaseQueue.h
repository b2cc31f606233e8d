#pragma once
// One SQLite file behind a serial queue, for the stores that run every statement on
// their own queue. The connection is opened on first use and stays open; each inDatabase
// or inTransaction call is one turn of the queue: the caller waits until its work has run
// and no two turns overlap, whichever threads call. Work may call the queue again from
// inside a turn (it then runs in place). Results go back to the caller through the work's
// captures.
#include <functional>
#include <memory>
#include <string>

#include "foundation/SqliteConnection.h"
#include "foundation/SqliteDatabase.h"
#include "platform/core/RunLoop.h"

class SqliteDatabaseQueue {
public:
    explicit SqliteDatabaseQueue(std::string path);
    ~SqliteDatabaseQueue();
    SqliteDatabaseQueue(const SqliteDatabaseQueue&) = delete;
    SqliteDatabaseQueue& operator=(const SqliteDatabaseQueue&) = delete;

    const std::string& path() const { return database_.filename(); }
    // Whether the file could be opened (tried on first use).
    bool isOpen();

    // Runs the work with the open connection; false (and the work not run) when the file
    // cannot be opened.
    bool inDatabase(const std::function<void(SqliteConnection&)>& work);
    // Runs the work inside one transaction: committed when the work leaves rollback false,
    // rolled back otherwise. True only when the transaction was committed.
    bool inTransaction(const std::function<void(SqliteConnection&, bool& rollback)>& work);

    // Replaces the file whole in one turn. The work fills a fresh file beside it (the path
    // with ".part") inside one transaction; only once that commits does it take the file's
    // place, the queue's connection closed first (the next use opens the new file). When the
    // work asks for a rollback or anything fails, the part file goes and the file stays as it
    // was, or absent. The part file keeps its journal in memory and is not synced until it
    // is complete, once, before the rename: it counts only once renamed. True when replaced.
    bool replaceWhole(const std::function<void(SqliteConnection&, bool& rollback)>& work);

    // Closes the connection after the queued turns; the next use opens it again.
    void close();

private:
    bool ensureOpen();
    SqliteDatabase database_;
    SqliteConnection connection_;
    bool triedOpen_ = false;
    bool open_ = false;
    pf::SerialQueue queue_;
};
