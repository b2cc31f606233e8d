#pragma once
// One record of an object store: an object of an entity with a value per attribute. An
// object belongs to the context that made or fetched it; its changes stay pending in that
// context until the context saves.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/ManagedObjectModel.h"
#include "platform/core/Value.h"

class ManagedObjectContext;

// A text shared by its copies: the identities of a store's objects all name the same
// store file and entity, and point at one kept copy of it, so copying an identity copies
// no text and counts no references. Each distinct text is kept once for the life of the
// process (a process names few stores and entities), which also makes equal texts one.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text) : text_(kept(text)) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    const std::string& str() const { return text_ ? *text_ : empty(); }
    operator const std::string&() const { return str(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }

private:
    static const std::string& empty();
    // The kept copy of the text.
    static const std::string* kept(const std::string& text);
    const std::string* text_ = nullptr;
};

// The identity of an object: its store, entity and row, or a temporary number until the
// object's first save.
struct ManagedObjectID {
    SharedText storePath;
    SharedText entityName;
    std::int64_t primaryKey = 0;
    std::uint64_t temporaryId = 0;

    bool isTemporary() const { return primaryKey == 0; }
    bool operator==(const ManagedObjectID&) const = default;
};

class ManagedObject {
    struct InBlock;

public:
    ManagedObject(EntityDescription entity, ManagedObjectID id);
    // Shares the description with the other objects of the entity.
    ManagedObject(std::shared_ptr<const EntityDescription> entity, ManagedObjectID id);
    // For make(): the values go into the room behind the object, which *room names by the
    // time the object is built.
    ManagedObject(InBlock, std::shared_ptr<const EntityDescription> entity, ManagedObjectID id,
                  pf::Value* const* room);
    ~ManagedObject();
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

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
    bool isUpdated() const { return !inserted_ && hasChangedKeys(); }
    bool hasChanges() const { return inserted_ || deleted_ || hasChangedKeys(); }

private:
    friend class ManagedObjectContext;
    struct InBlock {};
    // Values by attribute position: the entity names them.
    using Values = std::vector<pf::Value>;

    // A shared object whose values live in the same block as the object and its reference
    // count, so that making, reading and letting go of an object touches one piece of memory.
    static std::shared_ptr<ManagedObject> make(std::shared_ptr<const EntityDescription> entity, ManagedObjectID id);

    // What an object with a record keeps from its first change on: the values as last read
    // from or written to the store (until then they are values_ themselves) and the
    // positions of the attributes changed since, each once.
    struct Pending {
        Values committed;
        std::vector<std::size_t> changed;
    };

    bool hasChangedKeys() const { return pending_ && !pending_->changed.empty(); }
    // The positions of the attributes changed since the values were last read or written
    // (none for an object without a record).
    const std::vector<std::size_t>& changedPositions() const;
    // The values as last read from or written to the store (none for an object without a
    // record).
    std::span<const pf::Value> committed() const;
    // Takes what the store holds as the current and committed values.
    void takeStored(std::int64_t version, Values values);
    // The current values are what the store holds, at that version.
    void keepAsStored(std::int64_t version);
    // The position of the attribute of that name; none for a name that is no attribute.
    std::optional<std::size_t> position(const std::string& key) const;

    std::shared_ptr<const EntityDescription> entity_;
    ManagedObjectID id_;
    std::unique_ptr<pf::Value[]> ownValues_;  // for an object not made by make()
    std::span<pf::Value> values_;             // current values, one per attribute
    std::unique_ptr<Pending> pending_;
    std::int64_t version_ = 0;
    bool inserted_ = false;
    bool deleted_ = false;
    ManagedObjectContext* context_ = nullptr;
};
