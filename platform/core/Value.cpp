#include "platform/core/Value.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <tuple>
#include <utility>

namespace pf {

namespace {
// Below this many members a scan is about as fast as hashing, and a record with no index
// is some 280 bytes smaller (the index starts at 32 slots): a list of thousands of report rows
// of twenty fields each is held without one.
constexpr std::size_t kIndexFrom = 24;

std::uint32_t hashOf(std::string_view key) {
    const std::uint64_t h = std::hash<std::string_view>()(key);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}
std::uint64_t slotValue(std::uint32_t hash, std::size_t position) {
    return (static_cast<std::uint64_t>(hash) << 32) | static_cast<std::uint64_t>(position + 1);
}
// Name equality for the scan of a small dictionary: the ends are compared first, which
// tells most field names apart without a call.
bool sameName(const std::string& name, std::string_view key) {
    if (name.size() != key.size()) return false;
    if (key.empty()) return true;
    if (name.front() != key.front() || name.back() != key.back()) return false;
    return std::memcmp(name.data(), key.data(), key.size()) == 0;
}
// The filter bit of a name: its length and its first and last bytes, which tell the field
// names of a record apart as a rule.
std::uint64_t nameBit(std::string_view key) {
    if (key.empty()) return 1;
    const unsigned mix = static_cast<unsigned>(key.size()) * 7u + static_cast<unsigned char>(key.front()) * 3u +
                         static_cast<unsigned char>(key.back());
    return std::uint64_t{1} << (mix & 63u);
}
std::uint32_t hashIn(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
std::size_t positionIn(std::uint64_t slot) { return static_cast<std::size_t>(slot & 0xFFFFFFFFu) - 1; }
}  // namespace

Dict::Dict(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

Dict::Dict(const Dict&) = default;
Dict::Dict(Dict&&) noexcept = default;
Dict& Dict::operator=(const Dict&) = default;
Dict& Dict::operator=(Dict&&) noexcept = default;
Dict::~Dict() = default;

std::size_t Dict::slotOf(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hash & mask;
    for (;;) {
        const std::uint64_t s = index_[slot];
        if (s == 0 || (hashIn(s) == hash && entries_[positionIn(s)].first == key)) return slot;
        slot = (slot + 1) & mask;
    }
}

// An index with room for the given number of members (at most three quarters full: the
// hashes in the slots keep probing cheap). The slots of an existing index move over with
// their hashes; a new one hashes every name once.
void Dict::growIndex(std::size_t members) {
    std::size_t capacity = 32;
    while (capacity * 3 < members * 4) capacity *= 2;
    std::vector<std::uint64_t> old;
    old.swap(index_);
    index_.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    auto put = [&](std::uint64_t s) {
        std::size_t slot = hashIn(s) & mask;
        while (index_[slot] != 0) slot = (slot + 1) & mask;
        index_[slot] = s;
    };
    if (!old.empty()) {
        for (std::uint64_t s : old)
            if (s != 0) put(s);
    } else {
        for (std::size_t i = 0; i < entries_.size(); ++i) put(slotValue(hashOf(entries_[i].first), i));
    }
}

void Dict::rebuildIndex() {
    index_.clear();
    names_ = 0;
    if (entries_.size() >= kIndexFrom) {
        growIndex(entries_.size());
        return;
    }
    for (const auto& e : entries_) names_ |= nameBit(e.first);
}

Dict::Place Dict::locate(std::string_view key) {
    if (index_.empty()) {
        if (!(names_ & nameBit(key))) return {nullptr, 0, 0};
        for (auto& e : entries_)
            if (sameName(e.first, key)) return {&e.second, 0, 0};
        return {nullptr, 0, 0};
    }
    const std::uint32_t hash = hashOf(key);
    const std::size_t slot = slotOf(key, hash);
    const std::uint64_t s = index_[slot];
    return {s != 0 ? &entries_[positionIn(s)].second : nullptr, hash, slot};
}

const Value* Dict::find(std::string_view key) const {
    if (index_.empty()) {
        if (!(names_ & nameBit(key))) return nullptr;
        for (const auto& e : entries_)
            if (sameName(e.first, key)) return &e.second;
        return nullptr;
    }
    const std::uint64_t s = index_[slotOf(key, hashOf(key))];
    return s != 0 ? &entries_[positionIn(s)].second : nullptr;
}

Value* Dict::find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

// Appends a member that locate() did not find, at the slot it named.
Value& Dict::append(std::string&& key, Value&& value, const Place& place) {
    entries_.emplace_back(std::move(key), std::move(value));
    const std::size_t position = entries_.size() - 1;
    if (!index_.empty()) {
        std::size_t slot = place.slot;
        if (entries_.size() * 4 > index_.size() * 3) {
            growIndex(entries_.size());
            slot = slotOf(entries_.back().first, place.hash);
        }
        index_[slot] = slotValue(place.hash, position);
    } else if (entries_.size() >= kIndexFrom) {
        growIndex(entries_.size());
    } else {
        names_ |= nameBit(entries_.back().first);
    }
    return entries_.back().second;
}

void Dict::set(const std::string& key, Value value) {
    const Place place = locate(key);
    if (place.found) {
        *place.found = std::move(value);
        return;
    }
    append(std::string(key), std::move(value), place);
}

void Dict::set(std::string&& key, Value value) {
    const Place place = locate(key);
    if (place.found) {
        *place.found = std::move(value);
        return;
    }
    append(std::move(key), std::move(value), place);
}

Value& Dict::operator[](const std::string& key) {
    const Place place = locate(key);
    if (place.found) return *place.found;
    return append(std::string(key), Value(), place);
}

// value is a Value (moved from only when added) or the text of a new text member.
template <class V>
[[gnu::always_inline]] inline std::pair<Value*, bool> Dict::emplaceIfNew(std::string_view key, V&& value) {
    // A small dictionary that stays small (the usual record of a reply): the filter tells
    // a new name as a rule, a scan settles the rest, and the new member is made in its place.
    if (index_.empty() && entries_.size() + 1 < kIndexFrom) {
        const std::uint64_t bit = nameBit(key);
        if (names_ & bit) {
            for (auto& e : entries_)
                if (sameName(e.first, key)) return {&e.second, false};
        }
        names_ |= bit;
        Entry& e = entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                         std::forward_as_tuple(std::forward<V>(value)));
        return {&e.second, true};
    }
    const Place place = locate(key);
    if (place.found) return {place.found, false};
    return {&append(std::string(key), Value(std::forward<V>(value)), place), true};
}

std::pair<Value*, bool> Dict::tryEmplace(std::string_view key, Value&& value) {
    return emplaceIfNew(key, std::move(value));
}

std::pair<Value*, bool> Dict::tryEmplaceText(std::string_view key, std::string_view text) {
    return emplaceIfNew(key, text);
}

void Dict::reserve(std::size_t n) {
    entries_.reserve(n);
    if (n >= kIndexFrom && index_.size() * 3 < n * 4) growIndex(n);
}

bool Dict::erase(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            rebuildIndex();
            return true;
        }
    }
    return false;
}

