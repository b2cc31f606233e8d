#pragma once
// How the member and report stores journal their writes: a write-ahead log, synced to disk
// at every commit. A commit then costs one disk sync (of the log) where a rollback journal
// costs four (journal, folder, journal header, file); a process killed at any moment leaves
// each store at its last commit, and a commit that returned survives a power loss, as it
// did with the rollback journal. The log lives beside the file ("-wal", "-shm") and is folded
// into it when the last connection closes.
//
// The mode is set each time a store opens. A file written with a rollback journal opens as
// before (a journal left by a killed writer is rolled back first) and keeps the log from then on.
#include <cstdint>
#include <memory>

struct sqlite3;
class ReportSQlite;

class StoreJournal {
public:
    // On an open connection outside a transaction; true when the file now keeps a
    // write-ahead log. A file that cannot switch keeps its journal (logged), still working.
    static bool useWriteAheadLog(sqlite3* connection);
    // The same for an object store's connection; false without a store.
    static bool useWriteAheadLog(const std::shared_ptr<ReportSQlite>& store);
    // The object store of a type (ReportSQlite's), opened and switched to the log.
    static std::shared_ptr<ReportSQlite> openStore(std::int32_t type);
};
