#pragma once
// Connects an object model to one SQLite store file. Adding the store creates a table per
// entity of the model; with automatic migration and inferred mapping, an entity that
// gained attributes since the file was written gets the new columns (old rows read null
// there). A change that cannot be inferred (an attribute whose type changed) leaves the
// coordinator without a store.
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/ManagedObjectModel.h"
#include "foundation/SqliteDatabase.h"

struct StoreError {
    std::string domain = "ObjectStoreErrorDomain";
    int code = 0;
    std::string description;
    std::string details;
};

struct StoreOptions {
    bool migratePersistentStoresAutomatically = false;
    bool inferMappingModelAutomatically = false;
    // Journal the file's writes in a write-ahead log synced at every commit (instead of
    // SQLite's rollback journal): a commit costs one disk sync of the log where the rollback
    // journal costs four (journal, folder, journal header, file). A process killed at any
    // moment leaves the file at its last commit, and a commit that returned survives a power
    // loss, as with the rollback journal. The log lives beside the file ("-wal", "-shm"); it
    // is folded into the file when the last connection closes, and its file stays for the
    // next start (whose first commit appends to it instead of making a new log).
    //
    // The mode is set as the store opens, before the tables are brought to the model, so that
    // the log is open (and a new file's tables are in it) before the first use. A file written
    // with a rollback journal opens as before (a journal left by a killed writer is rolled back
    // first) and keeps the log from then on; a file that cannot switch keeps its journal
    // (logged) and still works.
    bool writeAheadLog = false;
};

class PersistentStoreCoordinator {
public:
    explicit PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model);

    const std::shared_ptr<const ManagedObjectModel>& managedObjectModel() const { return model_; }

    // Opens the file (creating it when missing), sets its journal and brings its tables to
    // the model.
    bool addSQLiteStore(const std::filesystem::path& path, StoreOptions options, StoreError* error = nullptr);
    bool hasStore() const { return database_ != nullptr; }
    const std::string& storePath() const { return storePath_; }
    // The open connection of the store, for the contexts; null without a store.
    SqliteDatabase* database() const { return database_.get(); }

private:
    std::shared_ptr<const ManagedObjectModel> model_;
    std::unique_ptr<SqliteDatabase> database_;
    std::string storePath_;
};

// Switches an open connection, outside a transaction, to a write-ahead log synced at every
// commit and kept (as a file) after the last connection closes; true when the file now keeps
// the log. A file that cannot switch keeps its journal
// (logged), still working.
bool useWriteAheadLog(sqlite3* connection);

// The column type in which an attribute of the given type is kept.
const char* storeColumnType(AttributeType type);
