#pragma once
// The object model of an object store: its entities, each with named, typed attributes.
// A feature declares its entity once (name and attributes); the store makes one table per
// entity and adds a column when a later version of the model gives an entity a new
// attribute.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"

enum class AttributeType { String, Integer16, Integer32, Integer64, Double, Boolean, Date };

struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::String;
};

struct EntityDescription {
    std::string name;
    std::vector<AttributeDescription> attributes;

    const AttributeDescription* attribute(const std::string& attributeName) const;
};

class ManagedObjectModel {
public:
    // The model of the given name, built once from its declarations; null for an
    // unknown name. "ReportSqlite" holds the entities of the small member and report stores.
    static std::shared_ptr<const ManagedObjectModel> modelNamed(const std::string& name);

    // Adds an entity, or replaces the one of the same name. Names of entities and
    // attributes are identifiers (letters, digits, "_", not starting with a digit); a
    // declaration with any other name is refused and answers false.
    bool addEntity(EntityDescription entity);
    const EntityDescription* entity(const std::string& name) const;
    const std::vector<EntityDescription>& entities() const { return entities_; }

private:
    std::vector<EntityDescription> entities_;
};

// A value converted to what an attribute of the given type holds: text for String,
// whole numbers cut to their width for the integer types, 0/1 for Boolean, seconds since
// 1970 for Date; null stays null.
pf::Value coerceToAttribute(const pf::Value& value, AttributeType type);

// Declares the entities of the model "ReportSqlite" (defined in StoreEntities.cpp).
void declareReportSqliteEntities(ManagedObjectModel& model);
