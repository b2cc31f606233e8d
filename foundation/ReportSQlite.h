#pragma once
// The object store of one of the six small member and report stores. Each store type has
// its file under Application Support/DataBase and its entity; every file is opened with
// the whole "ReportSqlite" model, migrating lightly when an entity gained attributes, with
// a write-ahead log synced at every commit (StoreOptions::writeAheadLog), and one context
// used on the main thread holds the pending changes until saveEntity().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ManagedObjectContext.h"

class ReportSQlite {
public:
    // Store types.
    enum : std::int32_t { Person = 1, Institution = 2, PhysicalReport = 3, PhsicalImage = 4, PhysicalTxt = 5,
                          Relation = 6 };

    // A wrapper with its store open; null when the folder cannot be made.
    static std::shared_ptr<ReportSQlite> initCoredataSqlite(std::int32_t type);

    // The store file and entity of a type; empty for a type other than 1 to 6.
    static std::string fileNameForType(std::int32_t type);
    static std::string entityNameForType(std::int32_t type);

    // A new, unsaved object of the type's entity; null for a type other than 1 to 6.
    std::shared_ptr<ManagedObject> createEntity();
    // Marks the object, looked up in this context by its identity, as deleted.
    void deleteEntry(const std::shared_ptr<ManagedObject>& object);
    void deleteEntities(const std::vector<std::shared_ptr<ManagedObject>>& objects);
    // Saves pending changes; a failure is logged, the changes stay pending (held for the
    // session; the loss is noted once, pf::AppHome::noteLoss, or the full storage,
    // pf::AppHome::noteStorageFull) and false comes back (true also when nothing was pending).
    bool saveEntity();
    void updateEntity(const std::shared_ptr<ManagedObject>& object);

    // Building and running a fetch: QueryDBInit, then QueryDBSetPredicate and
    // QueryDBAddkey as needed, then QueryDBExecute.
    std::shared_ptr<FetchRequest> QueryDBInit();
    void QueryDBSetPredicate(std::shared_ptr<const StorePredicate> predicate);
    void QueryDBAddkey(const std::string& key, bool ascending);
    std::optional<std::vector<std::shared_ptr<ManagedObject>>> QueryDBExecute();

    const std::shared_ptr<ManagedObjectContext>& managedObjectContext() const { return context_; }
    const std::string& Sqlitefullpath() const { return fullpath_; }
    const std::string& Sqlitefilename() const { return filename_; }
    std::int32_t sqlitetype() const { return type_; }
    const std::shared_ptr<PersistentStoreCoordinator>& coordinator() const { return coordinator_; }
    const std::shared_ptr<const ManagedObjectModel>& managedModel() const { return model_; }
    const std::shared_ptr<FetchRequest>& request() const { return request_; }
    const std::vector<SortDescriptor>& queryConditionArray() const { return queryConditions_; }

private:
    std::shared_ptr<ManagedObjectContext> context_;
    std::string fullpath_;
    std::string filename_;
    std::int32_t type_ = 0;
    std::shared_ptr<PersistentStoreCoordinator> coordinator_;
    std::shared_ptr<const ManagedObjectModel> model_;
    std::shared_ptr<FetchRequest> request_;
    std::vector<SortDescriptor> queryConditions_;
};
