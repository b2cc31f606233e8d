#pragma once
// One record of an object store: an object of an entity with a value per attribute. An
// object belongs to the context that made or fetched it; its changes stay pending in that
// context until the context saves.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "foundation/ManagedObjectModel.h"
#include "platform/core/Value.h"

class ManagedObjectContext;

// The identity of an object: its store, entity and row, or a temporary number until the
// object's first save.
struct ManagedObjectID {
    std::string storePath;
    std::string entityName;
    std::int64_t primaryKey = 0;
    std::uint64_t temporaryId = 0;

    bool isTemporary() const { return primaryKey == 0; }
    bool operator==(const ManagedObjectID&) const = default;
};

class ManagedObject {
public:
    ManagedObject(EntityDescription entity, ManagedObjectID id);
    // Shares the description with the other objects of the entity.
    ManagedObject(std::shared_ptr<const EntityDescription> entity, ManagedObjectID id);

    const EntityDescription& entity() const { return *entity_; }
    const std::string& entityName() const { return entity_->name; }
    const ManagedObjectID& objectID() const { return id_; }
    // The context the object lives in; null once that context is gone.
    ManagedObjectContext* managedObjectContext() const { return context_; }

    // The attribute's value (null when unset or not an attribute of the entity).
    pf::Value valueForKey(const std::string& key) const;
    // Sets an attribute, converted to the attribute's type; false for a key that names no
    // attribute. A value equal to the current one changes nothing.
    bool setValue(const pf::Value& value, const std::string& key);

    // Typed reads: a text attribute as text (absent when null); numbers as numbers.
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::int64_t integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;

    bool isInserted() const { return inserted_; }
    bool isDeleted() const { return deleted_; }
    bool isUpdated() const { return !inserted_ && !changedKeys_.empty(); }
    bool hasChanges() const { return inserted_ || deleted_ || !changedKeys_.empty(); }

private:
    friend class ManagedObjectContext;

    std::shared_ptr<const EntityDescription> entity_;
    ManagedObjectID id_;
    pf::Dict values_;     // current values
    pf::Dict committed_;  // values as last read from or written to the store
    std::int64_t version_ = 0;
    std::set<std::string> changedKeys_;
    bool inserted_ = false;
    bool deleted_ = false;
    ManagedObjectContext* context_ = nullptr;
};
