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
};

class PersistentStoreCoordinator {
public:
    explicit PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model);

    const std::shared_ptr<const ManagedObjectModel>& managedObjectModel() const { return model_; }

    // Opens the file (creating it when missing) and brings its tables to the model.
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

// The column type in which an attribute of the given type is kept.
const char* storeColumnType(AttributeType type);
