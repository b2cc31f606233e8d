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

std::uint64_t nextTemporaryId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::string selectColumns(const EntityDescription& entity) {
    std::string sql = "SELECT Z_PK, Z_OPT";
    for (const auto& a : entity.attributes) sql += ", " + quoted(a.name);
    return sql + " FROM " + quoted(entity.name);
}

pf::Value columnValue(sqlite3_stmt* stmt, int index) {
    switch (sqlite3_column_type(stmt, index)) {
        case SQLITE_INTEGER: return pf::Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, index)));
        case SQLITE_FLOAT: return pf::Value(sqlite3_column_double(stmt, index));
        case SQLITE_TEXT:
            return pf::Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, index))));
        case SQLITE_BLOB: {
            auto p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, index));
            return pf::Value(pf::Bytes(p, p + sqlite3_column_bytes(stmt, index)));
        }
        default: return pf::Value();
    }
}

struct Row {
    std::int64_t pk = 0;
    std::int64_t version = 0;
    pf::Dict values;
};

// The current row of a statement made by selectColumns().
Row currentRow(sqlite3_stmt* stmt, const EntityDescription& entity) {
    Row row;
    row.pk = sqlite3_column_int64(stmt, 0);
    row.version = sqlite3_column_int64(stmt, 1);
    int col = 2;
    for (const auto& a : entity.attributes)
        row.values.set(a.name, coerceToAttribute(columnValue(stmt, col++), a.type));
    return row;
}

// Reads the rows of a prepared SELECT made by selectColumns().
std::vector<Row> readRows(SqliteDataReader& reader, const EntityDescription& entity) {
    std::vector<Row> rows;
    while (reader.read()) rows.push_back(currentRow(reader.statement(), entity));
    reader.close();
    return rows;
}

std::string selectByKey(const EntityDescription& entity) { return selectColumns(entity) + " WHERE Z_PK = ?"; }

std::optional<Row> readRow(SqliteDatabase& db, const EntityDescription& entity, std::int64_t pk) {
    auto reader = db.executeQuery(selectByKey(entity), pf::Array{pf::Value(pk)});
    if (!reader) return std::nullopt;
    auto rows = readRows(*reader, entity);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// The statements of one entity in one save, each prepared when first needed.
struct EntityStatements {
    std::unique_ptr<SqliteStatement> insert, select, update, remove;
};

std::string insertSql(const EntityDescription& entity) {
    std::string columns = "Z_OPT", markers = "1";
    for (const auto& a : entity.attributes) {
        columns += ", " + quoted(a.name);
        markers += ", ?";
    }
    return "INSERT INTO " + quoted(entity.name) + " (" + columns + ") VALUES (" + markers + ")";
}

std::string updateSql(const EntityDescription& entity) {
    std::string assignments = "Z_OPT = ?";
    for (const auto& a : entity.attributes) assignments += ", " + quoted(a.name) + " = ?";
    return "UPDATE " + quoted(entity.name) + " SET " + assignments + " WHERE Z_PK = ?";
}

}  // namespace

ManagedObjectContext::ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator)
    : coordinator_(std::move(coordinator)) {}

std::shared_ptr<const EntityDescription> ManagedObjectContext::sharedEntity(const EntityDescription& entity) {
    auto& slot = entities_[entity.name];
    if (!slot) slot = std::make_shared<const EntityDescription>(entity);
    return slot;
}

void ManagedObjectContext::noteChanged(const ManagedObject& object) {
    if (!object.inserted_) changed_.insert({object.entity_->name, object.id_.primaryKey});
}

