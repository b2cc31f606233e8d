#include "foundation/ManagedObject.h"

#include "foundation/ManagedObjectContext.h"

ManagedObject::ManagedObject(EntityDescription entity, ManagedObjectID id)
    : ManagedObject(std::make_shared<const EntityDescription>(std::move(entity)), std::move(id)) {}

ManagedObject::ManagedObject(std::shared_ptr<const EntityDescription> entity, ManagedObjectID id)
    : entity_(std::move(entity)), id_(std::move(id)) {}

pf::Value ManagedObject::valueForKey(const std::string& key) const {
    const pf::Value* v = values_.find(key);
    return v ? *v : pf::Value();
}

bool ManagedObject::setValue(const pf::Value& value, const std::string& key) {
    const AttributeDescription* attr = entity_->attribute(key);
    if (!attr) return false;
    pf::Value v = coerceToAttribute(value, attr->type);
    if (valueForKey(key) == v && values_.contains(key)) return true;
    values_.set(key, std::move(v));
    changedKeys_.insert(key);
    if (context_) context_->noteChanged(*this);
    return true;
}

std::optional<std::string> ManagedObject::stringForKey(const std::string& key) const {
    pf::Value v = valueForKey(key);
    if (v.isString()) return *v.string();
    if (v.isNumber()) return v.description();
    return std::nullopt;
}

std::int64_t ManagedObject::integerForKey(const std::string& key) const { return valueForKey(key).intValue(); }

double ManagedObject::doubleForKey(const std::string& key) const { return valueForKey(key).doubleValue(); }
