#pragma once
// The working set of one object store, used on one thread: objects are inserted, changed,
// deleted and fetched here, and written to the store file only by save().
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/ManagedObject.h"
#include "foundation/PersistentStoreCoordinator.h"
#include "foundation/StorePredicate.h"

class SqliteStatement;
struct sqlite3;

struct SortDescriptor {
    std::string key;
    bool ascending = true;
};

struct FetchRequest {
    std::string entityName;
    std::shared_ptr<const StorePredicate> predicate;  // null: every object of the entity
    std::vector<SortDescriptor> sortDescriptors;
    // Objects come back with their values loaded; the store has no placeholders, so this
    // is kept only as the caller's request.
    bool returnsObjectsAsFaults = true;
};

// What a save does when an object's record changed in the file since it was read:
// fail the save, or keep, attribute by attribute, the values the store holds for the
// attributes changed there and the object's own values for the others.
enum class MergePolicy { Error, MergeByPropertyStoreTrump };

class ManagedObjectContext {
public:
    explicit ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator);
    ~ManagedObjectContext();
    ManagedObjectContext(const ManagedObjectContext&) = delete;
    ManagedObjectContext& operator=(const ManagedObjectContext&) = delete;

    const std::shared_ptr<PersistentStoreCoordinator>& persistentStoreCoordinator() const { return coordinator_; }
    MergePolicy mergePolicy() const { return mergePolicy_; }
    void setMergePolicy(MergePolicy policy) { mergePolicy_ = policy; }

    // A new object of the entity, inserted and not yet saved; null for an unknown entity.
    std::shared_ptr<ManagedObject> insertNewObject(const std::string& entityName);
    // The object of that identity in this context, read from the store when it is not
    // registered yet; null when there is no such object.
    std::shared_ptr<ManagedObject> objectWithID(const ManagedObjectID& id);
    // Marks an object of this context as deleted (an unsaved insertion simply goes away).
    void deleteObject(const std::shared_ptr<ManagedObject>& object);
    // Reads the object's record again; with mergeChanges its pending changes stay on top.
    void refreshObject(const std::shared_ptr<ManagedObject>& object, bool mergeChanges);

    bool hasChanges() const;
    // Writes every pending insertion, change and deletion in one transaction. On failure
    // nothing is written and the changes stay pending.
    bool save(StoreError* error = nullptr);
    // The objects of the request's entity that match its predicate, pending changes
    // included, in the order of its sort keys; absent when the fetch cannot run.
    std::optional<std::vector<std::shared_ptr<ManagedObject>>> executeFetchRequest(const FetchRequest& request,
                                                                                  StoreError* error = nullptr);

private:
    friend class ManagedObject;
    using RowKey = std::pair<std::string, std::int64_t>;
    // Objects by row, kept in the order they were added so that letting go of them walks
    // memory the way it was handed out. An open-addressed index, at most half full and probed
    // linearly, finds a row's place; each slot holds the row number's low half beside the
    // place, so a probe rarely looks at an entry it does not want. A removal moves the last
    // entry into the gap and shifts the index slots behind the freed one back, so no slot is
    // ever left marked as removed.
    class RowTable {
    public:
        // The object of the row; null when there is none.
        const std::shared_ptr<ManagedObject>* find(std::int64_t pk) const;
        // The object of the row, which `make` gives when there is none yet.
        template <class Make>
        const std::shared_ptr<ManagedObject>& findOrAdd(std::int64_t pk, Make make) {
            const Probe probe = locate(pk);
            if (probe.entry) return probe.entry->object;
            return add(probe, pk, make());
        }
        void set(std::int64_t pk, std::shared_ptr<ManagedObject> object);
        void erase(std::int64_t pk);
        // Lets go of every object, handing each to `f` first.
        template <class F>
        void clear(F f) {
            for (auto& entry : entries_) f(*entry.object);
            entries_.clear();
            index_.clear();
        }

    private:
        struct Entry {
            std::int64_t pk;
            std::shared_ptr<ManagedObject> object;
        };
        // Where a row is, or the free slot where it would go.
        struct Probe {
            Entry* entry;
            std::size_t slot;
        };
        Probe locate(std::int64_t pk) const;
        std::size_t home(std::int64_t pk) const;
        const std::shared_ptr<ManagedObject>& add(Probe probe, std::int64_t pk, std::shared_ptr<ManagedObject> object);
        // Rebuilds the index with room for n entries.
        void reindex(std::size_t n);

        std::vector<Entry> entries_;
        // Empty, or a power of two of slots: the row's low 32 bits in the high half, its
        // entry's position + 1 in the low half (0: a free slot).
        std::vector<std::uint64_t> index_;
    };

    // What the context holds of one entity: its description, shared by all its objects
    // here, and its objects that have a record, by row.
    struct EntityObjects {
        std::shared_ptr<const EntityDescription> description;
        SharedText name;
        RowTable saved;
    };
    EntityObjects& entityObjects(const EntityDescription& entity);
    // Brings storePath_, the path of the coordinator's store shared by the identities of
    // the objects, up to date.
    const SharedText& refreshStorePath();
    // The registered object of that row; null when there is none.
    std::shared_ptr<ManagedObject> savedObject(const std::string& entityName, std::int64_t pk) const;
    // The object of the row, registered when new; valid until the next registration. The
    // caller brought storePath_ up to date.
    const std::shared_ptr<ManagedObject>& registered(EntityObjects& objects, std::int64_t pk);
    // Called by an object of this context when one of its values changed.
    void noteChanged(const ManagedObject& object);
    std::vector<std::shared_ptr<ManagedObject>> changedObjects() const;

    std::shared_ptr<PersistentStoreCoordinator> coordinator_;
    MergePolicy mergePolicy_ = MergePolicy::Error;
    std::unordered_map<std::string, EntityObjects> entities_;
    SharedText storePath_;  // see refreshStorePath()
    // Saved objects that were changed or deleted since the last save, in row order; an
    // object whose changes were dropped again is passed over.
    std::set<RowKey> changed_;
    std::vector<std::shared_ptr<ManagedObject>> inserted_;  // objects not saved yet
    // The saves' statements of each entity (insert, select, update, delete), each prepared at
    // its first use and kept for the next saves while the store's connection is the same
    // (they keep that connection alive until they go, so a new one is never taken for it).
    std::unordered_map<const EntityDescription*, std::array<std::unique_ptr<SqliteStatement>, 4>> statements_;
    sqlite3* statementsConnection_ = nullptr;
};
