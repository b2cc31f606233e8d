/*
 * Runs callers' work on one connection opened on demand, with the serial queue guarding the open
 * flags as well as the connection. The operations wait in sync, so locals captured by reference
 * carry their results back. Work may set a rollback flag, and the return value tells whether it
 * ran, committed or replaced the file. A whole replacement is written through a separate
 * connection, then swapped in by a rename.
 */
#include "foundation/SqliteDatabaseQueue.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace {

// Flushes a closed file's content to the disk; false when it cannot.
bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

// Member order matters: connection_ refers to database_, and the queue's label takes the filename
// from it because path has already been moved away.
SqliteDatabaseQueue::SqliteDatabaseQueue(std::string path)
    : database_(std::move(path)), connection_(database_), queue_("sqlite:" + database_.filename()) {}

SqliteDatabaseQueue::~SqliteDatabaseQueue() { close(); }

bool SqliteDatabaseQueue::ensureOpen() {
    if (open_) return true;
    // A failed open is remembered, so later turns fail at once until close() or a replacement
    // clears the flag.
    if (triedOpen_) return false;
    triedOpen_ = true;
    // Only the queue's own thread ever uses the connection, one turn at a time: it takes no
    // lock on each call.
    open_ = database_.open(true) == SQLITE_OK;
    // A statement waits up to 5000 ms for another connection's lock before it fails as busy.
    if (open_) sqlite3_busy_timeout(database_.database(), 5000);
    return open_;
}

bool SqliteDatabaseQueue::isOpen() {
    bool open = false;
    queue_.sync([&] { open = ensureOpen(); });
    return open;
}

bool SqliteDatabaseQueue::inDatabase(const std::function<void(SqliteConnection&)>& work) {
    bool ran = false;
    queue_.sync([&] {
        if (!ensureOpen()) return;
        work(connection_);
        ran = true;
    });
    return ran;
}

bool SqliteDatabaseQueue::inTransaction(const std::function<void(SqliteConnection&, bool&)>& work) {
    bool committed = false;
    queue_.sync([&] {
        if (!ensureOpen()) return;
        if (connection_.inTransaction()) {
            // Called from inside another transaction's turn: SQLite has no nesting, so the
            // work joins the outer transaction, whose work decides about the commit.
            bool rollback = false;
            // This flag decides only the inner call's answer: nothing is undone here, so the outer
            // work must set its own to drop the changes.
            work(connection_, rollback);
            committed = !rollback;
            return;
        }
        if (!connection_.beginTransaction()) return;
        bool rollback = false;
        work(connection_, rollback);
        if (rollback) {
            connection_.rollback();
            return;
        }
        committed = connection_.commit();
        if (!committed) {
            pf::Log::write("transaction commit failed: " + connection_.lastError().localizedDescription);
            // A refused commit can leave the transaction open, and the next call would then join
            // it instead of beginning its own.
            connection_.rollback();
        }
    });
    return committed;
}

bool SqliteDatabaseQueue::replaceWhole(const std::function<void(SqliteConnection&, bool&)>& work) {
    bool replaced = false;
    queue_.sync([&] {
        const std::string part = database_.filename() + ".part";
        std::error_code ec;
        std::filesystem::remove(part, ec);
        bool committed = false;
        {
            // A connection of this turn alone: no other connection ever sees the part file.
            SqliteDatabase file(part);
            SqliteConnection writer(file);
            if (file.open(true) == SQLITE_OK &&
                writer.executeStatements("PRAGMA locking_mode=EXCLUSIVE;PRAGMA journal_mode=MEMORY;"
                                         "PRAGMA synchronous=OFF;") &&
                writer.beginTransaction()) {
                bool rollback = false;
                work(writer, rollback);
                if (!rollback) {
                    committed = writer.commit();
                    if (!committed) pf::Log::write("rewrite commit failed: " + writer.lastError().localizedDescription);
                }
                if (!committed) writer.rollback();
            }
            file.close();
        }
        // With synchronous off SQLite has flushed nothing itself; renaming before this could leave
        // an incomplete file in place after a power cut.
        if (committed) committed = syncFile(part);
        if (committed) {
            // A connection left open would go on using the old file after the rename.
            database_.close();
            open_ = false;
            triedOpen_ = false;
            std::filesystem::rename(part, database_.filename(), ec);
            committed = !ec;
        }
        if (!committed) std::filesystem::remove(part, ec);
        replaced = committed;
    });
    return replaced;
}

void SqliteDatabaseQueue::close() {
    queue_.sync([&] {
        database_.close();
        open_ = false;
        triedOpen_ = false;
    });
}
