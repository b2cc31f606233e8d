#include "foundation/ManagedObject.h"

#include "foundation/ManagedObjectContext.h"

const std::string& SharedText::empty() {
    static const std::string none;
    return none;
}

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
    if (const pf::Value* current = values_.find(key); current && *current == v) return true;
    // What was stored and which keys changed only matter for an object with a record.
    if (!inserted_ && !pending_) pending_ = std::make_unique<Pending>(Pending{values_, {}});
    values_.set(key, std::move(v));
    if (pending_) pending_->changedKeys.insert(key);
    if (context_) context_->noteChanged(*this);
    return true;
}

const std::set<std::string>& ManagedObject::changedKeys() const {
    static const std::set<std::string> none;
    return pending_ ? pending_->changedKeys : none;
}

const pf::Dict& ManagedObject::committed() const {
    static const pf::Dict none;
    if (pending_) return pending_->committed;
    return inserted_ ? none : values_;
}

void ManagedObject::takeStored(std::int64_t version, pf::Dict values) {
    values_ = std::move(values);
    pending_.reset();
    version_ = version;
}

std::optional<std::string> ManagedObject::stringForKey(const std::string& key) const {
    pf::Value v = valueForKey(key);
    if (v.isString()) return *v.string();
    if (v.isNumber()) return v.description();
    return std::nullopt;
}

std::int64_t ManagedObject::integerForKey(const std::string& key) const { return valueForKey(key).intValue(); }

double ManagedObject::doubleForKey(const std::string& key) const { return valueForKey(key).doubleValue(); }
