#include "platform/core/UserDefaults.h"

#include <nlohmann/json.hpp>

#include "platform/core/AppHome.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"

namespace pf {

namespace {

using Json = nlohmann::ordered_json;

// Byte data and dictionaries that could be mistaken for it are wrapped in one-member
// objects, so that every Value type reads back as the type it was written as.
constexpr const char* kDataTag = "$data";
constexpr const char* kDictTag = "$dict";

Json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return v.boolValue();
        case Value::Type::Int: return v.intValue();
        case Value::Type::Double: return v.doubleValue();
        case Value::Type::String: return *v.string();
        case Value::Type::Data: {
            Json j = Json::object();
            j[kDataTag] = Crypto::base64Encode(*v.data());
            return j;
        }
        case Value::Type::Array: {
            Json j = Json::array();
            for (const auto& e : *v.array()) j.push_back(toJson(e));
            return j;
        }
        case Value::Type::Dict: {
            Json j = Json::object();
            for (const auto& [k, e] : *v.dict()) j[k] = toJson(e);
            if (j.size() == 1 && (j.contains(kDataTag) || j.contains(kDictTag))) {
                Json w = Json::object();
                w[kDictTag] = std::move(j);
                return w;
            }
            return j;
        }
    }
    return nullptr;
}

Value fromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer: return Value(j.get<std::int64_t>());
        case Json::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(INT64_MAX) ? Value(static_cast<double>(u)) : Value(static_cast<std::int64_t>(u));
        }
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
        case Json::value_t::array: {
            Array a;
            for (const auto& e : j) a.push_back(fromJson(e));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            if (j.size() == 1 && j.contains(kDataTag) && j[kDataTag].is_string())
                return Value(Crypto::base64Decode(j[kDataTag].get<std::string>()).value_or(Bytes{}));
            const Json& body = (j.size() == 1 && j.contains(kDictTag) && j[kDictTag].is_object()) ? j[kDictTag] : j;
            Dict d;
            for (const auto& [k, e] : body.items()) d.set(k, fromJson(e));
            return Value(std::move(d));
        }
        default: return Value();
    }
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults instance;
    return instance;
}

void UserDefaults::resetForTesting() {
    UserDefaults& d = standard();
    std::lock_guard lock(d.mutex_);
    d.loaded_ = false;
    d.file_.clear();
    d.values_.clear();
    d.registered_.clear();
}

void UserDefaults::loadLocked() {
    if (loaded_) return;
    loaded_ = true;
    file_ = AppHome::preferences() / "defaults.json";
    values_.clear();
    auto text = AppHome::readFile(file_);
    if (!text) return;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::write("UserDefaults: unreadable store, starting empty");
        return;
    }
    for (const auto& [k, e] : j.items()) values_.set(k, fromJson(e));
}

bool UserDefaults::writeLocked() {
    Json j = Json::object();
    for (const auto& [k, v] : values_) j[k] = toJson(v);
    return AppHome::writeFileAtomically(file_, j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<Value> UserDefaults::lookupLocked(const std::string& key) {
    loadLocked();
    if (const Value* v = values_.find(key)) return *v;
    if (const Value* v = registered_.find(key)) return *v;
    return std::nullopt;
}

std::optional<Value> UserDefaults::objectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return lookupLocked(key);
}

void UserDefaults::setObject(Value value, const std::string& key) {
    std::lock_guard lock(mutex_);
    loadLocked();
    values_.set(key, std::move(value));
    writeLocked();
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadLocked();
    if (values_.erase(key)) writeLocked();
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v) return std::nullopt;
    if (v->isString() || v->isNumber()) return v->description();
    return std::nullopt;
}

// Value's number reads already take texts with the platform's text rules and give 0
// (false) for lists, dictionaries, data and null.
std::int64_t UserDefaults::integerForKey(const std::string& key) {
    auto v = objectForKey(key);
    return v ? v->intValue() : 0;
}

double UserDefaults::doubleForKey(const std::string& key) {
    auto v = objectForKey(key);
    return v ? v->doubleValue() : 0.0;
}

float UserDefaults::floatForKey(const std::string& key) { return static_cast<float>(doubleForKey(key)); }

bool UserDefaults::boolForKey(const std::string& key) {
    auto v = objectForKey(key);
    return v && v->boolValue();
}

std::optional<Array> UserDefaults::arrayForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v || !v->isArray()) return std::nullopt;
    return *v->array();
}

std::optional<Dict> UserDefaults::dictionaryForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v || !v->isDict()) return std::nullopt;
    return *v->dict();
}

void UserDefaults::setInteger(std::int64_t value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setBool(bool value, const std::string& key) { setObject(Value(value), key); }
void UserDefaults::setDouble(double value, const std::string& key) { setObject(Value(value), key); }

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    loadLocked();
    return writeLocked();
}

void UserDefaults::registerDefaults(const Dict& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [k, v] : defaults) registered_.set(k, v);
}

}  // namespace pf
