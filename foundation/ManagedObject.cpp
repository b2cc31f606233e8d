#include "foundation/ManagedObject.h"

#include <algorithm>

#include "foundation/ManagedObjectContext.h"

const std::string& SharedText::empty() {
    static const std::string none;
    return none;
}

ManagedObject::ManagedObject(EntityDescription entity, ManagedObjectID id)
    : ManagedObject(std::make_shared<const EntityDescription>(std::move(entity)), std::move(id)) {}

ManagedObject::ManagedObject(std::shared_ptr<const EntityDescription> entity, ManagedObjectID id)
    : entity_(std::move(entity)), id_(std::move(id)), values_(entity_->attributes.size()) {}

std::optional<std::size_t> ManagedObject::position(const std::string& key) const {
    const AttributeDescription* attr = entity_->attribute(key);
    if (!attr) return std::nullopt;
    return static_cast<std::size_t>(attr - entity_->attributes.data());
}

pf::Value ManagedObject::valueForKey(const std::string& key) const {
    const auto at = position(key);
    return at ? values_[*at] : pf::Value();
}

bool ManagedObject::setValue(const pf::Value& value, const std::string& key) {
    const auto at = position(key);
    if (!at) return false;
    pf::Value v = coerceToAttribute(value, entity_->attributes[*at].type);
    if (values_[*at] == v) return true;
    // What was stored and which attributes changed only matter for an object with a record.
    if (!inserted_ && !pending_) pending_ = std::make_unique<Pending>(Pending{values_, {}});
    values_[*at] = std::move(v);
    if (pending_ && std::find(pending_->changed.begin(), pending_->changed.end(), *at) == pending_->changed.end())
        pending_->changed.push_back(*at);
    if (context_) context_->noteChanged(*this);
    return true;
}

const std::vector<std::size_t>& ManagedObject::changedPositions() const {
    static const std::vector<std::size_t> none;
    return pending_ ? pending_->changed : none;
}

const ManagedObject::Values& ManagedObject::committed() const {
    static const Values none;
    if (pending_) return pending_->committed;
    return inserted_ ? none : values_;
}

void ManagedObject::takeStored(std::int64_t version, Values values) {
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
