#include "platform/core/Value.h"

#include "platform/core/Text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pf {

Dict::Dict(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

const Value* Dict::find(const std::string& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

Value* Dict::find(const std::string& key) {
    for (auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

void Dict::set(const std::string& key, Value value) {
    if (Value* v = find(key)) {
        *v = std::move(value);
        return;
    }
    entries_.emplace_back(key, std::move(value));
}

Value& Dict::operator[](const std::string& key) {
    if (Value* v = find(key)) return *v;
    entries_.emplace_back(key, Value());
    return entries_.back().second;
}

bool Dict::erase(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> Dict::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

bool Dict::operator==(const Dict& other) const {
    // Dictionaries compare as sets of members, as the platform's do.
    if (size() != other.size()) return false;
    for (const auto& e : entries_) {
        const Value* o = other.find(e.first);
        if (!o || !(*o == e.second)) return false;
    }
    return true;
}

Value::Type Value::type() const {
    switch (v_.index()) {
        case 0: return Type::Null;
        case 1: return Type::Bool;
        case 2: return Type::Int;
        case 3: return Type::Double;
        case 4: return Type::String;
        case 5: return Type::Data;
        case 6: return Type::Array;
        default: return Type::Dict;
    }
}

const std::string* Value::string() const { return std::get_if<std::string>(&v_); }

static std::string formatDouble(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    // Shortest text that reads back to the same number, as the platform writes it.
    for (int prec = 1; prec <= 17; ++prec) {
        char t[64];
        std::snprintf(t, sizeof t, "%.*g", prec, d);
        if (std::strtod(t, nullptr) == d) return t;
    }
    return buf;
}

std::string Value::description() const {
    switch (type()) {
        case Type::String: return std::get<std::string>(v_);
        case Type::Bool: return std::get<bool>(v_) ? "1" : "0";
        case Type::Int: return std::to_string(std::get<std::int64_t>(v_));
        case Type::Double: return formatDouble(std::get<double>(v_));
        default: return {};
    }
}

std::int64_t Value::intValue() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Type::Int: return std::get<std::int64_t>(v_);
        case Type::Double: {
            double d = std::get<double>(v_);
            if (!std::isfinite(d)) return 0;
            // Out of range is clamped: casting such a double is undefined.
            if (d >= 9223372036854775807.0) return INT64_MAX;
            if (d <= -9223372036854775808.0) return INT64_MIN;
            return static_cast<std::int64_t>(d);
        }
        case Type::String: return Text::integerValue(std::get<std::string>(v_));
        default: return 0;
    }
}

double Value::doubleValue() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::Int: return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Double: return std::get<double>(v_);
        case Type::String: return Text::doubleValue(std::get<std::string>(v_));
        default: return 0.0;
    }
}

bool Value::boolValue() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_);
        case Type::Int: return std::get<std::int64_t>(v_) != 0;
        case Type::Double: return std::get<double>(v_) != 0.0;
        case Type::String: return Text::boolValue(std::get<std::string>(v_));
        default: return false;
    }
}

const Bytes* Value::data() const {
    auto p = std::get_if<std::shared_ptr<Bytes>>(&v_);
    return p ? p->get() : nullptr;
}

const pf::Array* Value::array() const {
    auto p = std::get_if<std::shared_ptr<pf::Array>>(&v_);
    return p ? p->get() : nullptr;
}

pf::Array* Value::array() {
    auto p = std::get_if<std::shared_ptr<pf::Array>>(&v_);
    if (!p) return nullptr;
    if (p->use_count() > 1) *p = std::make_shared<pf::Array>(**p);
    return p->get();
}

const pf::Dict* Value::dict() const {
    auto p = std::get_if<std::shared_ptr<pf::Dict>>(&v_);
    return p ? p->get() : nullptr;
}

pf::Dict* Value::dict() {
    auto p = std::get_if<std::shared_ptr<pf::Dict>>(&v_);
    if (!p) return nullptr;
    if (p->use_count() > 1) *p = std::make_shared<pf::Dict>(**p);
    return p->get();
}

const Value* Value::get(const std::string& key) const {
    const pf::Dict* d = dict();
    return d ? d->find(key) : nullptr;
}

const Value* Value::at(std::size_t index) const {
    const pf::Array* a = array();
    if (!a || index >= a->size()) return nullptr;
    const Value& v = (*a)[index];
    return v.isNull() ? nullptr : &v;
}

std::optional<std::string> Value::text(const std::string& key) const {
    const Value* v = get(key);
    if (!v) return std::nullopt;
    switch (v->type()) {
        case Type::String:
        case Type::Int:
        case Type::Double:
        case Type::Bool: return v->description();
        default: return std::nullopt;
    }
}

bool Value::operator==(const Value& other) const {
    Type a = type(), b = other.type();
    bool an = a == Type::Int || a == Type::Double, bn = b == Type::Int || b == Type::Double;
    if (an && bn) return doubleValue() == other.doubleValue();
    if (a != b) return false;
    switch (a) {
        case Type::Null: return true;
        case Type::Bool: return std::get<bool>(v_) == std::get<bool>(other.v_);
        case Type::String: return *string() == *other.string();
        case Type::Data: return *data() == *other.data();
        case Type::Array: return *array() == *other.array();
        case Type::Dict: return *dict() == *other.dict();
        default: return false;
    }
}

}  // namespace pf
