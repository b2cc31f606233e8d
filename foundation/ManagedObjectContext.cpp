/*
 * Keeps the objects read from and written to an SQLite store, with one object per row and context,
 * and tracks which have unsaved changes. Fetches and lookups pass each row through a table per
 * entity that maps row numbers to objects, so a row met again gives the same object. Edits and
 * deletions of saved rows are listed in changed_, new objects in inserted_. A save writes both
 * lists in one transaction, checking a version number per row, and alters the objects only after
 * the commit. The table is a dense entry list with a separate hash index.
 */
#include "foundation/ManagedObjectContext.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

#include "foundation/SqliteDataReader.h"
#include "foundation/SqliteStatement.h"
#include "foundation/StoreSql.h"

namespace {

using store_sql::quoted;
using store_sql::setError;

// The counter is shared by all contexts of the process and atomic, so no two new objects get the
// same number. It starts at 1, which leaves 0 for identities that name a stored row.
std::uint64_t nextTemporaryId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Fixes the column order the row readers rely on: Z_PK is column 0, Z_OPT (the version) is column
// 1, and the attributes follow from column 2 in the entity's order. A change here must be matched
// in rowKey(), rowVersion() and readValues().
std::string selectColumns(const EntityDescription& entity) {
    std::string sql = "SELECT Z_PK, Z_OPT";
    for (const auto& a : entity.attributes) sql += ", " + quoted(a.name);
    return sql + " FROM " + quoted(entity.name);
}

std::string textOf(sqlite3_value* value) {
    // The text is asked for before its length: the first call may convert the value to UTF-8, and
    // the length must be that of the converted bytes. Passing the length on also keeps text that
    // contains a zero byte whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

// A stored value as it is.
pf::Value storedValue(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: return pf::Value(static_cast<std::int64_t>(sqlite3_value_int64(value)));
        case SQLITE_FLOAT: return pf::Value(sqlite3_value_double(value));
        case SQLITE_TEXT: return pf::Value(textOf(value));
        case SQLITE_BLOB: {
            auto p = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
            // SQLite gives a null pointer for a blob of length zero; with a length of 0 that makes
            // an empty range and so empty bytes, not a null value.
            return pf::Value(pf::Bytes(p, p + sqlite3_value_bytes(value)));
        }
        default: return pf::Value();
    }
}

// A column as an attribute of the type holds it: what is stored the way the attribute
// holds it is read straight into the value, anything else is converted. The column is
// taken once as a value and read without further calls on the statement; that value is
// unprotected, which is sound because a context and its store's connection are used on one
// thread.
pf::Value attributeValue(sqlite3_stmt* stmt, int index, AttributeType type) {
    sqlite3_value* column = sqlite3_column_value(stmt, index);
    switch (sqlite3_value_type(column)) {
        // Null stays null for each attribute type and never reaches the conversion below.
        case SQLITE_NULL: return pf::Value();
        case SQLITE_INTEGER: {
            const std::int64_t i = sqlite3_value_int64(column);
            if (type == AttributeType::Integer64) return pf::Value(i);
            if (type == AttributeType::Integer32) return pf::Value(static_cast<std::int32_t>(i));
            if (type == AttributeType::Integer16) return pf::Value(static_cast<std::int16_t>(i));
            // An integer under any other attribute type, such as a whole number stored for a
            // Double attribute, leaves the switch and is converted at the end.
            break;
        }
        case SQLITE_FLOAT:
            if (type == AttributeType::Double || type == AttributeType::Date)
                return pf::Value(sqlite3_value_double(column));
            break;
        case SQLITE_TEXT:
            if (type == AttributeType::String) return pf::Value(textOf(column));
            break;
        default: break;
    }
    return coerceToAttribute(storedValue(column), type);
}

using Values = std::vector<pf::Value>;

// Reads the attribute values of the current row of a statement made by selectColumns()
// into values, one per attribute of the entity, by position.
void readValues(sqlite3_stmt* stmt, const EntityDescription& entity, std::span<pf::Value> values) {
    // The attributes start after Z_PK and Z_OPT. The span must have room for one value per
    // attribute, as nothing here checks its length.
    int column = 2;
    auto value = values.begin();
    for (const auto& a : entity.attributes) *value++ = attributeValue(stmt, column++, a.type);
}

Values readValues(sqlite3_stmt* stmt, const EntityDescription& entity) {
    Values values(entity.attributes.size());
    readValues(stmt, entity, values);
    return values;
}

std::int64_t rowKey(sqlite3_stmt* stmt) { return sqlite3_column_int64(stmt, 0); }
std::int64_t rowVersion(sqlite3_stmt* stmt) { return sqlite3_column_int64(stmt, 1); }

std::string selectByKey(const EntityDescription& entity) { return selectColumns(entity) + " WHERE Z_PK = ?"; }

struct StoredRow {
    std::int64_t version = 0;
    Values values;
};

// Gives nothing both when the row is absent and when the query could not be run, so callers cannot
// tell the two apart. The values are copied out before the reader closes, because a column's value
// lasts only as long as the statement stays on its row.
std::optional<StoredRow> readRow(SqliteDatabase& db, const EntityDescription& entity, std::int64_t pk) {
    auto reader = db.executeQuery(selectByKey(entity), pf::Array{pf::Value(pk)});
    if (!reader || !reader->read()) return std::nullopt;
    StoredRow row{rowVersion(reader->statement()), readValues(reader->statement(), entity)};
    reader->close();
    return row;
}

// Where each statement of an entity is kept.
enum StatementSlot { kInsert, kSelect, kUpdate, kRemove };

// Z_PK is left out so that SQLite assigns the row number, which save() then asks for. The version
// is written as the literal 1, so the markers belong to the attributes alone: for attributes a and
// b the values are (1, ?, ?), bound from position 1.
std::string insertSql(const EntityDescription& entity) {
    std::string columns = "Z_OPT", markers = "1";
    for (const auto& a : entity.attributes) {
        columns += ", " + quoted(a.name);
        markers += ", ?";
    }
    return "INSERT INTO " + quoted(entity.name) + " (" + columns + ") VALUES (" + markers + ")";
}

// Sets every attribute, changed or not, so that one prepared statement serves all updates of an
// entity. Marker 1 is the new version, the attributes start at marker 2 and the key comes last.
std::string updateSql(const EntityDescription& entity) {
    std::string assignments = "Z_OPT = ?";
    for (const auto& a : entity.attributes) assignments += ", " + quoted(a.name) + " = ?";
    return "UPDATE " + quoted(entity.name) + " SET " + assignments + " WHERE Z_PK = ?";
}

// Binds the values of the entity's attributes, in its order, from the marker at the
// position on.
int bindAttributes(SqliteStatement& statement, int position, std::span<const pf::Value> values,
                   SqliteError* error) {
    // Stops at the first value that cannot be bound and returns its code. An insertion starts at
    // position 1, an update at 2.
    for (const auto& v : values) {
        const int rc = statement.bindValue(position++, v, error);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// A row table's index slot: the row number's low half, beside its entry's place + 1.
std::uint64_t rowTag(std::int64_t pk) { return static_cast<std::uint64_t>(pk) << 32; }
// Undoes the + 1 in the slot's low half. That offset keeps a used slot from ever being 0, the mark
// of an empty one: row 5 at place 0 is stored as 0x500000001, and this gives back 0.
std::size_t entryPlace(std::uint64_t slot) { return static_cast<std::size_t>(slot & 0xffffffffu) - 1; }

}  // namespace

// The mask works as a remainder only because the index size is a power of two, which reindex()
// ensures. The index must not be empty here.
std::size_t ManagedObjectContext::RowTable::home(std::int64_t pk) const {
    // Fibonacci hashing spreads the consecutive numbers of rows over the index.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(pk) * 0x9E3779B97F4A7C15ull) >> 32) &
           (index_.size() - 1);
}

// Finds the row's entry, or the empty slot where it would go. Probing runs from the home slot to
// the first empty one, wrapping at the end; it stops because add() and reindex() keep at least
// half of the slots empty.
ManagedObjectContext::RowTable::Probe ManagedObjectContext::RowTable::locate(std::int64_t pk) const {
    if (index_.empty()) return {nullptr, 0};
    const std::uint64_t tag = rowTag(pk);
    for (std::size_t i = home(pk);; i = (i + 1) & (index_.size() - 1)) {
        const std::uint64_t slot = index_[i];
        if (slot == 0) return {nullptr, i};
        if ((slot & ~0xffffffffull) == tag) {
            // The tag holds only the low 32 bits of the row number, so rows 1 and 4294967297 share
            // one; the full number in the entry decides. Comparing tags first spares most visits
            // to the entries. The const is cast away because set() replaces the object through the
            // same probe.
            auto& entry = const_cast<Entry&>(entries_[entryPlace(slot)]);
            if (entry.pk == pk) return {&entry, i};
        }
    }
}

const std::shared_ptr<ManagedObject>* ManagedObjectContext::RowTable::find(std::int64_t pk) const {
    const Probe probe = locate(pk);
    return probe.entry ? &probe.entry->object : nullptr;
}

// The probe must come from locate() for this row, with no change to the table since, and must have
// found no entry. The returned reference points into entries_, so it holds only until the next
// addition or removal.
const std::shared_ptr<ManagedObject>& ManagedObjectContext::RowTable::add(Probe probe, std::int64_t pk,
                                                                          std::shared_ptr<ManagedObject> object) {
    entries_.push_back({pk, std::move(object)});
    // With 16 slots the ninth entry triggers a rebuild to 32, since 18 is more than 16. An empty
    // index is always rebuilt, so the placeholder slot 0 that locate() gives for it is never
    // written to. Otherwise the size after the push is already the new entry's place + 1.
    if (2 * entries_.size() > index_.size()) reindex(entries_.size());
    else index_[probe.slot] = rowTag(pk) | entries_.size();
    return entries_.back().object;
}

void ManagedObjectContext::RowTable::reindex(std::size_t n) {
    // The size is the smallest power of two, from 16 up, that holds at least twice n: 9 entries
    // give 32. Slots depend on the size, so each entry is placed anew rather than copied from the
    // old index.
    std::size_t size = 16;
    while (size < 2 * n) size *= 2;
    index_.assign(size, 0);
    for (std::size_t place = 0; place < entries_.size(); ++place) {
        std::size_t i = home(entries_[place].pk);
        while (index_[i] != 0) i = (i + 1) & (size - 1);
        index_[i] = rowTag(entries_[place].pk) | (place + 1);
    }
}

void ManagedObjectContext::RowTable::set(std::int64_t pk, std::shared_ptr<ManagedObject> object) {
    // Setting a null object removes the row, so the table gains no null entries this way.
    if (!object) return erase(pk);
    const Probe probe = locate(pk);
    if (probe.entry) probe.entry->object = std::move(object);
    else add(probe, pk, std::move(object));
}

void ManagedObjectContext::RowTable::erase(std::int64_t pk) {
    const Probe probe = locate(pk);
    if (!probe.entry) return;
    const std::size_t mask = index_.size() - 1;
    const std::size_t place = entryPlace(index_[probe.slot]);
    // The last entry moves into the gap; its slot is told its new place.
    if (place + 1 != entries_.size()) {
        Entry& last = entries_.back();
        // The last entry's slot is found by its place rather than its row number. This has to
        // happen before pop_back(), while that place is still entries_.size() - 1, and the slot
        // must be rewritten before the entry itself moves.
        std::size_t i = home(last.pk);
        while (entryPlace(index_[i]) != entries_.size() - 1) i = (i + 1) & mask;
        index_[i] = rowTag(last.pk) | (place + 1);
        entries_[place] = std::move(last);
    }
    entries_.pop_back();
    // Frees the slot and moves back each following slot of the run that could no longer be
    // reached past it: one whose home is not cyclically within (freed, its own place].
    std::size_t freed = probe.slot;
    index_[freed] = 0;
    for (std::size_t j = (freed + 1) & mask; index_[j] != 0; j = (j + 1) & mask) {
        const std::size_t h = home(entries_[entryPlace(index_[j])].pk);
        // The second form is for a run that wraps past the end. In an index of 16 with slot 14
        // freed and j at 0, an entry with home 15 stays, as its probe starts after the gap. One
        // with home 14 would be cut off by the gap, so it moves to slot 14 and slot 0 becomes the
        // new gap.
        const bool reachable = freed < j ? (freed < h && h <= j) : (freed < h || h <= j);
        if (reachable) continue;
        index_[freed] = index_[j];
        index_[j] = 0;
        freed = j;
    }
}

ManagedObjectContext::ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator)
    : coordinator_(std::move(coordinator)) {}

// The description is copied once per entity name and shared by the objects made here. Its address
// therefore stays the same, which save() counts on when it keys prepared statements by it.
ManagedObjectContext::EntityObjects& ManagedObjectContext::entityObjects(const EntityDescription& entity) {
    auto& objects = entities_[entity.name];
    if (!objects.description) {
        objects.description = std::make_shared<const EntityDescription>(entity);
        objects.name = entity.name;
    }
    return objects;
}

const SharedText& ManagedObjectContext::refreshStorePath() {
    if (storePath_ != coordinator_->storePath()) storePath_ = coordinator_->storePath();
    return storePath_;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::savedObject(const std::string& entityName,
                                                                 std::int64_t pk) const {
    auto objects = entities_.find(entityName);
    if (objects == entities_.end()) return nullptr;
    const auto* object = objects->second.saved.find(pk);
    return object ? *object : nullptr;
}

// A newly made object has no values from the store yet; the caller must fill them in from the row.
// It takes its identity from storePath_, so callers bring that up to date with refreshStorePath()
// first.
const std::shared_ptr<ManagedObject>& ManagedObjectContext::registered(EntityObjects& objects, std::int64_t pk) {
    return objects.saved.findOrAdd(pk, [&] {
        auto object =
            ManagedObject::make(objects.description, ManagedObjectID{storePath_, objects.name, pk, 0});
        object->context_ = this;
        return object;
    });
}

// New objects are skipped because inserted_ already lists them and they have no row number to be
// listed by. An entry is only a hint: readers of changed_ look the object up again and ask whether
// it still has changes.
void ManagedObjectContext::noteChanged(const ManagedObject& object) {
    if (!object.inserted_) changed_.insert({object.entity_->name, object.id_.primaryKey});
}

ManagedObjectContext::~ManagedObjectContext() {
    // Callers may hold objects longer than the context lives, so their back pointers are cleared
    // here and not left dangling.
    for (auto& [name, objects] : entities_) objects.saved.clear([](ManagedObject& object) { object.context_ = nullptr; });
    for (auto& object : inserted_) object->context_ = nullptr;
}

// Nothing is written to the store until save(). The row number 0 marks the identity as temporary,
// and the temporary number tells the new objects apart. Gives null when there is no coordinator,
// no model or no such entity.
std::shared_ptr<ManagedObject> ManagedObjectContext::insertNewObject(const std::string& entityName) {
    const EntityDescription* entity =
        coordinator_ && coordinator_->managedObjectModel() ? coordinator_->managedObjectModel()->entity(entityName)
                                                           : nullptr;
    if (!entity) return nullptr;
    EntityObjects& objects = entityObjects(*entity);
    auto object = ManagedObject::make(
        objects.description, ManagedObjectID{refreshStorePath(), objects.name, 0, nextTemporaryId()});
    object->inserted_ = true;
    object->context_ = this;
    inserted_.push_back(object);
    return object;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::objectWithID(const ManagedObjectID& id) {
    // Temporary identities are matched only against objects not yet saved. A copy of an identity
    // taken before the first save still has row number 0, so it finds nothing once that save has
    // emptied inserted_.
    if (id.isTemporary()) {
        for (auto& object : inserted_)
            if (object->id_ == id) return object;
        return nullptr;
    }
    // An object already in the table is returned as it stands, pending changes included, without
    // reading the store. Use refreshObject() to see newer stored values.
    if (id.storePath == coordinator_->storePath())
        if (auto object = savedObject(id.entityName, id.primaryKey)) return object;
    if (!coordinator_->hasStore() || id.storePath != coordinator_->storePath()) return nullptr;
    const EntityDescription* entity = coordinator_->managedObjectModel()->entity(id.entityName);
    if (!entity) return nullptr;
    EntityObjects& objects = entityObjects(*entity);
    // The row is read before an object is registered, so a number with no row leaves nothing
    // behind in the table.
    auto row = readRow(*coordinator_->database(), *objects.description, id.primaryKey);
    if (!row) return nullptr;
    refreshStorePath();
    const auto& object = registered(objects, id.primaryKey);
    if (!object->hasChanges()) object->takeStored(row->version, std::move(row->values));
    return object;
}

void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    if (!object || object->context_ != this) return;
    // A new object has no row to remove, so it is dropped at once and save() never sees it. A
    // saved one is only marked; it stays in the table until the deletion has been committed.
    if (object->inserted_) {
        std::erase(inserted_, object);
        object->context_ = nullptr;
        object->deleted_ = true;
        return;
    }
    object->deleted_ = true;
    noteChanged(*object);
}

void ManagedObjectContext::refreshObject(const std::shared_ptr<ManagedObject>& object, bool mergeChanges) {
    if (!object || object->context_ != this || object->id_.isTemporary() || !coordinator_->hasStore()) return;
    auto row = readRow(*coordinator_->database(), *object->entity_, object->id_.primaryKey);
    // When the row cannot be read the object keeps its values, changes and version.
    if (!row) return;
    if (!mergeChanges || !object->hasChangedKeys()) {
        object->takeStored(row->version, std::move(row->values));
        return;
    }
    // The pending changes stay on top of what the store holds now.
    Values values = row->values;
    // Say a row was read as (A, 1), the second value was set to 5 here, and the store now holds
    // (B, 2). The current values become (B, 5) and the committed ones (B, 2). Taking the row's
    // version as well means the next save sees no conflict with a change already merged here.
    for (const std::size_t at : object->changedPositions()) values[at] = object->values_[at];
    std::move(values.begin(), values.end(), object->values_.begin());
    object->pending_->committed = std::move(row->values);
    object->version_ = row->version;
}

// Saved objects, both edited and deleted, come before new ones, and save() writes and applies them
// in this order.
std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::changedObjects() const {
    std::vector<std::shared_ptr<ManagedObject>> out;
    for (const auto& [entityName, pk] : changed_) {
        auto object = savedObject(entityName, pk);
        if (object && object->hasChanges()) out.push_back(std::move(object));
    }
    for (const auto& object : inserted_) out.push_back(object);
    return out;
}

bool ManagedObjectContext::hasChanges() const {
    if (!inserted_.empty()) return true;
    // Asks the same question as changedObjects() but stops at the first object with changes and
    // builds no list.
    for (const auto& [entityName, pk] : changed_) {
        auto object = savedObject(entityName, pk);
        if (object && object->hasChanges()) return true;
    }
    return false;
}

bool ManagedObjectContext::save(StoreError* error) {
    if (!hasChanges()) return true;
    if (!coordinator_ || !coordinator_->hasStore()) {
        setError(error, 134030, "the context has no persistent store to save to");
        return false;
    }
    SqliteDatabase& db = *coordinator_->database();
    SqliteError sqlError;
    // IMMEDIATE takes the write lock at the start. No other connection can then change a row
    // between the version check and the update that relies on it.
    if (db.executeNonQuery("BEGIN IMMEDIATE", false, &sqlError) != SQLITE_OK) {
        setError(error, sqlError.code, "the store cannot be written", sqlError.localizedDescription);
        return false;
    }
    // Undoes everything written so far and always returns false. The objects have not been touched
    // at this point, so their changes stay pending and a later save can try again.
    auto fail = [&](int code, std::string description, std::string details) {
        db.executeNonQuery("ROLLBACK", false, nullptr);
        setError(error, code, std::move(description), std::move(details));
        return false;
    };

    // What each object becomes once the transaction has committed.
    struct Outcome {
        std::shared_ptr<ManagedObject> object;
        std::int64_t pk = 0;
        std::int64_t version = 0;
        std::optional<Values> merged;  // values that differ from the object's own
    };
    std::vector<Outcome> outcomes;
    // A prepared statement belongs to the connection it was made on, so the kept ones are dropped
    // when the store's connection is a different one.
    if (statementsConnection_ != db.database()) {
        statements_.clear();
        statementsConnection_ = db.database();
    }
    // The entity's statement of one kind, prepared at its first use.
    auto prepared = [&](std::unique_ptr<SqliteStatement>& slot, auto sql) {
        if (!slot) slot = SqliteStatement::prepare(db, sql(), &sqlError);
        return slot.get();
    };
    const std::vector<std::shared_ptr<ManagedObject>> changed = changedObjects();
    outcomes.reserve(changed.size());
    for (const auto& object : changed) {
        const EntityDescription& entity = *object->entity_;
        auto& entityStatements = statements_[&entity];
        Outcome out{object, object->id_.primaryKey, object->version_, std::nullopt};
        if (object->deleted_) {
            SqliteStatement* remove = prepared(entityStatements[kRemove], [&] {
                // A deletion goes by the row number alone and does not compare versions.
                return "DELETE FROM " + quoted(entity.name) + " WHERE Z_PK = ?";
            });
            if (!remove || remove->run(pf::Array{pf::Value(out.pk)}, &sqlError) != SQLITE_OK)
                return fail(sqlError.code, "a deletion failed", sqlError.localizedDescription);
        } else if (object->inserted_) {
            SqliteStatement* insert = prepared(entityStatements[kInsert], [&] { return insertSql(entity); });
            if (!insert || bindAttributes(*insert, 1, object->values_, &sqlError) != SQLITE_OK ||
                insert->execute(&sqlError) != SQLITE_OK)
                return fail(sqlError.code, "an insertion failed", sqlError.localizedDescription);
            // This must be read before the next insertion on the connection replaces it. The
            // version 1 below matches the literal in insertSql().
            out.pk = sqlite3_last_insert_rowid(db.database());
            out.version = 1;
        } else {
            SqliteStatement* select = prepared(entityStatements[kSelect], [&] { return selectByKey(entity); });
            if (!select || select->bind(pf::Array{pf::Value(out.pk)}, &sqlError) != SQLITE_OK)
                return fail(sqlError.code, "an update failed", sqlError.localizedDescription);
            if (!select->step()) {
                // The kept statement is reset on each way out of this branch, so that it is not
                // left open on a row when the transaction ends and can be bound again for the next
                // object.
                select->reset();
                return fail(133000, "an object's record is no longer in the store",
                            entity.name + " " + std::to_string(out.pk));
            }
            const std::int64_t storedVersion = rowVersion(select->statement());
            if (storedVersion != object->version_) {
                if (mergePolicy_ == MergePolicy::Error) {
                    select->reset();
                    return fail(133020, "the record was changed in the store since it was read",
                                entity.name + " " + std::to_string(out.pk));
                }
                // Store trumps, attribute by attribute: what the store changed wins; what
                // only this context changed is kept.
                Values merged = readValues(select->statement(), entity);
                const std::span<const pf::Value> before = object->committed();
                // With (A, 1) committed and the second value set to 5 here, a stored (B, 1) gives
                // (B, 5), while a stored (B, 2) stays (B, 2), as the store changed that value too.
                // The comparison needs the values as last read, not the object's current ones.
                for (const std::size_t at : object->changedPositions())
                    if (merged[at] == before[at]) merged[at] = object->values_[at];
                out.merged = std::move(merged);
            }
            // Resetting ends access to the row, so the version and any merged values were copied
            // out above.
            select->reset();
            SqliteStatement* update = prepared(entityStatements[kUpdate], [&] { return updateSql(entity); });
            // The key's marker follows the version and the attributes: with three attributes they
            // take markers 2 to 4 and the key takes 5.
            const int keyPosition = static_cast<int>(entity.attributes.size()) + 2;
            if (!update || update->bindValue(1, pf::Value(storedVersion + 1), &sqlError) != SQLITE_OK ||
                bindAttributes(*update, 2,
                               out.merged ? std::span<const pf::Value>(*out.merged) : object->values_, &sqlError) !=
                    SQLITE_OK ||
                update->bindValue(keyPosition, pf::Value(out.pk), &sqlError) != SQLITE_OK ||
                update->execute(&sqlError) != SQLITE_OK)
                return fail(sqlError.code, "an update failed", sqlError.localizedDescription);
            out.version = storedVersion + 1;
        }
        outcomes.push_back(std::move(out));
    }
    if (db.executeNonQuery("COMMIT", false, &sqlError) != SQLITE_OK)
        return fail(sqlError.code, "the store cannot be written", sqlError.localizedDescription);

    // The lists can be emptied now because outcomes holds its own reference to each object.
    inserted_.clear();
    changed_.clear();
    EntityObjects* objects = nullptr;  // of the last object's entity
    for (auto& out : outcomes) {
        auto& object = *out.object;
        if (!objects || objects->description != object.entity_) objects = &entityObjects(*object.entity_);
        if (object.deleted_) {
            // SQLite can give a new row the number of one deleted in the same transaction.
            // Deletions come before insertions in outcomes, so the old entry is gone before the
            // new object is set under that number; the other way round, this would remove the new
            // object.
            objects->saved.erase(object.id_.primaryKey);
            object.context_ = nullptr;
            continue;
        }
        // A row number other than 0 makes a new object's identity permanent. It is set before the
        // object enters the table under that number.
        object.id_.primaryKey = out.pk;
        object.inserted_ = false;
        // The values written are what the store holds now.
        if (out.merged) std::move(out.merged->begin(), out.merged->end(), object.values_.begin());
        object.keepAsStored(out.version);
        // The object is moved out last, as the reference used above refers to what it points to;
        // from here the table keeps it alive.
        objects->saved.set(out.pk, std::move(out.object));
    }
    return true;
}

std::optional<std::vector<std::shared_ptr<ManagedObject>>> ManagedObjectContext::executeFetchRequest(
    const FetchRequest& request, StoreError* error) {
    if (!coordinator_ || !coordinator_->hasStore()) {
        setError(error, 134030, "the context has no persistent store to fetch from");
        return std::nullopt;
    }
    const EntityDescription* entity = coordinator_->managedObjectModel()->entity(request.entityName);
    if (!entity) {
        setError(error, 134031, "the model has no entity of that name", request.entityName);
        return std::nullopt;
    }
    // Unknown sort keys are refused before any reading, because the sort at the end computes
    // positions from attribute() without checking for null.
    for (const auto& sort : request.sortDescriptors) {
        if (!entity->attribute(sort.key)) {
            setError(error, 134032, "the sort key is not an attribute of the entity", sort.key);
            return std::nullopt;
        }
    }
    std::string sql = selectColumns(*entity);
    pf::Array values;
    if (request.predicate) {
        std::string where;
        if (!request.predicate->isValid() || !request.predicate->toSql(*entity, &where, &values)) {
            setError(error, 134033, "the predicate cannot be used on the entity", request.predicate->format());
            return std::nullopt;
        }
        sql += " WHERE " + where;
    }
    // Row order makes the result predictable without sort keys and settles ties when there are
    // some.
    sql += " ORDER BY Z_PK";
    auto reader = coordinator_->database()->executeQuery(sql, values);
    if (!reader) {
        setError(error, sqlite3_errcode(coordinator_->database()->database()), "the fetch failed",
                 sqlite3_errmsg(coordinator_->database()->database()));
        return std::nullopt;
    }
    EntityObjects& objects = entityObjects(*entity);
    refreshStorePath();
    const EntityDescription& description = *objects.description;
    sqlite3_stmt* stmt = reader->statement();
    std::vector<std::shared_ptr<ManagedObject>> result;
    while (reader->read()) {
        // The reference points into the table, which can grow with the next row, so it is used
        // only within this pass; the result takes its own copy.
        const auto& object = registered(objects, rowKey(stmt));
        // Objects with pending changes are judged below on their current values; the others
        // show what the store holds now.
        if (object->hasChanges()) continue;
        // Read into the object's own values, whose room it keeps.
        readValues(stmt, description, object->values_);
        // The version is taken along with the values, so a later save compares against the row as
        // read here.
        object->keepAsStored(rowVersion(stmt));
        result.push_back(object);
    }
    reader->close();
    auto matches = [&](const ManagedObject& o) {
        return !request.predicate || request.predicate->evaluate(*entity, o);
    };
    // The query judged these objects by their stored values. If a row holds 1, the object was set
    // to 5 and the predicate asks for more than 3, the query misses it and this loop adds it. Rows
    // of changed objects were skipped above, so none appears twice, and those marked deleted are
    // left out.
    for (const auto& [entityName, pk] : changed_) {
        if (entityName != entity->name) continue;
        const auto* found = objects.saved.find(pk);
        if (!found) continue;
        const auto& object = *found;
        if (object->hasChanges() && !object->deleted_ && matches(*object)) result.push_back(object);
    }
    for (const auto& object : inserted_)
        if (object->entity_->name == entity->name && matches(*object)) result.push_back(object);

    if (!request.sortDescriptors.empty()) {
        // Each sort key's attribute position, looked up once.
        std::vector<std::pair<std::size_t, bool>> keys;
        for (const auto& sort : request.sortDescriptors)
            keys.emplace_back(static_cast<std::size_t>(description.attribute(sort.key) - description.attributes.data()),
                              sort.ascending);
        // A stable sort keeps objects that are equal on all keys in the order gathered: stored
        // rows by number, then changed objects, then new ones. Each further key counts only when
        // those before it are equal.
        std::stable_sort(result.begin(), result.end(), [&](const auto& a, const auto& b) {
            for (const auto& [at, ascending] : keys) {
                int c = compareStoreValues(a->values_[at], b->values_[at]);
                if (c != 0) return ascending ? c < 0 : c > 0;
            }
            return false;
        });
    }
    return result;
}
