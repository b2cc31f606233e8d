#include "foundation/ManagedObjectModel.h"

#include <cctype>
#include <map>
#include <mutex>

namespace {

bool isIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

const AttributeDescription* EntityDescription::attribute(const std::string& attributeName) const {
    for (const auto& a : attributes)
        if (a.name == attributeName) return &a;
    return nullptr;
}

bool ManagedObjectModel::addEntity(EntityDescription entity) {
    if (!isIdentifier(entity.name)) return false;
    for (const auto& a : entity.attributes)
        if (!isIdentifier(a.name) || a.name.rfind("Z_", 0) == 0) return false;
    for (auto& e : entities_) {
        if (e.name == entity.name) {
            e = std::move(entity);
            return true;
        }
    }
    entities_.push_back(std::move(entity));
    return true;
}

const EntityDescription* ManagedObjectModel::entity(const std::string& name) const {
    for (const auto& e : entities_)
        if (e.name == name) return &e;
    return nullptr;
}

std::shared_ptr<const ManagedObjectModel> ManagedObjectModel::modelNamed(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const ManagedObjectModel>> models;
    std::lock_guard lock(mutex);
    auto it = models.find(name);
    if (it != models.end()) return it->second;
    if (name != "ReportSqlite") return nullptr;
    auto model = std::make_shared<ManagedObjectModel>();
    declareReportSqliteEntities(*model);
    models[name] = model;
    return model;
}

pf::Value coerceToAttribute(const pf::Value& value, AttributeType type) {
    if (value.isNull()) return value;
    switch (type) {
        case AttributeType::String:
            if (value.isString()) return value;
            if (value.isNumber()) return pf::Value(value.description());
            return pf::Value();
        case AttributeType::Integer16: return pf::Value(static_cast<std::int16_t>(value.intValue()));
        case AttributeType::Integer32: return pf::Value(static_cast<std::int32_t>(value.intValue()));
        case AttributeType::Integer64: return pf::Value(value.intValue());
        case AttributeType::Boolean: return pf::Value(static_cast<std::int64_t>(value.boolValue() ? 1 : 0));
        case AttributeType::Double:
        case AttributeType::Date: return pf::Value(value.doubleValue());
    }
    return pf::Value();
}
