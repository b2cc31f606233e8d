#include "foundation/SqliteDatabaseQueue.h"

#include <sqlite3.h>

#include "platform/core/Log.h"

SqliteDatabaseQueue::SqliteDatabaseQueue(std::string path)
    : database_(std::move(path)), connection_(database_), queue_("sqlite:" + database_.filename()) {}

SqliteDatabaseQueue::~SqliteDatabaseQueue() { close(); }

bool SqliteDatabaseQueue::ensureOpen() {
    if (open_) return true;
    if (triedOpen_) return false;
    triedOpen_ = true;
    open_ = database_.open() == SQLITE_OK;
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
            connection_.rollback();
        }
    });
    return committed;
}

void SqliteDatabaseQueue::close() {
    queue_.sync([&] {
        database_.close();
        open_ = false;
        triedOpen_ = false;
    });
}