ManagedObjectContext::~ManagedObjectContext() {
    for (auto& [key, object] : saved_) object->context_ = nullptr;
    for (auto& object : inserted_) object->context_ = nullptr;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::insertNewObject(const std::string& entityName) {
    const EntityDescription* entity =
        coordinator_ && coordinator_->managedObjectModel() ? coordinator_->managedObjectModel()->entity(entityName)
                                                           : nullptr;
    if (!entity) return nullptr;
    ManagedObjectID id{coordinator_->storePath(), entityName, 0, nextTemporaryId()};
    auto object = std::make_shared<ManagedObject>(sharedEntity(*entity), std::move(id));
    object->inserted_ = true;
    object->context_ = this;
    inserted_.push_back(object);
    return object;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::registerRow(const EntityDescription& entity, std::int64_t pk,
                                                                 std::int64_t version, pf::Dict values) {
    auto& slot = saved_[{entity.name, pk}];
    if (!slot) {
        slot = std::make_shared<ManagedObject>(sharedEntity(entity),
                                               ManagedObjectID{coordinator_->storePath(), entity.name, pk, 0});
        slot->context_ = this;
    }
    if (!slot->hasChanges()) {
        // An object without pending changes shows what the store holds now.
        slot->values_ = values;
        slot->committed_ = std::move(values);
        slot->version_ = version;
    }
    return slot;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::objectWithID(const ManagedObjectID& id) {
    if (id.isTemporary()) {
        for (auto& object : inserted_)
            if (object->id_ == id) return object;
        return nullptr;
    }
    auto it = saved_.find({id.entityName, id.primaryKey});
    if (it != saved_.end() && id.storePath == coordinator_->storePath()) return it->second;
    if (!coordinator_->hasStore() || id.storePath != coordinator_->storePath()) return nullptr;
    const EntityDescription* entity = coordinator_->managedObjectModel()->entity(id.entityName);
    if (!entity) return nullptr;
    auto row = readRow(*coordinator_->database(), *entity, id.primaryKey);
    if (!row) return nullptr;
    return registerRow(*entity, row->pk, row->version, std::move(row->values));
}

void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    if (!object || object->context_ != this) return;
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
    if (!row) return;
    pf::Dict values = row->values;
    if (mergeChanges) {
        for (const auto& key : object->changedKeys_) values.set(key, object->valueForKey(key));
    } else {
        object->changedKeys_.clear();
    }
    object->values_ = std::move(values);
    object->committed_ = std::move(row->values);
    object->version_ = row->version;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObjectContext::changedObjects() const {
    std::vector<std::shared_ptr<ManagedObject>> out;
    for (const auto& key : changed_) {
        auto it = saved_.find(key);
        if (it != saved_.end() && it->second->hasChanges()) out.push_back(it->second);
    }
    for (const auto& object : inserted_) out.push_back(object);
    return out;
}

bool ManagedObjectContext::hasChanges() const {
    if (!inserted_.empty()) return true;
    for (const auto& key : changed_) {
        auto it = saved_.find(key);
        if (it != saved_.end() && it->second->hasChanges()) return true;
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
    if (db.executeNonQuery("BEGIN IMMEDIATE", false, &sqlError) != SQLITE_OK) {
        setError(error, sqlError.code, "the store cannot be written", sqlError.localizedDescription);
        return false;
    }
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
        pf::Dict values;
        bool merged = false;  // values differ from the object's own
    };
    std::vector<Outcome> outcomes;
    std::unordered_map<std::string, EntityStatements> statements;
    // The entity's statement of one kind, prepared on first use in this save.
    auto prepared = [&](std::unique_ptr<SqliteStatement>& slot, const std::string& sql) {
        if (!slot) slot = SqliteStatement::prepare(db, sql, &sqlError);
        return slot.get();
    };
    const std::vector<std::shared_ptr<ManagedObject>> changed = changedObjects();
    outcomes.reserve(changed.size());
    for (const auto& object : changed) {
        const EntityDescription& entity = *object->entity_;
        EntityStatements& entityStatements = statements[entity.name];
        Outcome out{object, object->id_.primaryKey, object->version_, {}};
        if (object->deleted_) {
            SqliteStatement* remove =
                prepared(entityStatements.remove, "DELETE FROM " + quoted(entity.name) + " WHERE Z_PK = ?");
            if (!remove || remove->run(pf::Array{pf::Value(out.pk)}, &sqlError) != SQLITE_OK)
                return fail(sqlError.code, "a deletion failed", sqlError.localizedDescription);
        } else if (object->inserted_) {
            SqliteStatement* insert = prepared(entityStatements.insert, insertSql(entity));
            pf::Array values;
            values.reserve(entity.attributes.size());
            for (const auto& a : entity.attributes) values.push_back(object->valueForKey(a.name));
            if (!insert || insert->run(values, &sqlError) != SQLITE_OK)
                return fail(sqlError.code, "an insertion failed", sqlError.localizedDescription);
            out.pk = sqlite3_last_insert_rowid(db.database());
            out.version = 1;
            out.values = object->values_;
        } else {
            out.values = object->values_;
            SqliteStatement* select = prepared(entityStatements.select, selectByKey(entity));
            if (!select || select->bind(pf::Array{pf::Value(out.pk)}, &sqlError) != SQLITE_OK)
                return fail(sqlError.code, "an update failed", sqlError.localizedDescription);
            std::optional<Row> row;
            if (select->step()) row = currentRow(select->statement(), entity);
            select->reset();
            if (!row)
                return fail(133000, "an object's record is no longer in the store",
                            entity.name + " " + std::to_string(out.pk));
            if (row->version != object->version_) {
                if (mergePolicy_ == MergePolicy::Error)
                    return fail(133020, "the record was changed in the store since it was read",
                                entity.name + " " + std::to_string(out.pk));
                // Store trumps, attribute by attribute: what the store changed wins; what
                // only this context changed is kept.
                pf::Dict merged = row->values;
                for (const auto& key : object->changedKeys_) {
                    const pf::Value* stored = row->values.find(key);
                    const pf::Value* before = object->committed_.find(key);
                    bool storeChanged = (stored ? *stored : pf::Value()) != (before ? *before : pf::Value());
                    if (!storeChanged) merged.set(key, object->valueForKey(key));
                }
                out.values = std::move(merged);
                out.merged = true;
            }
            SqliteStatement* update = prepared(entityStatements.update, updateSql(entity));
            pf::Array values{pf::Value(row->version + 1)};
            values.reserve(entity.attributes.size() + 2);
            for (const auto& a : entity.attributes) {
                const pf::Value* v = out.values.find(a.name);
                values.push_back(v ? *v : pf::Value());
            }
            values.push_back(pf::Value(out.pk));
            if (!update || update->run(values, &sqlError) != SQLITE_OK)
                return fail(sqlError.code, "an update failed", sqlError.localizedDescription);
            out.version = row->version + 1;
        }
        outcomes.push_back(std::move(out));
    }
    statements.clear();  // finalized before the commit
    if (db.executeNonQuery("COMMIT", false, &sqlError) != SQLITE_OK)
        return fail(sqlError.code, "the store cannot be written", sqlError.localizedDescription);

    inserted_.clear();
    changed_.clear();
    for (auto& out : outcomes) {
        auto& object = *out.object;
        if (object.deleted_) {
            saved_.erase({object.entity_->name, object.id_.primaryKey});
            object.context_ = nullptr;
            continue;
        }
        object.id_.primaryKey = out.pk;
        object.inserted_ = false;
        object.changedKeys_.clear();
        if (out.merged) object.values_ = out.values;  // otherwise they are the object's own already
        object.committed_ = std::move(out.values);
        object.version_ = out.version;
        saved_[{object.entity_->name, out.pk}] = out.object;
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
    sql += " ORDER BY Z_PK";
    auto reader = coordinator_->database()->executeQuery(sql, values);
    if (!reader) {
        setError(error, sqlite3_errcode(coordinator_->database()->database()), "the fetch failed",
                 sqlite3_errmsg(coordinator_->database()->database()));
        return std::nullopt;
    }
    std::vector<std::shared_ptr<ManagedObject>> result;
    for (auto& row : readRows(*reader, *entity)) {
        auto object = registerRow(*entity, row.pk, row.version, std::move(row.values));
        // Objects with pending changes are judged below on their current values.
        if (!object->hasChanges()) result.push_back(object);
    }
    auto matches = [&](const ManagedObject& o) {
        return !request.predicate || request.predicate->evaluate(*entity, o);
    };
    for (const auto& key : changed_) {
        if (key.first != entity->name) continue;
        auto it = saved_.find(key);
        if (it == saved_.end()) continue;
        const auto& object = it->second;
        if (object->hasChanges() && !object->deleted_ && matches(*object)) result.push_back(object);
    }
    for (const auto& object : inserted_)
        if (object->entity_->name == entity->name && matches(*object)) result.push_back(object);

    if (!request.sortDescriptors.empty()) {
        std::stable_sort(result.begin(), result.end(), [&](const auto& a, const auto& b) {
            for (const auto& sort : request.sortDescriptors) {
                int c = compareStoreValues(a->valueForKey(sort.key), b->valueForKey(sort.key));
                if (c != 0) return sort.ascending ? c < 0 : c > 0;
            }
            return false;
        });
    }
    return result;
}
