#include "platform/UserDefaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AppHome.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace pf {

namespace {

using Json = nlohmann::ordered_json;

// Byte data and dictionaries that could be mistaken for it are wrapped in one-member
// objects, so that every Value type reads back as the type it was written as.
constexpr const char* kDataTag = "$data";
constexpr const char* kDictTag = "$dict";

const char* kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(const Bytes& b) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < b.size(); i += 3) {
        unsigned v = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
        out += kB64[(v >> 18) & 63], out += kB64[(v >> 12) & 63], out += kB64[(v >> 6) & 63], out += kB64[v & 63];
    }
    if (i + 1 == b.size()) {
        unsigned v = b[i] << 16;
        out += kB64[(v >> 18) & 63], out += kB64[(v >> 12) & 63], out += "==";
    } else if (i + 2 == b.size()) {
        unsigned v = (b[i] << 16) | (b[i + 1] << 8);
        out += kB64[(v >> 18) & 63], out += kB64[(v >> 12) & 63], out += kB64[(v >> 6) & 63], out += '=';
    }
    return out;
}

Bytes base64Decode(const std::string& s) {
    Bytes out;
    unsigned v = 0;
    int bits = 0;
    for (char c : s) {
        const char* p = std::strchr(kB64, c);
        if (c == '=' || !p || !c) continue;
        v = (v << 6) | static_cast<unsigned>(p - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((v >> bits) & 0xFF));
        }
    }
    return out;
}

Json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return v.boolValue();
        case Value::Type::Int: return v.intValue();
        case Value::Type::Double: return v.doubleValue();
        case Value::Type::String: return *v.string();
        case Value::Type::Data: {
            Json j = Json::object();
            j[kDataTag] = base64Encode(*v.data());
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
                return Value(base64Decode(j[kDataTag].get<std::string>()));
            const Json& body = (j.size() == 1 && j.contains(kDictTag) && j[kDictTag].is_object()) ? j[kDictTag] : j;
            Dict d;
            for (const auto& [k, e] : body.items()) d.set(k, fromJson(e));
            return Value(std::move(d));
        }
        default: return Value();
    }
}

// Temp file and rename: a reader sees the old file or the new one, never half of one.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& contents) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = contents.data();
    std::size_t left = contents.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    ::close(fd);
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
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
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    Json j = Json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::write("UserDefaults: unreadable store, starting empty");
        return;
    }
    for (const auto& [k, e] : j.items()) values_.set(k, fromJson(e));
}

bool UserDefaults::writeLocked() {
    Json j = Json::object();
    for (const auto& [k, v] : values_) j[k] = toJson(v);
    return writeFileAtomically(file_, j.dump(-1, ' ', false, Json::error_handler_t::replace));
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

std::int64_t UserDefaults::integerForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v) return 0;
    if (const std::string* s = v->string()) return Text::integerValue(*s);
    return v->isNumber() ? v->intValue() : 0;
}

double UserDefaults::doubleForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v) return 0.0;
    if (const std::string* s = v->string()) return Text::doubleValue(*s);
    return v->isNumber() ? v->doubleValue() : 0.0;
}

float UserDefaults::floatForKey(const std::string& key) { return static_cast<float>(doubleForKey(key)); }

bool UserDefaults::boolForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v) return false;
    if (const std::string* s = v->string()) return Text::boolValue(*s);
    return v->isNumber() && v->boolValue();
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