void Dict::clear() {
    entries_.clear();
    index_.clear();
    names_ = 0;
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

namespace {
// Whether a value slot holds a list or dictionary that has members and no other owner.
template <class P>
bool uniquelyHeldNonEmpty(const P* p) {
    return p && *p && p->use_count() == 1 && !(*p)->empty();
}
}  // namespace

void Value::detachNested(std::vector<Value>& out) {
    auto take = [&out](Value& child) {
        if (uniquelyHeldNonEmpty(std::get_if<std::shared_ptr<pf::Array>>(&child.v_)) ||
            uniquelyHeldNonEmpty(std::get_if<std::shared_ptr<pf::Dict>>(&child.v_)))
            out.push_back(std::move(child));
    };
    if (auto* a = std::get_if<std::shared_ptr<pf::Array>>(&v_); uniquelyHeldNonEmpty(a)) {
        for (Value& child : **a) take(child);
    } else if (auto* d = std::get_if<std::shared_ptr<pf::Dict>>(&v_); uniquelyHeldNonEmpty(d)) {
        for (auto& entry : **d) take(entry.second);
    }
}

Value Value::sharing(std::shared_ptr<pf::Array> a) {
    Value v;
    v.v_ = a ? std::move(a) : std::make_shared<pf::Array>();
    return v;
}

Value Value::sharing(std::shared_ptr<pf::Dict> d) {
    Value v;
    v.v_ = d ? std::move(d) : makeSmallShared<pf::Dict>();
    return v;
}

namespace {
// Nesting of the values being destroyed on this thread. Shallow values (every real reply)
// are destroyed by plain recursion; below this depth the work list takes over, so the
// stack never holds more than this many levels.
thread_local std::size_t tDestroyDepth = 0;
constexpr std::size_t kRecursiveDestroyDepth = 64;
}  // namespace

Value::~Value() {
    if (v_.index() < 6) return;
    if (tDestroyDepth < kRecursiveDestroyDepth) {
        ++tDestroyDepth;
        v_.emplace<std::monostate>();
        --tDestroyDepth;
        return;
    }
    // Nested containers move onto a work list and are emptied one level at a time, so
    // each destructor below this one sees at most flat containers.
    std::vector<Value> pending;
    detachNested(pending);
    while (!pending.empty()) {
        Value v = std::move(pending.back());
        pending.pop_back();
        v.detachNested(pending);
    }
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

static std::string formatDouble(double d) {
    char buf[64];
    if (!std::isfinite(d)) {
        std::snprintf(buf, sizeof buf, "%g", d);
        return buf;
    }
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 0);
        return std::string(buf, r.ptr);
    }
    // The shortest text that reads back to the same number, written as "%.*g" writes it at
    // the least precision that does. No fewer significant digits than the shortest
    // round-trip form's can read back, so the search starts there (mostly it ends there).
    const auto shortest = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    int prec = 0;
    for (const char* c = buf; c != shortest.ptr && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') ++prec;
    for (prec = std::max(prec, 1);; ++prec) {
        const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, prec);
        double back = 0;
        const auto read = std::from_chars(buf, r.ptr, back);
        if (prec >= 17 || (read.ec == std::errc() && back == d)) return std::string(buf, r.ptr);
    }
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
    if (p->use_count() > 1) *p = makeSmallShared<pf::Dict>(**p);
    return p->get();
}

const Value* Value::get(std::string_view key) const {
    const pf::Dict* d = dict();
    return d ? d->find(key) : nullptr;
}

const Value* Value::at(std::size_t index) const {
    const pf::Array* a = array();
    if (!a || index >= a->size()) return nullptr;
    const Value& v = (*a)[index];
    return v.isNull() ? nullptr : &v;
}

std::optional<std::string> Value::text(std::string_view key) const {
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
